// The tasks of the waiters' trees. A waiter takes the oldest drink call, fetches the drink at the dining
// carriage's tea point, brings it to the bed, waits while the passenger drinks and carries the empty cup back.
// Between calls, during the ride, it tidies the carriages from the staff carriage backwards, skipping carriages
// another agent has booked, and otherwise goes back to its seat (or, as the receptionist, to the desk).
#pragma once

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_walker.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/time/update_timer.h"

namespace game {

class AIComponent;
class WaiterView;

class InitWaiterData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedBuilding Building{"Building"};
  SharedRubbish sharedRubbish{"Rubbish"};
  engine::bt::Shared<bool> isRepeatBuilding{"RepeaterBuilding"};
  engine::bt::Shared<bool> isRepeatRubbish{"RepeaterRubbish"};
  engine::bt::Shared<bool> isLeaving{"isLeaving"};
};

// Whether the waiter has a drink service: the one under way, or the oldest queued call, which it takes. A
// service whose passenger has gone or stopped waiting is dropped.
class CheckHasAnyOneCallTea : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointNode{"PointPathNode"};
  SharedEquipment GotoBed{"CurEquipment"};

 private:
  engine::Handle<WaiterView> waiterView;
};

// Runs its children in turn, the fetching of the drink, unless the waiter already carries it: then it shows the
// drink again and skips them. A failing child does not stop the run.
class NeedGoToTakeTea : public engine::bt::Composite {
 public:
  void OnStart() override;
  bool CanExecute() override;
  void OnChildExecuted(engine::bt::TaskStatus status) override;
  void OnConditionalAbort(int index) override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  engine::Handle<WaiterView> waiterView;
};

// Fills the tray at the tea point and aims the walk at the foot of the passenger's bed.
class TakeTea : public engine::bt::Action {
 public:
  void OnStart() override;

  engine::bt::Shared<engine::vec3> ToGoalOffset{"Offset"};

 private:
  engine::Handle<WaiterView> waiterView;
};

// Serves the drink and waits while it is drunk, then heads back to the tea point with the empty cup.
class WaitCustomerDrink : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointPathNode{"PointPathNode"};

 private:
  engine::Handle<WaiterView> waiterView;
};

// The service is over: the tray is put away.
class WhenBackToDining : public engine::bt::Action {
 public:
  void OnStart() override;

 private:
  engine::Handle<WaiterView> waiterView;
};

// During the ride, looks for rubbish to tidy every half second, from the staff carriage backwards; with none it
// walks the waiter back to its seat and stays Running.
class CheckHasCleanBuilding_Waiter : public engine::bt::Conditional {
 public:
  static constexpr float kFindSeconds = 0.5f;
  static constexpr float kMinRideSeconds = 1;

  CheckHasCleanBuilding_Waiter() : updateTimer(kFindSeconds) {}

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedBuilding CurBuilding{"Building"};
  SharedPointPathNode PointNode{"PointPathNode"};
  engine::bt::Shared<bool> RepeaterBuilding{"RepeaterBuilding"};
  engine::bt::Shared<bool> RepeaterRubbish{"RepeaterRubbish"};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Running;
  SharedRubbish Rubbiish{"Rubbish"};

 private:
  void Find();
  void StartMoveBack();
  void StopMove();
  void UnbookRubbish();

  engine::Handle<WaiterView> waiterView;
  bool isFirstFindBuild = true;
  engine::Handle<AIComponent> _ai;
  framework::UpdateTimer updateTimer;
  TaskWalker walker_;  // the walk back to the seat
};

// The waiter's booked rubbish in this carriage, as CheckHasRubbish without its leaving test.
class CheckHasRubbish_Waiter : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override { return taskStatus; }

  engine::bt::Shared<bool> isFirstBuilding{"isFirstBuilding"};
  SharedBuilding CurBuilding{"Building"};
  SharedPointPathNode PointNode{"PointPathNode"};
  SharedRubbish Rubbiish{"Rubbish"};
  engine::bt::Shared<bool> RepeaterRubbish{"RepeaterRubbish"};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;

 private:
  engine::Handle<AIComponent> _ai;
};

// Puts the waiter's place (the desk for the receptionist, else its seat) into PointPathNode.
class SetBackToOriPos : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointPathNode{"PointPathNode"};

 private:
  engine::Handle<WaiterView> waiterView;
};

// At its place: the receptionist talks at the desk, the others sit.
class DoWaiterExit : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

 private:
  engine::Handle<WaiterView> waiterView;
};

}  // namespace game
