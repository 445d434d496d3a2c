/*
 * OnStart raises a flag and registers with the message bus, OnUpdate reports Running until the
 * handler lowers the flag, and OnEnd unregisters.
 */
#include "agents/movement/listen_for_event.h"

#include "framework/bus/send.h"

namespace game {
namespace {
framework::BroadcastCallBack Handler(ListenForMessage& task) {
  return framework::BroadcastCallBack::Of<&ListenForMessage::OnLeaveTrainEvent>(task);
}
}  // namespace

void ListenForMessage::OnStart() {
  isWaitEvent = true;
  framework::Send::RegisterMsg(message_, Handler(*this));
}

engine::bt::TaskStatus ListenForMessage::OnUpdate() {
  return isWaitEvent ? engine::bt::TaskStatus::Running : engine::bt::TaskStatus::Success;
}

// Handler builds a fresh callback here, so removal relies on the same method and object as
// registration.
void ListenForMessage::OnEnd() { framework::Send::UnregisterMsg(message_, Handler(*this)); }

void ListenForMessage::OnLeaveTrainEvent(const framework::Payload& /*objs*/) { isWaitEvent = false; }

}  // namespace game
