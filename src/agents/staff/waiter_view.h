// A waiter of the staff carriage. Off duty it sits in its seat, or, as the receptionist, stands at the desk and
// talks; on duty its default tree serves drinks and tidies rubbish. The tray carries one of five cups, full on the
// way to a bed and empty on the way back.
#pragma once

#include <map>

#include "agents/passengers/carry_equipment.h"
#include "agents/staff/base_cleaner_view.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace game {

class NewCarriageView;
class NewCustomerView;
class PathPointNode;
class RubbishProxy;

class WaiterView : public BaseCleanerView {
 public:
  static constexpr float kClearSeconds = 3.5f;

  [[nodiscard]] bool IsFirst() const { return BelongWaiterIndex == 0; }
  [[nodiscard]] bool IsUnlock() const;
  void OnEnable() override;
  void OnDisable() override {}
  // Hired: sets up again, then to work or back to its place.
  void SwitchState(bool InWork);
  void StartDefaultBeahaviout();
  // Back to the seat, or the desk, through the force-leave tree.
  void ToOriPos();
  void OnCreate() override;
  [[nodiscard]] CarryEquipment GetLogCupType() const { return LogCupType; }
  void SetCupModle(CarryEquipment carryEquipment, bool HasContent);
  void SetData();
  void SetLockedState();
  void SitDown();
  void Recepth();
  // World change: back under its carriage, off the scene.
  void ClearData();
  // Whether it walked into another carriage than its target since last asked; asking clears it.
  bool NeedRefindRubbit();
  void MoveToNewCarriage(NewCarriageView& carriageView) override;
  [[nodiscard]] double GetIncome() const override;
  static void SetCup(engine::Object& cup, bool HasContents);
  // The drink in the passenger's bubble.
  [[nodiscard]] static CarryEquipment RequestedDrink(const NewCustomerView& passenger);
  // Fills the tray with the served passenger's drink.
  void TakeTea();
  // Drops the drink service: the passenger left. The tree starts afresh, so no walk to its bed goes on.
  void AbandonTea();
  // The rubbish the waiter chose to tidy, so that it can give it back when it is called away.
  void BookTidy(RubbishProxy& rubbish);
  // Gives back the chosen rubbish, unless its clearing has begun.
  void ReleaseTidyRubbish();
  // The rubbish and the bookings of the carriages it tidies.
  void ReleaseTidyBooking();

  bool HasDringTeaAtHand = false;
  engine::Handle<NewCustomerView> TakeTeaTo;
  int BelongWaiterIndex = 0;
  engine::Handle<PathPointNode> pathPointNode;  // the seat
  bool HasOutPos = false;
  engine::Handle<engine::Transform> Parent;
  engine::Handle<engine::Object> TeaPlate;
  std::map<CarryEquipment, engine::Handle<engine::Object>> CupObjects;
  bool InTeaWork = false;
  CarryEquipment LogCupType = CarryEquipment::None;

 private:
  void StandAtReception();

  bool needRefindRubbit = false;
  engine::Handle<RubbishProxy> tidyRubbish;
};

}  // namespace game
