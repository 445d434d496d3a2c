/*
 * Answers a passenger's questions about the queue from its copy of a slot, by reading the desk's
 * own list through BelongObject. CanGo2Next looks one slot ahead and GetNextQueue claims that
 * slot; without a desk the counts are 0 and no move is possible.
 */
#include "train/reception/queue_data.h"

#include <algorithm>

#include "engine/core/engine.h"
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

bool QueueData::CanGo2Next() const {
  // Index may equal the list's size, because only the slot before it is read.
  if (!BelongObject || Index <= 0 || Index > static_cast<int>(BelongObject->QueueList.size())) return false;
  return !BelongObject->QueueList[static_cast<size_t>(Index - 1)].Obj;
}

// Claims the slot without testing that it is free, so CanGo2Next has to be asked first. From slot
// 0 the search is for -1, which matches nothing and ends in the error.
std::optional<QueueData> QueueData::GetNextQueue(engine::Object& occupant) const {
  if (BelongObject) {
    auto& slots = BelongObject->QueueList;
    auto next = std::ranges::find(slots, Index - 1, &QueueData::Index);
    if (next != slots.end()) {
      next->Obj = occupant;
      return *next;
    }
  }
  engine::Engine::Current().log().Error("不存在下一个排队点，请检查错误 {}",
                                        BelongObject ? BelongObject->object().name() : "");
  return std::nullopt;
}

}  // namespace game
