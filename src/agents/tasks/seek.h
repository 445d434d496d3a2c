// The generic walk of every agent's tree: to the marker in PointPathNode, Success on arrival. It may announce its
// arrival on the bus: SendType other than None is sent with the named shared variables themselves as payload
// (pointers to engine::bt::VariableBase, in the order of Params).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_walker.h"
#include "engine/bt/task.h"
#include "framework/bus/send_type.h"

namespace game {

class AIComponent;

class Seek : public engine::bt::Action {
 public:
  Seek() = default;
  explicit Seek(std::string_view pointVariable) : PointPathNode(pointVariable) {}

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedPointPathNode PointPathNode{var::PointPathNode};
  int PathRange = 1;  // PathRange: 0 out on the platform, 1 in the train
  framework::SendType SendType = framework::SendType::None;
  std::vector<std::string> Params;  // names of this tree's shared variables

 private:
  TaskWalker walker_;
  engine::Handle<AIComponent> _ai;
};

}  // namespace game
