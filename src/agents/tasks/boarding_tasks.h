// The passenger's tasks from the platform to its bed's check-in, and out again: boarding (InitCustomerData and a
// Seek), the desk queue (CheckHasSpecialEquipment, DoQueueAction), the bed held for the check-in
// (CheckFullAction), the check-in itself (DoSpecialEquipmentAction) or the walk to tell the desk there is no bed
// (DoSpecialExitAction), the wait for the cleaners (WaitingCleanOver) and the way out (Exit), which every road of
// a passenger's trees ends in.
//
// The tasks of one tree share the guest ("Guest"), the reception carriage ("SpecialBuilding"), the queue slot
// ("QueueData") and the marker that a following Seek walks to ("PointPathNode").
#pragma once

#include <optional>

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_life.h"
#include "agents/tasks/task_walker.h"
#include "engine/bt/task.h"
#include "framework/bus/payload.h"

namespace game {

// Fills the guest, the reception carriage and its entry point, and takes the passenger out of any carriage.
class InitCustomerData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedGuest Customer{var::Guest};
  SharedSpecialBuilding SpecialBuilding{var::SpecialBuilding};
  SharedPointPathNode PathPointNode{var::PointPathNode};
};

// Joins the shortest desk queue with room. Failure (a complaint, mood 0) when every desk is full or closed.
class CheckHasSpecialEquipment : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedSpecialBuilding CurBuilding{var::SpecialBuilding};
  SharedSpecialEquipment CurEquipment{var::CurSpecialEquipment};
  SharedQueueData QueueData{var::QueueData};
  SharedGuest Guest{var::Guest};
};

// Walks to the queue slot, moves up with the queue and reserves the desk once first and the desk is free.
class DoQueueAction : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnLateUpdate() override;
  void OnEnd() override;

  SharedQueueData QueueData{var::QueueData};
  SharedGuest Guest{var::Guest};
  SharedPointPathNode PointPathNode{var::PointPathNode};

 private:
  void OnQueueMoved(const struct QueueData& slot);
  void WalkToSlot();

  TaskWalker walker_;
  bool _isComplete = false;
  bool _isReach = false;
};

// Takes the first free bed and holds it for the check-in. Failure (a complaint, mood 0) without one.
class CheckFullAction : public engine::bt::Conditional {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Guest{var::Guest};
};

// Walks to the reserved desk and runs the timed check-in; Success at its end, after RegistrationOver.
class DoSpecialEquipmentAction : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedSpecialBuilding CurBuilding{var::SpecialBuilding};
  SharedQueueData QueueData{var::QueueData};
  SharedGuest Guest{var::Guest};
  SharedPointPathNode PointPathNode{var::PointPathNode};

 private:
  void OnRichManReception(const framework::Payload& objs);
  void StopWatchingBed();

  TaskWalker walker_;
  bool _isComplete = false;
  bool acting_ = false;  // the desk's check-in has started
  TaskLife life_;
};

// Walks to the desk to say there is no bed (RegistrationNoBed), then fails, which leads the tree to Exit.
class DoSpecialExitAction : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedSpecialBuilding CurBuilding{var::SpecialBuilding};
  SharedQueueData QueueData{var::QueueData};
  SharedGuest Guest{var::Guest};
  SharedPointPathNode PointPathNode{var::PointPathNode};

 private:
  TaskWalker walker_;
  bool _isComplete = false;
};

// Holds the passenger still while the cleaners work, and mends a walking speed left at zero afterwards.
class WaitingCleanOver : public engine::bt::Action {
 public:
  engine::bt::TaskStatus OnUpdate() override;

  SharedGuest Customer{var::Guest};
};

// Leaves desk or queue and walks to the reception's exit, where the passenger is recycled. On the road that turns
// a boarding passenger away (GiveBackHeldBed), a bed still held for its check-in is freed first: nobody else would.
class Exit : public engine::bt::Action {
 public:
  Exit() = default;
  explicit Exit(bool giveBackHeldBed) : GiveBackHeldBed(giveBackHeldBed) {}

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedGuest Guest{var::Guest};
  SharedSpecialBuilding SpecialBuilding{var::SpecialBuilding};
  bool GiveBackHeldBed = false;

 private:
  TaskWalker walker_;
};

}  // namespace game
