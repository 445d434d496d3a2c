// The typed shared variables that the agents' behaviour-tree tasks pass to each other. Each holds one handle,
// empty by default; a task declares e.g. `SharedGuest Guest{"Guest"}` to bind the tree's variable of that name,
// and a handle or component converts to a private variable holding it.
#pragma once

#include <optional>

#include "engine/bt/shared.h"
#include "engine/core/handle.h"
#include "train/reception/queue_data.h"

namespace game {

class BuildingBase;
class CleanerView;
class WaiterView;
class EquipmentBase;
class NewCustomerView;
class PathPointNode;
class RubbishProxy;
class SpecialBuildingBase;
class SpecialEquipmentBase;

using SharedBuilding = engine::bt::Shared<engine::Handle<BuildingBase>>;
using SharedCleaner = engine::bt::Shared<engine::Handle<CleanerView>>;
using ShaderWaiter = engine::bt::Shared<engine::Handle<WaiterView>>;
using SharedEquipment = engine::bt::Shared<engine::Handle<EquipmentBase>>;
using SharedGuest = engine::bt::Shared<engine::Handle<NewCustomerView>>;
using SharedPointPathNode = engine::bt::Shared<engine::Handle<PathPointNode>>;
using SharedQueueData = engine::bt::Shared<std::optional<QueueData>>;
using SharedRubbish = engine::bt::Shared<engine::Handle<RubbishProxy>>;
using SharedSpecialBuilding = engine::bt::Shared<engine::Handle<SpecialBuildingBase>>;
using SharedSpecialEquipment = engine::bt::Shared<engine::Handle<SpecialEquipmentBase>>;

}  // namespace game
