// The reception carriage: its desks, its entry and exit. A boarding passenger is put in the shortest queue; equal
// queues keep the order the desks already have, which every choice leaves behind for the next.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "train/reception/queue_data.h"

namespace game {

class CarriageInfo;
class NewCustomerView;
class PathPointNode;
class SpecialEquipmentBase;

class SpecialBuildingBase : public engine::Component {
 public:
  // Takes the carriage record and every desk below it, inactive ones too, in Index order.
  virtual void Init(CarriageInfo* carriageInfo);
  virtual void RefreshModel();

  // Sorts the desks by queue length and puts the passenger in the first that takes it.
  std::optional<QueueData> GetQueueData(NewCustomerView& passenger);
  // The first open, idle desk in the present order (for a chat).
  [[nodiscard]] SpecialEquipmentBase* RandomGetHasUnlockEquip() const;
  void Clear();

  CarriageInfo* Data = nullptr;  // the model's: built once per run, reset in place, destroyed after the scene
  std::vector<engine::Handle<SpecialEquipmentBase>> Equipments;
  engine::Handle<PathPointNode> CheckPos;
  engine::Handle<PathPointNode> ExitPos;
};

// Orders desks by queue length. Up to 16 desks, equal queues keep their order; three desks are settled by the
// fixed pairs (first, second), (first, third), (second, third), each swapped when the first is strictly longer.
void SortByQueueLength(std::vector<engine::Handle<SpecialEquipmentBase>>& desks);

}  // namespace game
