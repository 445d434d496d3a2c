// The passenger's drink call in bed (CheckCanCallTea, CallForTea, WaitingTea) and its chat at a free reception
// desk (SetSmallTalkData, then a Seek to "CurPointPathNode", then DoSpecialEquipmentSmallTalk).
//
// A passenger that stops waiting for its drink, however the wait ends (time-out, the leave tree at arrival, a
// world change), takes its call back from the waiters: its request leaves their queue and the waiter bringing it
// drops the service.
#pragma once

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_life.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace game {

class EquipmentSleep;
class NewCarriageView;

// Decided when it starts: a call is granted only with hired waiters, below the ride's call limit, on a toss that
// gets harder on long trains, and not from a lower bunk under an open one.
class CheckCanCallTea : public engine::bt::Conditional {
 public:
  static constexpr float kExtraCallChance = 0.7f;

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override { return taskStatus; }

  SharedGuest Customer{var::Guest};

 private:
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;
};

// Sits up in bed and waits for a waiter to reach the carriage: Success then, Failure when the wait runs out.
class CallForTea : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  float WaitingTime = 0;
  float maxWaitingTime = 30;
  engine::vec2 WaitingRange{30, 30};
  SharedGuest Customer{var::Guest};

 private:
  void Poll();

  engine::Handle<EquipmentSleep> equipmentSleep;
  engine::Handle<NewCustomerView> newCustomerView;
  engine::Handle<NewCarriageView> carriageView;
  engine::bt::TaskStatus taskState = engine::bt::TaskStatus::Running;
  TaskLife life_;
};

// Drinks what the waiter brought; Success when the drink is finished.
class WaitingTea : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedGuest Customer{var::Guest};

 private:
  engine::Handle<EquipmentSleep> equipmentSleep;
  engine::Handle<NewCustomerView> newCustomerView;
  engine::bt::TaskStatus taskState = engine::bt::TaskStatus::Running;
  TaskLife life_;
};

// Three times in ten, reserves the first open, idle desk for a chat.
class SetSmallTalkData : public engine::bt::Action {
 public:
  static constexpr float kChatChance = 0.3f;

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Customer{var::Guest};
  SharedSpecialEquipment CurEquipment{var::CurSpecialEquipment};
  SharedPointPathNode CurPointPathNode{var::PointPathNode};
  SharedSpecialBuilding CurBuilding{var::SpecialBuilding};
};

// The chat at the reserved desk; Success when it ends. The desk is released once, by whoever ends the chat: a
// passenger who is not the desk's current user leaves the desk and its queue alone.
class DoSpecialEquipmentSmallTalk : public engine::bt::Action {
 public:
  static constexpr float kTalkDelaySeconds = 0.5f;

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedSpecialBuilding CurBuilding{var::SpecialBuilding};
  SharedSpecialEquipment CueEquipment{var::CurSpecialEquipment};
  SharedGuest Guest{var::Guest};

 private:
  bool _isComplete = false;
  TaskLife life_;
};

}  // namespace game
