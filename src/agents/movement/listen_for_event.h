// Two waiting tasks for the agents' trees: ListenForEvent runs until the cleaners are done (CleanerOverEvent),
// ListenForRest until the train next enters a station (EnterStation). A message sent while the task is not running
// is not remembered.
#pragma once

#include "engine/bt/task.h"
#include "framework/bus/payload.h"
#include "framework/bus/send_type.h"

namespace game {

class ListenForMessage : public engine::bt::Action {
 public:
  explicit ListenForMessage(framework::SendType message) : message_(message) {}
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;
  void OnLeaveTrainEvent(const framework::Payload& objs);

  bool isWaitEvent = false;

 private:
  framework::SendType message_;
};

class ListenForEvent : public ListenForMessage {
 public:
  ListenForEvent() : ListenForMessage(framework::SendType::CleanerOverEvent) {}
};

class ListenForRest : public ListenForMessage {
 public:
  ListenForRest() : ListenForMessage(framework::SendType::EnterStation) {}
};

}  // namespace game
