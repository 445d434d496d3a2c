/*
 * A WC visit is a chain of separate uses, a bath a single one. DoAction runs the step at
 * ActionPos; when the passenger reports it finished, StepDone moves ActionPos on, and each further
 * step needs another DoAction. pointsList carries the visit between those calls, and an empty list
 * means that the next call opens a new visit. KeepPosUpdate puts the passenger in place and also
 * raises isSkipTime and isLast, so DoAction clears both before calling it and the WC reads them
 * after.
 */
#include "train/equipment/equipment_wash.h"

#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/people_skin.h"
#include "engine/anim/particles.h"
#include "engine/core/object.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
constexpr std::string_view kWaitPoint = "WaitPoint";
constexpr std::string_view kWashPoint = "WashPoint";
constexpr std::string_view kSitPoint = "SitPoint";

// Gives null when the child or its PathPointNode is missing, so markers are checked before a
// passenger is placed at them.
PathPointNode* MarkerOf(const engine::Object& equipment, std::string_view child) {
  engine::Object* found = equipment.Find(child);
  return found ? found->Get<PathPointNode>() : nullptr;
}

void HoldAt(NewCustomerView& guest, const engine::Transform& place) {
  guest.transform().SetPosition(place.position());
  guest.transform().SetRotation(place.rotation());
}
}  // namespace

void EquipmentToilet::Init(BuildingBase& building) {
  // Not the base Init: a WC's steps are freed by its own visit, not by the release on arrival.
  BelongBuilding = building;
  waitPoint = MarkerOf(object(), kWaitPoint);
  washPoint = MarkerOf(object(), kWashPoint);
  sitPoint = MarkerOf(object(), kSitPoint);
  ActionPos = waitPoint;
  IsComplete = true;
  CheckUnlock();
}

void EquipmentToilet::DoAction(NewCustomerView& guest, Done onComplete) {
  // Read before the list is filled, because the complaint record further down needs the answer
  // too.
  const bool newVisit = pointsList.empty();
  if (newVisit) pointsList = {waitPoint, sitPoint, washPoint};
  // Drops the step that starts now, since ActionPos already stands on it: seat and basin remain
  // during the wait, the basin during the seat, nothing during the basin.
  pointsList.erase(pointsList.begin());
  // The base gets no completion: onComplete travels in the callback below and runs at the end of
  // StepDone.
  EquipmentBase::DoAction(guest, nullptr);
  isSkipTime = false;
  isLast = false;
  KeepPosUpdate(guest);
  // Recorded once for the visit, not again for the seat and the basin.
  if (newVisit) PassengerComplaintMgr::Instance().RecordFacilityUpgradeInsufficient(BelongBuilding.get(), &guest);
  // The step ends later, when the WC or the passenger may be gone, so the callback holds handles
  // and tests them.
  engine::Handle<EquipmentToilet> self = *this;
  engine::Handle<NewCustomerView> held = guest;
  guest.DoSpecailEquiomentAction(*this, isSkipTime, isLast, [self, held, onComplete = std::move(onComplete)](bool ok) {
    if (self && held) self->StepDone(*held, onComplete, ok);
  });
}

void EquipmentToilet::StepDone(NewCustomerView& guest, const Done& onComplete, bool ok) {
  // A passenger who stays skips EndUse: ActionPos remains on the seat, and clearing the list drops
  // the basin.
  if (ActionPos == sitPoint && guest.TryStayAtLastEquipment(*this)) {
    pointsList.clear();
    IsComplete = true;
  } else if (pointsList.empty()) {
    IsComplete = true;
    EndUse(guest);
  } else {
    // The next step stays in the list here; DoAction removes it when the step begins.
    ActionPos = pointsList.front();
    IsComplete = false;
  }
  // At a station the train may leave before the visit ends, so the WC is not held between its steps.
  if (WorldMgr::Instance().moveState == WorldMgr::TrainMoveState::Arrive && !pointsList.empty()) SetUse(false);
  // Comes last, so a caller that starts the next step from inside it finds ActionPos and
  // pointsList already settled.
  if (onComplete) onComplete(ok);
}

void EquipmentToilet::KeepPosUpdate(NewCustomerView& guest) {
  if (!ActionPos) return;
  if (ActionPos == sitPoint) {
    guest.SetTrigger("WCSit");
    const engine::Object& seat = ActionPos->object();
    // A first child under the seat marker, if there is one, gives the exact sitting pose.
    HoldAt(guest, seat.childCount() > 0 ? seat.child(0).transform() : seat.transform());
  } else if (ActionPos == washPoint) {
    guest.SetTrigger("WCWash");
    HoldAt(guest, ActionPos->transform());
    isLast = true;
  } else {
    isSkipTime = true;
    HoldAt(guest, ActionPos->transform());
  }
}

void EquipmentToilet::StartPostTaskStay(NewCustomerView& guest) {
  ActionPos = sitPoint;
  KeepPosUpdate(guest);
}

void EquipmentToilet::EndUse(NewCustomerView& guest) {
  // The next visit has to begin at the wait point again.
  ActionPos = waitPoint;
  EquipmentBase::EndUse(guest);
}

void EquipmentBathroom::Init(BuildingBase& building) {
  BelongBuilding = building;
  washPoint = MarkerOf(object(), kWashPoint);
  ActionPos = washPoint;
  IsComplete = true;
  CheckUnlock();
}

void EquipmentBathroom::DoAction(NewCustomerView& guest, Done onComplete) {
  EquipmentBase::DoAction(guest, nullptr);
  isSkipTime = false;
  isLast = false;
  KeepPosUpdate(guest);
  PassengerComplaintMgr::Instance().RecordFacilityUpgradeInsufficient(BelongBuilding.get(), &guest);
  engine::Handle<EquipmentBathroom> self = *this;
  engine::Handle<NewCustomerView> held = guest;
  guest.DoSpecailEquiomentAction(*this, false, true, [self, held, onComplete = std::move(onComplete)](bool ok) {
    if (self && held) self->FinishTaskUse(*held);
    if (onComplete) onComplete(ok);
  });
}

void EquipmentBathroom::KeepPosUpdate(NewCustomerView& guest) {
  // The check keeps a repeated call from restarting water that is already running.
  if (WaterFall && !WaterFall->isEmitting()) RunWater(true);
  if (PeopleSkin* skin = guest.peopleSkin.get()) skin->ToBath();
  guest.SetTrigger("Bath");
  if (washPoint) HoldAt(guest, washPoint->transform());
  isLast = true;
}

void EquipmentBathroom::EndUse(NewCustomerView& guest) {
  if (PeopleSkin* skin = guest.peopleSkin.get()) skin->ToDefaul();
  RunWater(false);
  guest.SetTrigger("Idle");
  EquipmentBase::EndUse(guest);
}

void EquipmentBathroom::RunWater(bool running) {
  for (engine::ParticleSystem* effect : {Steam.get(), WaterFall.get()}) {
    if (!effect) continue;
    if (running) {
      effect->Play();
    } else {
      effect->Stop();
    }
  }
}

}  // namespace game
