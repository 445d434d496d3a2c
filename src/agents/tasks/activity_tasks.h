// The passenger's tasks between check-in and arrival: the loop over the carriages it wants (SetCustomerLoop,
// CheckHasBuilding, SetCustomerFindLoop, CheckFindLoop, CheckHasEquipment), the use of a piece of equipment
// (DoEquipmentAction, after a Go2Equipment), the stay at the last seat while the train rides
// (WaitAtLastEquipment), the anger pause (DoAngry), and the set-ups of the luggage rack and the bed (CheckLuggage,
// SetSleepData).
//
// Shared variables: "LoopTimes" counts the activity passes left and "FindLoopTimes" the seat searches left in the
// current carriage; "CurBuilding", "CurEquipment" and "PointPathNode" carry the carriage, the equipment and the
// carriage's entry point from task to task.
#pragma once

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_life.h"
#include "engine/bt/task.h"

namespace game {

class SetCustomerLoop : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Customer{var::Guest};
  engine::bt::Shared<int> LoopTimes{var::LoopTimes};
};

// Picks the carriage of the current activity and its nearer entry. An activity whose type has no carriage at all
// counts as done; a locked carriage fails without a seat search.
class CheckHasBuilding : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedBuilding CurBuilding{var::CurBuilding};
  SharedPointPathNode PointNode{var::PointPathNode};
  engine::bt::Shared<int> LoopTimes{var::LoopTimes};
  engine::bt::Shared<int> FindLoopTimes{var::FindLoopTimes};
  SharedGuest guest{var::Guest};
};

class SetCustomerFindLoop : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Customer{var::Guest};
  engine::bt::Shared<int> FindLoopTimes{var::FindLoopTimes};
};

class CheckFindLoop : public engine::bt::Conditional {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  engine::bt::Shared<int> findLoopTime{var::FindLoopTimes};
};

// Reserves a free seat of the carriage, or complains once the tries are used up and puts the activity last.
class CheckHasEquipment : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedBuilding CurBuilding{var::CurBuilding};
  SharedEquipment CurEquipment{var::CurEquipment};
  SharedGuest Guest{var::Guest};
  engine::bt::Shared<int> FindLoopTimes{var::FindLoopTimes};
  SharedPointPathNode PointPathNode{var::SeatPathNode};
};

// One use, or one step of a multi-step use: Success when the equipment is done with the passenger, Failure when
// a step is left (the tree walks to the next action point and runs it again). IsTask marks an activity, which
// is ticked off the list at the end.
class DoEquipmentAction : public engine::bt::Action {
 public:
  DoEquipmentAction() = default;
  explicit DoEquipmentAction(bool isTask) : IsTask(isTask) {}

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedEquipment CurEquipment{var::CurEquipment};
  SharedGuest Guest{var::Guest};
  engine::bt::Shared<bool> IsTask = false;

 private:
  bool _isComplete = false;
  bool givenUp_ = false;  // the equipment ended the use without doing it
  TaskLife life_;
};

// Keeps the passenger on the seat it won at its last activity while the train rides; frees the seat at the end.
class WaitAtLastEquipment : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedGuest Guest{var::Guest};
  SharedEquipment CurEquipment{var::CurEquipment};
};

// Stamps for animTime seconds with the angry emoji, then fails.
class DoAngry : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Guest{var::Guest};
  float animTime = 1;

 private:
  float curTime = 0;
};

// The bed's carriage and the rack bound to the bed, for stowing or fetching the luggage.
class CheckLuggage : public engine::bt::Conditional {
 public:
  void OnStart() override;

  SharedGuest Customer{var::Guest};
  SharedEquipment CurEquipment{var::CurEquipment};
  SharedBuilding CurBuilding{var::CurBuilding};
};

class SetSleepData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedGuest Customer{var::Guest};
  SharedEquipment CurEquipment{var::CurEquipment};
  SharedBuilding CurBuilding{var::CurBuilding};
};

}  // namespace game
