// The behaviour trees of passengers and VIPs: the default tree (board, queue, check in, stow the luggage, visit
// the wanted carriages, go to bed and maybe call for a drink), the leave tree (fetch the luggage at the next
// station and go), and the force-leave tree (sent away without a bed). Every road of every tree ends in Exit.
#pragma once

#include "engine/bt/behavior_tree.h"

namespace content {

[[nodiscard]] engine::bt::TreeDefinition PassengerDefaultTree();
[[nodiscard]] engine::bt::TreeDefinition PassengerLeaveTree();
[[nodiscard]] engine::bt::TreeDefinition PassengerForceLeaveTree();

[[nodiscard]] engine::bt::TreeDefinition RichManDefaultTree();
[[nodiscard]] engine::bt::TreeDefinition RichManLeaveTree();
[[nodiscard]] engine::bt::TreeDefinition RichManForceLeaveTree();

}  // namespace content
