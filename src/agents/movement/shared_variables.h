// The kinds of shared variable that the agents' behaviour-tree tasks pass to each other, and the names they share
// them under. Each kind holds a handle to a scene thing (empty when it holds nothing), or a queue slot by value; a
// task that reads what another wrote names the same variable here.
#pragma once

#include <optional>
#include <string_view>

#include "engine/bt/shared.h"
#include "engine/core/handle.h"
#include "train/reception/queue_data.h"

namespace game {

class BuildingBase;
class CleanerView;
class EquipmentBase;
class NewCustomerView;
class PathPointNode;
class RubbishProxy;
class SpecialBuildingBase;
class SpecialEquipmentBase;
class WaiterView;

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

// The variables of one agent's tree, by name.
namespace var {
inline constexpr std::string_view Building = "Building";
inline constexpr std::string_view Cleaner = "Cleaner";
inline constexpr std::string_view CurBuilding = "CurBuilding";
inline constexpr std::string_view CurEquipment = "CurEquipment";
inline constexpr std::string_view CurSpecialEquipment = "CurSpecialEquipment";
inline constexpr std::string_view FindLoopTimes = "FindLoopTimes";
inline constexpr std::string_view FindTimes = "FindTimes";
inline constexpr std::string_view Guest = "Guest";
inline constexpr std::string_view isFirstBuilding = "isFirstBuilding";
inline constexpr std::string_view isLeaving = "isLeaving";
inline constexpr std::string_view LoopTimes = "LoopTimes";
inline constexpr std::string_view Offset = "Offset";
inline constexpr std::string_view PointPathNode = "PointPathNode";
inline constexpr std::string_view QueueData = "QueueData";
inline constexpr std::string_view RepeaterBuilding = "RepeaterBuilding";
inline constexpr std::string_view RepeaterRubbish = "RepeaterRubbish";
inline constexpr std::string_view Rubbish = "Rubbish";
inline constexpr std::string_view SeatPathNode = "SeatPathNode";
inline constexpr std::string_view SpecialBuilding = "SpecialBuilding";
}  // namespace var

}  // namespace game
