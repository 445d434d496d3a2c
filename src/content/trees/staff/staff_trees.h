// The staff's behaviour trees: the cleaner's round, and the waiter's duty and its walk back to its place. The
// agent templates take them as their default and force-leave trees.
#pragma once

#include "engine/bt/behavior_tree.h"

namespace content {

[[nodiscard]] engine::bt::TreeDefinition CleanerTree();
[[nodiscard]] engine::bt::TreeDefinition WaiterTree();
[[nodiscard]] engine::bt::TreeDefinition WaiterForceLeaveTree();

}  // namespace content
