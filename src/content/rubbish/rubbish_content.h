// What rubbish looks like and where it lies: the slots the carriage templates place.
#pragma once

#include "agents/rubbish/rubbish_proxy.h"
#include "engine/core/object.h"
#include "train/equipment/path_point_node.h"

namespace content {

// Makes `slot` (a child of a carriage's "Rubbish") a rubbish slot: the marker a cleaner stands at and the slot
// component, which hides it until rubbish is dropped.
inline void BuildRubbishSlot(engine::Object& slot) {
  slot.Add<game::PathPointNode>();
  slot.Add<game::RubbishProxy>();
}

}  // namespace content
