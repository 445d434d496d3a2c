/*
 * Runs a cleaner's round as tree steps that pass their results on through shared variables. The
 * setup stores the starting carriage and the reception; the carriage search moves the carriage on
 * and books it; the rubbish search picks a piece in it; the clearing step hands that piece to the
 * agent and waits for its callback. The exit step sends the cleaner to the reception's exit and
 * returns it to the manager. The two searches do their work in OnStart and leave the verdict in
 * taskStatus.
 */
#include "agents/staff/cleaner_tasks.h"

#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/base_cleaner_view.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/cleaner_view.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/reception/special_building_base.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"

namespace game {

using engine::bt::TaskStatus;

namespace {

// Where the task's agent stands.
engine::vec3 Position(const engine::bt::Task& task) {
  const engine::Object* agent = task.owner().get();
  return agent ? agent->transform().position() : engine::vec3(0);
}

// The staff carriage ends the cleaners' route.
bool EndsRoute(const BuildingBase* building) {
  // A null building means the walk has run past the end of the train. A carriage without Data does
  // not end the route.
  return !building || (building->Data && building->Data->carriageType == framework::CarriageType::Waiter);
}

// Every carriage takes one cleaner a stop; the last one, where the crew ends up, takes two.
bool WantsCleaner(const BuildingBase& building) {
  constexpr int kLastCarriageCleaners = 2;
  // With one cleaner booked, a middle carriage is full but one without a NextBuilding still takes
  // a second; with two, both are full.
  return building.ClearnerNum < 1 || (!building.NextBuilding && building.ClearnerNum < kLastCarriageCleaners);
}

}  // namespace

void InitCleanerData::OnStart() {
  Cleaner.Set(Get<CleanerView>());
  Building.Set(NewCarriageViewMgr::Instance().GetCleanerStartBuilding());
  SpecialBuildingBase* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView();
  SpecialBuilding.Set(reception);
  PathPointNode.Set(reception ? reception->CheckPos : nullptr);
  sharedRubbish.Set(nullptr);
  isRepeatBuilding.Set(true);
  isRepeatRubbish.Set(true);
  // The starting carriage has not been looked at yet, so the first search must test it and not
  // step to its neighbour.
  isFirstBuilding.Set(true);
  isLeaving.Set(false);
}

void CheckHasCleanBuilding::OnStart() {
  BuildingBase* building = CurBuilding->get();
  // Later searches step past the carriage just dealt with; without this the cleaner could book the
  // same one again.
  if (building && !*isFirstBuilding) building = building->NextBuilding.get();
  isFirstBuilding.Set(false);
  while (true) {
    CurBuilding.Set(building);
    // Must come before WantsCleaner, which needs a building that is not null.
    if (EndsRoute(building)) {
      taskStatus = TaskStatus::Failure;
      RepeaterBuilding.Set(false);
      return;
    }
    if (WantsCleaner(*building)) break;
    building = building->NextBuilding.get();
  }
  // Drops the piece left from the previous carriage, so that CheckHasRubbish looks for one in this
  // carriage.
  Rubbiish.Set(nullptr);
  RepeaterBuilding.Set(true);
  RepeaterRubbish.Set(true);
  PointNode.Set(building->GetNearCheckPos(Position(*this)));
  taskStatus = TaskStatus::Success;
  building->BookCleaner();
}

void CheckHasRubbish::OnStart() {
  const CleanerView* cleaner = Cleaner->get();
  if (!cleaner || !cleaner->inWork) {
    taskStatus = TaskStatus::Failure;
    return;
  }
  BuildingBase* building = CurBuilding->get();
  // A piece already chosen is kept. DoClearRubbish empties the variable after each piece, which
  // makes the next pass search again from where the cleaner then stands.
  if (!*Rubbiish && building) Rubbiish.Set(building->GetRubbish(cleaner->transform().position()));
  RubbishProxy* rubbish = Rubbiish->get();
  if (!rubbish) {
    taskStatus = TaskStatus::Failure;
    RepeaterRubbish.Set(false);
    return;
  }
  RepeaterRubbish.Set(true);
  rubbish->BeClearingBook = true;
  PointNode.Set(rubbish->pathPointNode);
  taskStatus = TaskStatus::Success;
}

void DoCleanerExit::OnStart() {
  // A repeated start while leaving does not send the cleaner off again. InitCleanerData resets the
  // flag for the next round.
  if (*isLeaving) {
    taskStatus = TaskStatus::Success;
    return;
  }
  CleanerView* cleaner = Cleaner->get();
  SpecialBuildingBase* reception = SpecialBuilding->get();
  PathPointNode* exit = reception ? reception->ExitPos.get() : nullptr;
  if (!cleaner) {
    taskStatus = TaskStatus::Failure;
    return;
  }
  if (exit) cleaner->SetPos(*exit, PathRange::Out);
  // From here on CheckHasRubbish fails, so the cleaner takes no new piece on its way out.
  cleaner->inWork = false;
  isLeaving.Set(true);
  taskStatus = TaskStatus::Running;
  if (CleanerMgr::Instance().InWork()) CleanerMgr::Instance().ClearAllGabagr();
  // Without an exit to walk to there is nowhere to go but back to the pool.
  if (!exit) {
    CleanerMgr::Instance().RecycleCleaner(*cleaner);
    taskStatus = TaskStatus::Success;
  }
}

TaskStatus DoCleanerExit::OnUpdate() {
  // A verdict reached in OnStart is passed on as it is, so a cleaner recycled there is not
  // recycled a second time.
  if (taskStatus != TaskStatus::Running) return taskStatus;
  CleanerView* cleaner = Cleaner->get();
  if (!cleaner) return taskStatus = TaskStatus::Failure;
  if (!cleaner->IsReach()) return TaskStatus::Running;
  CleanerMgr::Instance().RecycleCleaner(*cleaner);
  return taskStatus = TaskStatus::Success;
}

void DoClearRubbish::OnStart() {
  _isComplete = _isTargetLost = false;
  RubbishProxy* rubbish = Rubbish->get();
  BuildingBase* building = Building->get();
  auto* agent = Get<BaseCleanerView>();
  if (agent && rubbish && building && building->HasUsingRubbish(rubbish)) {
    // Every clearing gets a new token, so a late callback from an earlier run cannot complete this
    // one.
    alive_ = std::make_shared<bool>(true);
    agent->ClearRubbish(*building, *rubbish, [this, alive = std::weak_ptr<bool>(alive_)] {
      if (alive.expired()) return;
      _isComplete = true;
      Rubbish.Set(nullptr);
    });
    return;
  }
  // The target is lost: both bookings are given back, and setting both flags makes the first
  // OnUpdate report failure instead of waiting for a callback that will not come.
  if (rubbish) rubbish->BeClearingBook = false;
  if (building) building->ClearCleaner();
  Rubbish.Set(nullptr);
  _isComplete = _isTargetLost = true;
}

void DoClearRubbish::OnEnd() { alive_.reset(); }

TaskStatus DoClearRubbish::OnUpdate() {
  if (!_isComplete) return TaskStatus::Running;
  return _isTargetLost ? TaskStatus::Failure : TaskStatus::Success;
}

}  // namespace game
