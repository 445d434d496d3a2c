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

// A task of a waiter's tree. It finds its waiter when it starts and runs Begin only while there is one; Waiter()
// reads empty once the waiter is gone.
template <class Task>
class WaiterTask : public Task {
 public:
  void OnStart() override;

 protected:
  virtual void Begin(WaiterView& /*waiter*/) {}
  [[nodiscard]] WaiterView* Waiter() const;

 private:
  engine::Handle<WaiterView> waiterView;
};

class InitWaiterData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedBuilding Building{var::Building};
  SharedRubbish sharedRubbish{var::Rubbish};
  engine::bt::Shared<bool> isRepeatBuilding{var::RepeaterBuilding};
  engine::bt::Shared<bool> isRepeatRubbish{var::RepeaterRubbish};
  engine::bt::Shared<bool> isLeaving{var::isLeaving};
};

// Whether the waiter has a drink service: the one under way, or the oldest queued call, which it takes. A
// service whose passenger has gone or stopped waiting is dropped.
class CheckHasAnyOneCallTea : public WaiterTask<engine::bt::Conditional> {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointNode{var::PointPathNode};
  SharedEquipment GotoBed{var::CurEquipment};
};

// Runs its children in turn, the fetching of the drink, unless the waiter already carries it: then it shows the
// drink again and skips them. A failing child does not stop the run.
class NeedGoToTakeTea : public WaiterTask<engine::bt::Composite> {
 public:
  bool CanExecute() override;
  void OnChildExecuted(engine::bt::TaskStatus status) override;
  void OnConditionalAbort(int index) override;
};

// Fills the tray at the tea point and aims the walk at the foot of the passenger's bed.
class TakeTea : public WaiterTask<engine::bt::Action> {
 public:
  engine::bt::Shared<engine::vec3> ToGoalOffset{var::Offset};

 private:
  void Begin(WaiterView& waiter) override;
};

// Serves the drink and waits while it is drunk, then heads back to the tea point with the empty cup.
class WaitCustomerDrink : public WaiterTask<engine::bt::Action> {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointPathNode{var::PointPathNode};

 private:
  void Begin(WaiterView& waiter) override;
};

// The service is over: the tray is put away.
class WhenBackToDining : public WaiterTask<engine::bt::Action> {
  void Begin(WaiterView& waiter) override;
};

// During the ride, looks for rubbish to tidy every half second, from the staff carriage backwards; with none it
// walks the waiter back to its seat and stays Running.
class CheckHasCleanBuilding_Waiter : public WaiterTask<engine::bt::Conditional> {
 public:
  static constexpr float kFindSeconds = 0.5f;
  static constexpr float kMinRideSeconds = 1;

  CheckHasCleanBuilding_Waiter() : updateTimer(kFindSeconds) {}

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedBuilding CurBuilding{var::Building};
  SharedPointPathNode PointNode{var::PointPathNode};
  engine::bt::Shared<bool> RepeaterBuilding{var::RepeaterBuilding};
  engine::bt::Shared<bool> RepeaterRubbish{var::RepeaterRubbish};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Running;
  SharedRubbish Rubbiish{var::Rubbish};

 private:
  void Begin(WaiterView& waiter) override;
  void Find();
  void StartMoveBack();
  void StopMove();
  void UnbookRubbish();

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

  engine::bt::Shared<bool> isFirstBuilding{var::isFirstBuilding};
  SharedBuilding CurBuilding{var::Building};
  SharedPointPathNode PointNode{var::PointPathNode};
  SharedRubbish Rubbiish{var::Rubbish};
  engine::bt::Shared<bool> RepeaterRubbish{var::RepeaterRubbish};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;

 private:
  engine::Handle<AIComponent> _ai;
};

// Puts the waiter's place (the desk for the receptionist, else its seat) into PointPathNode.
class SetBackToOriPos : public WaiterTask<engine::bt::Action> {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  SharedPointPathNode PointPathNode{var::PointPathNode};

 private:
  void Begin(WaiterView& waiter) override;
};

// At its place: the receptionist talks at the desk, the others sit.
class DoWaiterExit : public WaiterTask<engine::bt::Action> {
 public:
  engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace game
