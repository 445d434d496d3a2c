// The tasks of the cleaner's tree. A cleaner walks in through the reception, takes the carriages one after the
// other from the first sleeper towards the staff carriage, booking each so that no two cleaners sweep the same
// one (the last carriage admits two), clears the rubbish nearest to it piece by piece and walks out through the
// reception exit. DoClearRubbish is the waiters' too.
//
// The repeat flags are for the tree's loops: RepeaterBuilding ends the loop over carriages, RepeaterRubbish the
// loop over a carriage's rubbish.
#pragma once

#include <memory>

#include "agents/movement/shared_variables.h"
#include "engine/bt/task.h"

namespace game {

// Fills the cleaner's variables at the start of its round.
class InitCleanerData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedCleaner Cleaner{var::Cleaner};
  SharedBuilding Building{var::Building};
  SharedRubbish sharedRubbish{var::Rubbish};
  SharedSpecialBuilding SpecialBuilding{var::SpecialBuilding};
  engine::bt::Shared<bool> isFirstBuilding{var::isFirstBuilding};
  engine::bt::Shared<bool> isRepeatBuilding{var::RepeaterBuilding};
  engine::bt::Shared<bool> isRepeatRubbish{var::RepeaterRubbish};
  engine::bt::Shared<bool> isLeaving{var::isLeaving};
  SharedPointPathNode PathPointNode{var::PointPathNode};
};

// Books the next carriage that still wants a cleaner; fails at the staff carriage or the end of the train.
class CheckHasCleanBuilding : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override { return taskStatus; }

  SharedBuilding CurBuilding{var::Building};
  SharedPointPathNode PointNode{var::PointPathNode};
  engine::bt::Shared<bool> RepeaterBuilding{var::RepeaterBuilding};
  engine::bt::Shared<bool> RepeaterRubbish{var::RepeaterRubbish};
  engine::bt::Shared<bool> isFirstBuilding{var::isFirstBuilding};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;
  SharedRubbish Rubbiish{var::Rubbish};
};

// Books the carriage's rubbish nearest to the cleaner; fails when there is none or the cleaner is leaving.
class CheckHasRubbish : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override { return taskStatus; }

  engine::bt::Shared<bool> isFirstBuilding{var::isFirstBuilding};
  SharedBuilding CurBuilding{var::Building};
  SharedPointPathNode PointNode{var::PointPathNode};
  SharedCleaner Cleaner{var::Cleaner};
  SharedRubbish Rubbiish{var::Rubbish};
  engine::bt::Shared<bool> RepeaterRubbish{var::RepeaterRubbish};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;
};

// Walks out through the reception exit; the manager takes the cleaner back once it is there.
class DoCleanerExit : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;

  SharedCleaner Cleaner{var::Cleaner};
  SharedSpecialBuilding SpecialBuilding{var::SpecialBuilding};
  engine::bt::Shared<bool> isLeaving{var::isLeaving};
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Running;
};

class DoClearLoop : public engine::bt::Action {
 public:
  void OnStart() override { FindTimes.Set(0); }

  engine::bt::Shared<int> FindTimes{var::FindTimes};
};

// Clears the booked rubbish; fails, giving back the bookings, when it is no longer there.
class DoClearRubbish : public engine::bt::Action {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedRubbish Rubbish{var::Rubbish};
  SharedBuilding Building{var::Building};

 private:
  bool _isComplete = false;
  bool _isTargetLost = false;
  // The agent finishes a clearing it has begun even when the task is cut short; its call back then finds this
  // gone and leaves the task alone.
  std::shared_ptr<bool> alive_;
};

}  // namespace game
