// The one way an agent's task walks it somewhere: sends the agent to a marker, halts it while the train changes
// lane and re-aims it when the change ends, and moves it under the carriage it is walking through once a second,
// so that it rides along with the train. Seek, Go2Equipment and the staff's walking tasks all walk through it.
//
// Start registers for lane changes and Stop unregisters: a task calls Stop from its OnEnd, so that a walk cut
// short leaves no listener behind.
#pragma once

#include <functional>
#include <memory>

#include "agents/movement/customer_anim.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"

namespace game {

class AIComponent;
class PathPointNode;

class TaskWalker {
 public:
  // How often a walker checks which carriage it is in.
  static constexpr float kFollowCarriageSeconds = 1;

  // Sends the agent to the marker (plus `offset`) and listens for lane changes; during one it halts at once.
  // `onReach` runs on arrival, unless the walk was stopped or restarted first: an agent keeps its arrival call
  // after the task that gave it has ended.
  void Start(AIComponent& agent, PathPointNode& node, PathRange range, engine::vec3 offset,
             std::function<void()> onReach = nullptr);
  // True once the agent has arrived. Otherwise counts time and, each second, moves the agent under the carriage
  // view nearest to it; `announce` tells the agent of the move (MoveToNewCarriage).
  bool Step(float deltaTime, bool announce);
  void Stop();
  [[nodiscard]] bool walking() const { return listening_; }

  // The marker walked to; its current place is where the agent re-aims after a lane change.
  engine::Handle<PathPointNode> node;

 private:
  void OnTrainRotate(const framework::Payload& objs);

  engine::Handle<AIComponent> agent_;
  std::shared_ptr<int> walk_ = std::make_shared<int>(0);  // counts walks; a stale arrival call sees a newer one
  float timer_ = 0;
  bool listening_ = false;
};

}  // namespace game
