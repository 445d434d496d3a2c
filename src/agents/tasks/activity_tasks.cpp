/*
 * Takes a passenger through its activities one carriage at a time: pick the carriage, find and
 * reserve a free seat, then let the equipment run the use and report back through a callback. The
 * tasks hand results on through shared variables, so those that write CurBuilding and CurEquipment
 * have to run before those that read them. The counters also serve as exits: setting FindLoopTimes
 * to 0 ends the seat search early, whether a seat was won or the carriage is locked.
 */
#include "agents/tasks/activity_tasks.h"

#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_sleep.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {

using engine::bt::TaskStatus;

namespace {
// A carriage without Data counts as locked.
bool IsUnlocked(const BuildingBase& building) { return building.Data && building.Data->IsUnlcok(); }
float DeltaTime() { return engine::Engine::Current().time().deltaTime(); }
}  // namespace

// --- the activity loop

void SetCustomerLoop::OnStart() {
  const NewCustomerView* guest = Customer->get();
  // With no passenger the count is 0, so OnUpdate fails and no pass begins.
  LoopTimes.Set(guest ? guest->GetLoopTime() : 0);
}

TaskStatus SetCustomerLoop::OnUpdate() { return *LoopTimes <= 0 ? TaskStatus::Failure : TaskStatus::Success; }

void CheckHasBuilding::OnStart() {
  NewCustomerView* passenger = guest->get();
  CurBuilding.Set(nullptr);
  if (!passenger) return;
  auto& layout = NewCarriageViewMgr::Instance();
  // LoopTimes drops with each activity ticked off here, so the passes left keep step with the
  // list. With 3 passes and a first activity whose carriage kind is absent, 2 remain and the
  // second activity is tried at once.
  while (passenger->HasTast()) {
    if (NewCarriageView* carriage = layout.GetCanUseCarriage(passenger->GetCurrentCarriage())) {
      CurBuilding.Set(carriage);
      break;
    }
    // A kind of carriage the train does not have at all counts as visited.
    engine::Engine::Current().log().Info("CurBuilding is null!");
    passenger->CompleteCurrentTask();
    LoopTimes.Set(*LoopTimes - 1);
  }
  if (BuildingBase* building = CurBuilding->get()) {
    engine::vec3 from =
        passenger->Root() ? passenger->Root()->transform().position() : passenger->transform().position();
    PointNode.Set(building->GetNearCheckPos(from));
  }
}

TaskStatus CheckHasBuilding::OnUpdate() {
  const BuildingBase* building = CurBuilding->get();
  if (!building) return TaskStatus::Failure;
  if (IsUnlocked(*building)) return TaskStatus::Success;
  // With 0 left CheckFindLoop fails as well, so no search is spent on this carriage.
  FindLoopTimes.Set(0);
  return TaskStatus::Failure;
}

// Allows one seat search per start; OnUpdate then sees 1 and succeeds.
void SetCustomerFindLoop::OnStart() { FindLoopTimes.Set(1); }

TaskStatus SetCustomerFindLoop::OnUpdate() { return *FindLoopTimes <= 0 ? TaskStatus::Failure : TaskStatus::Success; }

// Tests before it counts down: 1 succeeds and leaves 0, and the next call fails.
TaskStatus CheckFindLoop::OnUpdate() {
  if (*findLoopTime <= 0) return TaskStatus::Failure;
  findLoopTime.Set(*findLoopTime - 1);
  return TaskStatus::Success;
}

// Only picks the seat; OnUpdate reserves it. The old seat is cleared first so that a failed search
// leaves none behind, and a carriage with a queue offers no seat to a newcomer.
void CheckHasEquipment::OnStart() {
  CurEquipment.Set(nullptr);
  BuildingBase* building = CurBuilding->get();
  NewCustomerView* passenger = Guest->get();
  if (passenger) passenger->SetTargetBuilding(building);
  if (building && IsUnlocked(*building) && building->GetQueueNum() == 0)
    CurEquipment.Set(building->GetNoInusedEquipment(false));
}

TaskStatus CheckHasEquipment::OnUpdate() {
  NewCustomerView* passenger = Guest->get();
  if (EquipmentBase* seat = CurEquipment->get()) {
    FindLoopTimes.Set(0);
    seat->SetUse(true);
    // The seat's own marker: asking a dining table for its action point books a pick-up point, and the walk
    // that follows asks once itself.
    PointPathNode.Set(seat->ActionPos);
    return TaskStatus::Success;
  }
  // The count may already be 0 here and drop to -1, hence the comparison with zero rather than a
  // test for equality. From 2 it falls to 1 and the task just fails; from 1 or 0 the passenger
  // complains.
  FindLoopTimes.Set(*FindLoopTimes - 1);
  if (*FindLoopTimes > 0 || !passenger) return TaskStatus::Failure;
  PassengerComplaintMgr::Instance().RecordEquipmentInsufficient(CurBuilding->get(), passenger);
  passenger->FeelingChange(false);
  passenger->ShowEmoji(EmojiType::EmojiAngry);
  passenger->NextTask();
  return TaskStatus::Failure;
}

// --- using equipment

void DoEquipmentAction::OnStart() {
  // The flags are reset before DoAction, since equipment that calls back at once would otherwise
  // have its result wiped. When the equipment or the passenger is missing, OnUpdate settles the
  // outcome.
  _isComplete = false;
  givenUp_ = false;
  life_.Renew();
  EquipmentBase* equipment = CurEquipment->get();
  NewCustomerView* passenger = Guest->get();
  if (!equipment || !passenger) return;
  equipment->DoAction(*passenger, life_.Guard([this](bool used) {
    _isComplete = true;
    givenUp_ = !used;
  }));
}

TaskStatus DoEquipmentAction::OnUpdate() {
  EquipmentBase* equipment = CurEquipment->get();
  NewCustomerView* passenger = Guest->get();
  if (!passenger) return TaskStatus::Failure;
  if (!_isComplete) {
    if (!equipment) return TaskStatus::Success;  // nothing to use, or it went with its carriage
    // A drink call in bed holds the pose itself; holding it twice would count the drink down twice as fast.
    if (!passenger->InWaitingTea) equipment->KeepPosUpdate(*passenger);
    return TaskStatus::Running;
  }
  // Equipment that could do nothing for the passenger (a rack with no suitcase to put up or take down) is done
  // with it: no step is left to walk to, and nothing was used.
  if (givenUp_) return TaskStatus::Success;
  // Reached after each finished step, so a use of two steps brings the rubbish call and the better
  // mood twice.
  passenger->ThrowRubiish();
  passenger->FeelingChange(true);
  passenger->ShowEmoji(EmojiType::EmojiCool);
  // Equipment that vanished after its step counts as complete, so the activity is still ticked
  // off. Otherwise a use of two steps fails after the first and succeeds after the second.
  if (!equipment || equipment->IsComplete) {
    if (*IsTask) passenger->CompleteCurrentTask();
    return TaskStatus::Success;
  }
  _isComplete = false;
  return TaskStatus::Failure;
}

void WaitAtLastEquipment::OnStart() {
  NewCustomerView* passenger = Guest->get();
  EquipmentBase* equipment = CurEquipment->get();
  // The stay starts only if the passenger still holds this very seat.
  if (passenger && equipment && passenger->StayingEquipment() == equipment) equipment->StartPostTaskStay(*passenger);
}

TaskStatus WaitAtLastEquipment::OnUpdate() {
  NewCustomerView* passenger = Guest->get();
  EquipmentBase* equipment = CurEquipment->get();
  // Checked before the update, so the equipment is not driven for a passenger that has lost the
  // seat or once the train is no longer moving.
  if (!passenger || !equipment || passenger->StayingEquipment() != equipment ||
      WorldMgr::Instance().moveState != WorldMgr::TrainMoveState::Move)
    return TaskStatus::Success;
  equipment->UpdatePostTaskStay(*passenger, DeltaTime());
  return TaskStatus::Running;
}

void WaitAtLastEquipment::OnEnd() {
  // The passenger knows which seat it stays on, so CurEquipment may have changed or emptied by
  // now.
  if (NewCustomerView* passenger = Guest->get()) passenger->ReleaseStayedEquipment();
}

void DoAngry::OnStart() {
  curTime = 0;
  if (NewCustomerView* passenger = Guest->get()) {
    passenger->FeelingChange(false);
    passenger->ShowEmoji(EmojiType::EmojiAngry);
  }
}

TaskStatus DoAngry::OnUpdate() {
  curTime += DeltaTime();
  // The limit itself still counts as running: with animTime 1 and frames of 0.25 seconds, the
  // fourth frame reaches 1 and goes on, and the fifth fails.
  return curTime <= animTime ? TaskStatus::Running : TaskStatus::Failure;
}

// --- luggage and bed

void CheckLuggage::OnStart() {
  NewCustomerView* passenger = Customer->get();
  // Cleared first, so that a missing passenger or bed leaves no carriage or seat from the last
  // activity to walk to.
  CurBuilding.Set(nullptr);
  CurEquipment.Set(nullptr);
  if (!passenger) return;
  if (engine::Object* shadow = passenger->Shadow.get()) shadow->SetActive(true);
  CurBuilding.Set(passenger->sleepBuilding);
  if (EquipmentSleep* bed = passenger->sleepEquip.get()) CurEquipment.Set(bed->putEquip);
}

// Unlike CheckLuggage, it leaves the shared values as they are when there is no passenger. The
// passenger's own target is set along with CurBuilding so that the two agree.
void SetSleepData::OnStart() {
  NewCustomerView* passenger = Customer->get();
  if (!passenger) return;
  CurBuilding.Set(passenger->sleepBuilding);
  CurEquipment.Set(passenger->sleepEquip);
  passenger->SetTargetBuilding(passenger->sleepBuilding.get());
}

}  // namespace game
