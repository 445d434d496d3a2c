// One slot of a desk's queue: where its passenger stands and who that is. Slot 0 is the one at the desk. A slot
// handed to a passenger is a copy; the desk's own list is the truth about who stands where.
#pragma once

#include <optional>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace game {

class PathPointNode;
class SpecialEquipmentBase;

struct QueueData {
  // Passengers standing in the desk's slots.
  [[nodiscard]] int CurWaitingNum() const;
  [[nodiscard]] int MaxWaitingCapecity() const;
  // Whether the slot one nearer the desk is free.
  [[nodiscard]] bool CanGo2Next() const;
  // Moves the occupant into the slot one nearer the desk and hands that slot back; none from the front slot.
  std::optional<QueueData> GetNextQueue(engine::Object& occupant) const;

  engine::Handle<PathPointNode> Point;
  engine::Handle<engine::Object> Obj;  // the occupant; empty when free
  engine::Handle<SpecialEquipmentBase> BelongObject;
  int Index = 0;  // child index under "QueuePoints"
};

}  // namespace game
