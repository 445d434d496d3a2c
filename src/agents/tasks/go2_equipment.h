// Walks an agent to the action point of the equipment in CurEquipment, Success on arrival. A tree runs it like
// any task; the dining table drives one by hand to lead its passenger from the counter to the seat: it sets
// CurEquipment and Guest, calls OnStart and then SetPathPointNode with the table's marker, ticks OnUpdate every
// frame, and must call OnEnd when it stops leading, however the meal ends, so that the walk stops listening.
#pragma once

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_walker.h"
#include "engine/bt/task.h"
#include "engine/core/math.h"

namespace game {

class AIComponent;

class Go2Equipment : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  // Walks to the marker (in the train, with Offset) and remembers it for re-aiming after a lane change.
  void SetPathPointNode(PathPointNode& pathPointNode);

  SharedEquipment CurEquipment{var::CurEquipment};
  engine::Handle<AIComponent> Guest;
  engine::bt::Shared<engine::vec3> Offset{var::Offset};
  engine::Handle<PathPointNode> LogPathPointNode;

 private:
  TaskWalker walker_;
};

}  // namespace game
