#include "agents/tasks/go2_equipment.h"

#include "agents/movement/ai_component.h"
#include "engine/core/engine.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/path_point_node.h"

namespace game {

using engine::bt::TaskStatus;

void Go2Equipment::OnStart() {
  if (tree()) Guest = Get<AIComponent>();
  EquipmentBase* equipment = CurEquipment->get();
  if (!equipment) return;
  if (PathPointNode* point = equipment->GetActionPos()) SetPathPointNode(*point);
}

void Go2Equipment::SetPathPointNode(PathPointNode& pathPointNode) {
  LogPathPointNode = pathPointNode;
  if (AIComponent* agent = Guest.get()) walker_.Start(*agent, pathPointNode, PathRange::InTrain, *Offset);
}

TaskStatus Go2Equipment::OnUpdate() {
  // Nowhere to go (no equipment, or it has no action point): the walk cannot end, so it fails at once.
  if (!walker_.walking()) return TaskStatus::Failure;
  return walker_.Step(engine::Engine::Current().time().deltaTime(), false) ? TaskStatus::Success : TaskStatus::Running;
}

void Go2Equipment::OnEnd() { walker_.Stop(); }

}  // namespace game
