#include "train/reception/queue_data.h"

#include <algorithm>

#include "train/reception/special_equipment_base.h"

namespace game {

int QueueData::CurWaitingNum() const {
  if (!BelongObject) return 0;
  const auto& slots = BelongObject->QueueList;
  return static_cast<int>(std::ranges::count_if(slots, [](const QueueData& slot) { return bool(slot.Obj); }));
}

int QueueData::MaxWaitingCapecity() const {
  return BelongObject ? static_cast<int>(BelongObject->QueueList.size()) : 0;
}

}  // namespace game
