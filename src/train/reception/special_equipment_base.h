// A reception desk with its queue. Passengers join at the back (EnqueueData), the one in slot 0 takes the desk
// (SetUse(true, it)) and is served; releasing the desk moves everybody up one slot when the one released heads
// the queue. A passenger leaving the queue from anywhere else calls LeaveQueue, which takes out only itself.
//
// A desk object carries a PathPointNode and a child "QueuePoints" whose children, each with a marker, are the
// slots from the desk backwards.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/tables/table_enums.h"
#include "train/reception/queue_data.h"

namespace game {

class CarriageUpgradeInfo;
class NewCustomerView;
class PathPointNode;
class SpecialBuildingBase;

class SpecialEquipmentBase : public engine::Component {
 public:
  // Joins the reception carriage: finds its line and rebuilds its slots.
  void Init(SpecialBuildingBase& building);
  // A hidden desk appears grown from nothing, as bought equipment does; a shown one is left as it is.
  virtual void DoUnlock();
  // The callback comes by value: a desk that answers later keeps it.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  virtual void DoAction(NewCustomerView& /*guest*/, std::function<void()> /*onComplete*/) {}
  // What the passenger view calls when a timed step at the desk ends.
  virtual void EquipGetIncome(NewCustomerView& /*guest*/) {}

  // The slot the passenger now stands in; none when the desk is closed or every slot is taken.
  std::optional<QueueData> EnqueueData(NewCustomerView& customer);
  // The head leaves and everybody behind moves up one slot.
  void DequeueData();
  // The passenger leaves from wherever it stands; those behind it move up.
  void LeaveQueue(NewCustomerView& customer);
  // Taking marks the desk busy with the passenger; releasing frees it, and moves the queue up when that passenger
  // heads it.
  void SetUse(bool use, NewCustomerView& customer);

  [[nodiscard]] bool isRegist(const NewCustomerView& customer) const;
  [[nodiscard]] int GetQueueCount() const { return static_cast<int>(queue.size()); }
  [[nodiscard]] bool IsUnlcok() const;
  [[nodiscard]] bool IsUsing() const { return isUsing; }
  void Clear();

  void OnEnable() override;
  void OnDisable() override;
  // At a station's end of cleaning no desk should still be busy; one that is gets freed.
  void OnEnterStation(const framework::Payload& objs);

  int Index = 0;  // which line of its type in the carriage
  framework::CarriageUpgradeType CarriageUpgradeType = framework::CarriageUpgradeType::Attendant;
  engine::Handle<SpecialBuildingBase> BelongBuilding;
  CarriageUpgradeInfo* Data = nullptr;  // the model's: built once per run, reset in place, destroyed after the scene
  std::vector<QueueData> QueueList;
  std::deque<engine::Handle<NewCustomerView>> queue;  // the one being served first
  engine::Handle<PathPointNode> ActionPos;
  engine::Handle<NewCustomerView> newCustomerView;
  bool isUsing = false;

 private:
  // Gives every passenger the slot of its place in the queue, and frees the slots behind the last.
  void Reseat();
};

}  // namespace game
