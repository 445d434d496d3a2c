#include "agents/tasks/drink_tasks.h"

#include <algorithm>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/staff/waiter_mgr.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "framework/tools/tool_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/equipment_register.h"
#include "train/reception/special_building_base.h"
#include "train/reception/special_equipment_base.h"
#include "train/views/new_carriage_view.h"

namespace game {

using engine::bt::TaskStatus;
using framework::RandomTool;
using framework::Send;
using framework::SendType;

namespace {
// The call chance falls by a tenth for each bed beyond six, down to one half.
constexpr float kCallChanceBase = 1.6f;
constexpr float kCallChancePerBed = 0.1f;
constexpr float kCallChanceFloor = 0.5f;
constexpr engine::vec3 kDeskFacing{0, 90, 0};

float DeltaTime() { return engine::Engine::Current().time().deltaTime(); }

// The passenger no longer waits for its drink: the waiters forget the call and whoever brings it turns back.
void TakeCallBack(NewCustomerView& guest) {
  guest.InWaitingTea = false;
  WaiterMgr::Instance().CancelCallForCup(guest);
}
}  // namespace

// --- the drink

void CheckCanCallTea::OnStart() {
  auto& waiters = WaiterMgr::Instance();
  const CarriageUpgradeInfo* line = waiters.GetWaiterInfo();
  const int level = line ? line->Level() : 0;
  const int extra = RandomTool::TossCoin(kExtraCallChance) ? 2 : 1;
  const int beds = CarriageMgr::Instance().HasBedNum();
  const NewCustomerView* guest = Customer->get();
  const EquipmentSleep* bed = guest ? guest->sleepEquip.get() : nullptr;
  const float chance = std::max(kCallChanceBase - kCallChancePerBed * static_cast<float>(beds), kCallChanceFloor);
  const bool granted = level >= 1 && waiters.LogCustomerNeedTea < level + extra && RandomTool::TossCoin(chance) &&
                       bed && bed->SelfIsUpperBunk();
  taskStatus = granted ? TaskStatus::Success : TaskStatus::Failure;
  if (!granted) return;
  ++waiters.LogCustomerNeedTea;
  Send::SendMsg(SendType::CallForCup);
}

void CallForTea::OnStart() {
  life_.Renew();
  WaitingTime = 0;
  taskState = TaskStatus::Running;
  maxWaitingTime = RandomTool::Range(WaitingRange.x, WaitingRange.y);
  newCustomerView = Customer->get();
  NewCustomerView* guest = newCustomerView.get();
  equipmentSleep = guest ? guest->sleepEquip : nullptr;
  if (!guest) return;
  if (EquipmentSleep* bed = equipmentSleep.get()) bed->JustSitDown(*guest);
  WaiterMgr::Instance().CallForCup(*guest);
  guest->InWaitingTea = true;
  carriageView = NewCarriageViewMgr::Instance().NearestCarriageView(guest->transform().position());
  if (TeaBubbles* bubble = guest->teaBubbles.get()) bubble->SetWaiting(life_.Guard([this] { Poll(); }), *guest);
}

void CallForTea::Poll() {
  const NewCustomerView* guest = newCustomerView.get();
  WaiterView* waiter = nullptr;
  if (guest && WaiterMgr::Instance().HasAnyOneCanGiveTea(carriageView.get(), *guest, waiter))
    taskState = TaskStatus::Success;
}

TaskStatus CallForTea::OnUpdate() {
  NewCustomerView* guest = newCustomerView.get();
  if (!guest) return TaskStatus::Failure;
  WaitingTime += DeltaTime();
  TeaBubbles* bubble = guest->teaBubbles.get();
  if (bubble) bubble->FillUpdate(maxWaitingTime > 0 ? WaitingTime / maxWaitingTime : 1);
  // Tested before the poll's answer: a waiter arriving in the last tick is too late.
  if (WaitingTime >= maxWaitingTime) {
    PassengerComplaintMgr::Instance().RecordWaiterTeaWaitTooLong(guest);
    guest->ShowShadow(true);
    if (bubble) bubble->SetHidden();
    guest->SetEmotionZero();
    guest->FeelingChange(false);
    if (bubble) bubble->ShowNeedMoreWorker();
    TakeCallBack(*guest);
    taskState = TaskStatus::Failure;
    return TaskStatus::Failure;
  }
  if (EquipmentSleep* bed = equipmentSleep.get()) bed->KeepPosUpdate(*guest);
  return taskState;
}

void CallForTea::OnEnd() {
  NewCustomerView* guest = newCustomerView.get();
  // Served: the waiter is in the carriage and WaitingTea takes over. Any other end (the leave tree at arrival, a
  // world change) leaves a call that nobody would wait for.
  if (guest && taskState != TaskStatus::Success && guest->InWaitingTea) {
    if (TeaBubbles* bubble = guest->teaBubbles.get()) bubble->SetHidden();
    TakeCallBack(*guest);
  }
}

void WaitingTea::OnStart() {
  life_.Renew();
  taskState = TaskStatus::Running;
  newCustomerView = Customer->get();
  NewCustomerView* guest = newCustomerView.get();
  equipmentSleep = guest ? guest->sleepEquip : nullptr;
  if (!guest) return;
  if (TeaBubbles* bubble = guest->teaBubbles.get()) bubble->AcceptMission();
  EquipmentSleep* bed = equipmentSleep.get();
  if (!bed) return;
  engine::Handle<NewCustomerView> held = guest;
  bed->SetDrinkOverAction(life_.Guard([this] { taskState = TaskStatus::Success; }), [held] {
    if (held && held->teaBubbles) held->teaBubbles->SetHidden();
  });
}

TaskStatus WaitingTea::OnUpdate() {
  NewCustomerView* guest = newCustomerView.get();
  EquipmentSleep* bed = equipmentSleep.get();
  if (!guest || !bed) return TaskStatus::Failure;
  bed->KeepPosUpdate(*guest);
  return taskState;
}

void WaitingTea::OnEnd() {
  NewCustomerView* guest = newCustomerView.get();
  if (!guest) return;
  // Cut short before the drink was finished: the waiter still on the way drops the service.
  if (taskState != TaskStatus::Success) {
    if (EquipmentSleep* bed = equipmentSleep.get()) bed->SetDrinkOverAction(nullptr, nullptr);
    TakeCallBack(*guest);
  }
  guest->InWaitingTea = false;
}

// --- the chat

void SetSmallTalkData::OnStart() {
  CurEquipment.Set(nullptr);
  NewCustomerView* guest = Customer->get();
  if (!guest || guest->DisableSmallTalk() || !RandomTool::TossCoin(kChatChance)) return;
  SpecialBuildingBase* reception = NewCarriageViewMgr::Instance().GetRegisterBuilding();
  CurBuilding.Set(reception);
  SpecialEquipmentBase* desk = reception ? reception->RandomGetHasUnlockEquip() : nullptr;
  if (!desk) return;
  CurEquipment.Set(desk);
  desk->SetUse(true, *guest);
  // Known to the passenger, so that leaving before the chat (at the next station) gives the desk back.
  guest->specialEquipment = desk;
  CurPointPathNode.Set(desk->ActionPos);
}

TaskStatus SetSmallTalkData::OnUpdate() { return *CurEquipment ? TaskStatus::Success : TaskStatus::Failure; }

void DoSpecialEquipmentSmallTalk::OnStart() {
  _isComplete = false;
  life_.Renew();
  NewCustomerView* guest = Guest->get();
  auto* desk = dynamic_cast<EquipmentRegister*>(CueEquipment->get());
  if (!guest || !desk) return;
  engine::Handle<NewCustomerView> held = guest;
  framework::ToolMgr::DelayCallBack(
      [held] {
        if (held) held->SetAnimTrigger(CustomerAnim::Tellers_Talking, true);
      },
      kTalkDelaySeconds);
  guest->transform().SetLocalEulerAngles(kDeskFacing);
  engine::Handle<EquipmentRegister> heldDesk = desk;
  desk->DoSmallTalk(*guest, life_.Guard([this, heldDesk] {
    _isComplete = true;
    if (heldDesk) Send::SendMsg(SendType::RegistrationOver, {heldDesk->Index, 1});
  }));
}

TaskStatus DoSpecialEquipmentSmallTalk::OnUpdate() {
  if (!dynamic_cast<EquipmentRegister*>(CueEquipment->get())) return TaskStatus::Failure;
  return _isComplete ? TaskStatus::Success : TaskStatus::Running;
}

void DoSpecialEquipmentSmallTalk::OnEnd() {
  // The chat's own end has released the desk already, and someone from the queue may stand at it by now: only a
  // desk still held by this passenger is let go, so no one else's place is lost.
  SpecialEquipmentBase* desk = CueEquipment->get();
  NewCustomerView* guest = Guest->get();
  if (desk && guest && desk->IsUsing() && desk->isRegist(*guest)) desk->SetUse(false, *guest);
  if (guest && guest->specialEquipment.get() == desk) guest->specialEquipment = nullptr;
}

}  // namespace game
