/*
 * Starts a check-in or a chat at the desk and settles it when the passenger's timed step ends. A
 * check-in is the chat plus a talking trigger and the flag curIsRegest, which GetIncome reads to
 * tell the two apart before it takes the payment.
 */
#include "train/reception/equipment_register.h"

#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "framework/bus/send.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/equipment_base.h"
#include "train/reception/special_building_base.h"

namespace game {

void EquipmentRegister::DoAction(NewCustomerView& customer, std::function<void()> onComplete) {
  DoSmallTalk(customer, std::move(onComplete));
  customer.SetTrigger("Tellers_Talking");
  curIsRegest = true;
}

void EquipmentRegister::DoSmallTalk(NewCustomerView& customer, std::function<void()> onComplete) {
  customer.DoSpecialAction(*this, std::move(onComplete));
  PassengerComplaintMgr::Instance().RecordReceptionUpgradeInsufficient(BelongBuilding.get(), &customer);
  framework::Send::SendMsg(framework::SendType::DoRegister, {Index});
}

void EquipmentRegister::GetIncome(NewCustomerView& guest) {
  if (!Data) return;
  if (curIsRegest) {
    framework::Send::SendMsg(framework::SendType::FinishRegister);
    // Cleared at once, so that a later chat at this desk is not announced as a finished check-in.
    curIsRegest = false;
  }
  PayForUse(Data, guest);
}

}  // namespace game
