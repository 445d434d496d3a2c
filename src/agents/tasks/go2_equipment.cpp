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
  // Nothing to walk to (a bed without a rack, equipment gone with its carriage): there is no walk to make, and the
  // use that follows has nothing to do either. Failing instead would have the step loop walk nowhere for ever.
  if (!walker_.walking()) return TaskStatus::Success;
  return walker_.Step(engine::Engine::Current().time().deltaTime(), false) ? TaskStatus::Success : TaskStatus::Running;
}

void Go2Equipment::OnEnd() { walker_.Stop(); }

}  // namespace game
