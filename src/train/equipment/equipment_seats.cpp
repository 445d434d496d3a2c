/*
 * Seats a passenger, runs one timed use and settles it in the timer's callback.
 * EquipmentSeat::DoAction fixes the order of the steps, and the bar changes some of them through
 * TakePose, OnSeated and OnUseDone. Its loop animation outlasts the timed use and ends in EndUse.
 */
#include "train/equipment/equipment_seats.h"

#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "framework/bus/send.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {
// A patron at the bar sits and drinks by turns.
constexpr float kBarLoopWait = 10;
}  // namespace

void EquipmentSeat::Init(BuildingBase& building) {
  EquipmentBase::Init(building);
  sitTR = object().childCount() > 0 ? &object().child(0) : nullptr;
  CheckUnlock();
}

void EquipmentSeat::DoAction(NewCustomerView& guest, Done onComplete) {
  EquipmentBase::DoAction(guest, nullptr);
  KeepPosUpdate(guest);
  TakePose(guest);
  PassengerComplaintMgr::Instance().RecordFacilityUpgradeInsufficient(BelongBuilding.get(), &guest);
  // Comes after KeepPosUpdate because the bar sends the passenger's position, which has to be the
  // seat's by then.
  OnSeated(guest);
  engine::Handle<NewCustomerView> held = guest;
  engine::Handle<EquipmentSeat> self = *this;
  // With only the passenger gone, the use still completes, unpaid; with the seat gone, the
  // callback is not run.
  guest.DoEquipmentAction(
      *this,
      [self, held, onComplete = std::move(onComplete)](bool ok) {
        if (!self) return;
        if (held) {
          self->FinishTaskUse(*held);
          self->GetIncome(*held);
          self->OnUseDone(*held);
        }
        self->IsComplete = true;
        if (onComplete) onComplete(ok);
      },
      UseSeconds());
}

void EquipmentSeat::KeepPosUpdate(NewCustomerView& guest) {
  if (!sitTR) return;
  guest.transform().SetPosition(sitTR->transform().position());
  guest.transform().SetRotation(sitTR->transform().rotation());
}

// Without a line the use is given zero seconds.
float EquipmentSeat::UseSeconds() const { return Data ? Data->Duration() : 0; }

void EquipmentSeat::TakePose(NewCustomerView& guest) { guest.SetTrigger(Pose()); }

void EquipmentSeat::OnUseDone(NewCustomerView& guest) { guest.StopLoopAnim(); }

void EquipmentBar::TakePose(NewCustomerView& guest) {
  guest.SetLoopAnimTrigger("BarSit", "BarDrink", kBarLoopWait);
  if (engine::Object* cup = guest.Cup.get()) cup->SetActive(true);
}

void EquipmentBar::OnSeated(NewCustomerView& guest) {
  framework::Send::SendMsg(framework::SendType::CallBar, {guest.transform().position()});
}

// Undoes TakePose. The loop stops first, so that it does not trigger a drinking pose after Idle.
void EquipmentBar::EndUse(NewCustomerView& guest) {
  guest.StopLoopAnim();
  if (engine::Object* cup = guest.Cup.get()) cup->SetActive(false);
  guest.SetTrigger("Idle");
  EquipmentSeat::EndUse(guest);
}

}  // namespace game
