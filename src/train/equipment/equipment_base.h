// One piece of equipment a passenger uses: a seat, table, bed, WC, bath or luggage rack. Passenger tasks drive
// the use protocol:
//   1. GetNoInusedEquipment on the carriage; 2. SetUse(true) and walk to GetActionPos();
//   3. DoAction(guest, onComplete), then KeepPosUpdate(guest) every frame until onComplete;
//   4. when IsComplete is still false after onComplete, walk to GetActionPos() again and DoAction once more.
// The kind itself frees the equipment at the end of a use (FinishTaskUse) unless the passenger stays, and pays
// once per use. ForceEquipmentBeNoInuse (sent on arrival) frees every piece that ran the base Init.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/tables/table_enums.h"

namespace game {

class BuildingBase;
class CarriageInfo;
class CarriageUpgradeInfo;
class NewCustomerView;
class PathPointNode;

// What one finished use pays: ten times the carriage's equipment income (staff left out), with the passenger
// multipliers, shown over the passenger. Nothing without a line.
void PayForUse(const CarriageUpgradeInfo* line, NewCustomerView& guest);

// Shows a piece as just bought: active, and grown from nothing to its size with a little overshoot.
void GrowIntoView(engine::Object& piece);

class EquipmentBase : public engine::Component {
 public:
  using Done = std::function<void(bool)>;

  [[nodiscard]] virtual PathPointNode* GetActionPos();
  // Joins the carriage: the marker on this object (added when missing) and the release on arrival.
  virtual void Init(BuildingBase& building);
  // Follows the upgrade line that the kind stands for.
  virtual void CheckUnlock() {}
  // Shows the piece as just bought: free, and grown from nothing with a little overshoot.
  virtual void DoUnlock();
  // Puts the passenger on the equipment: its Offset added, its local angles set to EulerAngle.
  virtual void DoAction(NewCustomerView& guest, Done onComplete);
  virtual void KeepPosUpdate(NewCustomerView& /*guest*/) {}
  virtual void SetUse(bool isUse) { isUsing = isUse; }
  virtual void StartPostTaskStay(NewCustomerView& /*guest*/) {}
  virtual void UpdatePostTaskStay(NewCustomerView& guest, float /*deltaTime*/) { KeepPosUpdate(guest); }
  virtual void EndUse(NewCustomerView& /*guest*/) { SetUse(false); }

  [[nodiscard]] bool IsUsing() const { return isUsing; }
  // Frees the equipment unless the passenger stays on it.
  void FinishTaskUse(NewCustomerView& guest);
  // Whether the passenger would stay on it, without ending the use.
  bool TryStartPostTaskStay(NewCustomerView& guest);
  void CallCheckUnlock() { CheckUnlock(); }
  void GetIncome(NewCustomerView& guest) const { PayForUse(Data, guest); }
  // What the passenger view calls after a timed step.
  void EquipGetIncome(NewCustomerView& guest) const { GetIncome(guest); }
  void ForceEquipmentBeNoInuse(const framework::Payload& objs);
  // Bare and free, as a pooled carriage leaves it.
  void Recycle();

  int Index = 0;  // which line of its kind in the carriage
  engine::Handle<BuildingBase> BelongBuilding;
  bool IsUnlock = false;
  engine::Handle<PathPointNode> ActionPos;
  engine::vec3 Offset{0};
  engine::vec3 EulerAngle{0};
  CarriageUpgradeInfo* Data = nullptr;  // the model's: built once per run, reset in place, destroyed after the scene
  bool IsComplete = false;
  static constexpr float kUnlockGrowSeconds = 0.2f;

 protected:
  // Data = line Index of that type in the carriage, IsUnlock from its level. Logs when run before Init.
  void FollowLine(framework::CarriageUpgradeType upgradeType,
                  std::string_view missingBuilding = "BelongBuilding is null!");

  bool isUsing = false;
};

}  // namespace game
