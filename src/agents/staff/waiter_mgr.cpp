/*
 * Keeps the linked waiters in step with the train and hands them the passengers who want a drink.
 * Broadcasts switch inWork, and CallAllToWork turns it and the hired count into a state for each
 * waiter. Drink calls wait in a queue until a waiter's tree takes the front one, while OnUpdate
 * drops the calls of passengers who have left. Waiters and passengers are held as handles that can
 * become null, so they are tested before use.
 */
#include "agents/staff/waiter_mgr.h"

#include <fmt/format.h>

#include <algorithm>

#include "agents/passengers/new_customer_view.h"
#include "agents/staff/waiter_view.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "train/equipment/equipment_sleep.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Payload;
using framework::Send;
using framework::SendType;

namespace {

constexpr float kStep = 0.02f;
constexpr float kTwoExtraChance = 0.7f;
constexpr int kWaiterLine = 0;

}  // namespace

void WaiterMgr::Init() { InitMsg(); }

std::array<framework::Subscription, 8> WaiterMgr::Subscriptions() {
  return {{{SendType::EnterStation, BroadcastCallBack::Of<&WaiterMgr::EnterStation>(*this)},
           {SendType::RefreshPathSuccess, BroadcastCallBack::Of<&WaiterMgr::OnRefreshPathSuccess>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&WaiterMgr::OnWorldChange_View>(*this)},
           {SendType::CarriageUnlcok, BroadcastCallBack::Of<&WaiterMgr::OnCarriageUnlcok>(*this)},
           {SendType::FinishRegister, BroadcastCallBack::Of<&WaiterMgr::OnStartWorkd>(*this)},
           {SendType::CallForCup, BroadcastCallBack::Of<&WaiterMgr::OnStartWorkd>(*this)},
           {SendType::TrackDriveOut, BroadcastCallBack::Of<&WaiterMgr::OnStartWorkd>(*this)},
           {SendType::CarriageUpgrade, BroadcastCallBack::Of<&WaiterMgr::OnCarriageUpgrade>(*this)}}};
}

void WaiterMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void WaiterMgr::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

void WaiterMgr::OnUpdate() {
  time += engine::Engine::Current().time().deltaTime();
  // With frames of 0.008 the sum reaches 0.024 on the third and the pass runs. The surplus 0.004
  // is dropped, not carried over.
  if (time < kStep) return;
  time = 0;
  DropCallsOfLeftPassengers();
  // The loop runs over a copy, so a waiter linked or removed by one of these calls cannot
  // invalidate the iteration.
  const auto waiters = useWaiterViewList;
  for (const auto& waiter : waiters) {
    if (!waiter || !waiter->IsUnlock()) continue;
    waiter->UpdateClearView();
    waiter->CheckIsReach();
  }
}

// --- the waiter line

CarriageUpgradeInfo* WaiterMgr::GetWaiterInfo() {
  // Only a line that was found is remembered; after a failed lookup the next call tries again.
  if (!info) info = FindWaiterLine();
  return info;
}

CarriageUpgradeInfo* WaiterMgr::FindWaiterLine() {
  // The last argument joins the carriage number and the line number, giving "14_0".
  return CarriageMgr::Instance().GetCarriageUpgradeInfo(framework::CarriageType::Waiter,
                                                        framework::CarriageUpgradeType::Waiter, kWaiterCarriageSID,
                                                        fmt::format("{0}_{1}", kWaiterCarriageSID, kWaiterLine));
}

int WaiterMgr::HasUnlockNum() const {
  // A const method cannot fill the cache, so without a remembered line this one looks it up each
  // time. No line counts as nobody hired.
  const CarriageUpgradeInfo* line = info ? info : FindWaiterLine();
  return line ? line->Level() : 0;
}

int WaiterMgr::PluseNeedTeaCustomer() const { return framework::RandomTool::TossCoin(kTwoExtraChance) ? 2 : 1; }

double WaiterMgr::GetCurUnlockDiamond() {
  const CarriageUpgradeInfo* line = GetWaiterInfo();
  return line ? line->GetCost() : 0;
}

// At level 2, waiters 0 and 1 are unlocked while 2 and 3 are not.
bool WaiterMgr::isUnlock(int BelongIndex) { return BelongIndex < HasUnlockNum(); }

// --- duty

void WaiterMgr::OnStartWorkd(const Payload& /*objs*/) {
  // Three broadcasts lead here. The first one after a stop calls the crew; the later ones must not
  // restart waiters already at work.
  if (inWork) return;
  inWork = true;
  CallAllToWork();
}

void WaiterMgr::CallAllToWork() {
  const int hired = HasUnlockNum();
  const auto waiters = useWaiterViewList;
  for (const auto& waiter : waiters) {
    if (!waiter) continue;
    // Hiring is tested before duty, so a waiter not yet hired stays locked even during the ride.
    if (waiter->BelongWaiterIndex >= hired)
      waiter->SetLockedState();
    else if (inWork)
      waiter->StartDefaultBeahaviout();
    else
      waiter->ToOriPos();
  }
}

void WaiterMgr::EnterStation(const Payload& /*objs*/) {
  inWork = false;
  const auto waiters = useWaiterViewList;
  for (const auto& waiter : waiters) {
    if (!waiter) continue;
    if (waiter->IsUnlock())
      waiter->ToOriPos();
    else
      waiter->SetLockedState();
  }
  // Calls left over from the ride lapse at the station, and the count of granted drinks starts
  // again from 0.
  CallForTea.clear();
  LogCustomerNeedTea = 0;
}

void WaiterMgr::OnCarriageUnlcok(const Payload& /*objs*/) {
  // Off duty there is nothing to do, because the next start of duty reads the hired count afresh.
  if (inWork) CallAllToWork();
}

void WaiterMgr::OnCarriageUpgrade(const Payload& objs) {
  const auto* line = objs.Get<CarriageUpgradeInfo*>(1);
  if (!line || line->upgradeType != framework::CarriageUpgradeType::Waiter) return;
  const int level = line->Level();
  for (const auto& waiter : useWaiterViewList) {
    // The level counts hired waiters from 1 and the index from 0, so level 3 picks waiter 2. The
    // others keep their state.
    if (waiter && waiter->BelongWaiterIndex + 1 == level) {
      waiter->SwitchState(inWork);
      return;
    }
  }
}

void WaiterMgr::OnRefreshPathSuccess(const Payload& /*objs*/) {
  for (const auto& waiter : useWaiterViewList)
    if (waiter) waiter->RefreshPath();
}

// --- linking and world change

bool WaiterMgr::CallLink(WaiterView& waiterView, bool& State) {
  const engine::Handle<WaiterView> waiter(&waiterView);
  // Handles of destroyed waiters are removed first, so they do not pile up in the list.
  std::erase_if(useWaiterViewList, [](const auto& linked) { return !linked; });
  // A second link would make OnUpdate handle the same waiter twice in a pass.
  if (std::ranges::find(useWaiterViewList, waiter) != useWaiterViewList.end()) {
    State = false;
    return false;
  }
  useWaiterViewList.push_back(waiter);
  State = inWork && isUnlock(waiterView.BelongWaiterIndex);
  return true;
}

void WaiterMgr::ClearAllViewLink() {
  info = nullptr;
  // The list is emptied before the waiters are cleared, so whatever ClearData sets off finds no
  // waiter linked and cannot disturb the loop.
  const auto waiters = std::exchange(useWaiterViewList, {});
  for (const auto& waiter : waiters)
    if (waiter) waiter->ClearData();
}

void WaiterMgr::OnWorldChange_View(const Payload& /*objs*/) {
  CallForTea.clear();
  info = nullptr;
  LogCustomerNeedTea = 0;
  // A world can appear in mid-ride, so duty follows from the train's state here and not from a
  // broadcast. It is set before the waiters wake because CallLink reads it.
  inWork = WorldMgr::Instance().moveState != WorldMgr::TrainMoveState::Arrive;
  GetWaiterInfo();
  // Waking comes before the call to work, so that waiters which link themselves on waking are in
  // the list when the states are handed out.
  WakeWaiters();
  CallAllToWork();
}

void WaiterMgr::WakeWaiters() {
  // A staff carriage taken again from the pool still has the waiters the last world change put away; waking
  // them links them again.
  NewCarriageView* staff = NewCarriageViewMgr::Instance().GetWaiterBuilding();
  if (!staff) return;
  std::vector<WaiterView*> waiters;
  staff->object().GetAllInChildren(waiters, true);
  for (WaiterView* waiter : waiters)
    if (!waiter->object().activeSelf()) waiter->object().SetActive(true);
}

// --- drink calls

void WaiterMgr::CallForCup(NewCustomerView& newCustomerView) { CallForTea.emplace_back(&newCustomerView); }

void WaiterMgr::CancelCallForCup(NewCustomerView& newCustomerView) {
  const engine::Handle<NewCustomerView> passenger(&newCustomerView);
  // Erases every entry of this passenger, since CallForCup does not check for duplicates.
  std::erase(CallForTea, passenger);
  for (const auto& waiter : useWaiterViewList)
    if (waiter && waiter->TakeTeaTo == passenger) waiter->AbandonTea();
}

namespace {

// A passenger who has gone from its bed (left the train, or was sent away) is no longer to be served.
bool HasLeft(const engine::Handle<NewCustomerView>& passenger) {
  // Covers a destroyed passenger, one hidden together with its parents or alone, and one without a
  // bed.
  return !passenger || !passenger->object().activeInHierarchy() || !passenger->sleepEquip;
}

}  // namespace

void WaiterMgr::DropCallsOfLeftPassengers() {
  std::erase_if(CallForTea, HasLeft);
  // A null handle can mean that no passenger was set or that the passenger was destroyed. The slot
  // test lets only the second case through, so a waiter without a passenger has nothing to
  // abandon.
  for (const auto& waiter : useWaiterViewList)
    if (waiter && waiter->InTeaWork && waiter->TakeTeaTo.id().slot && HasLeft(waiter->TakeTeaTo)) waiter->AbandonTea();
}

NewCustomerView* WaiterMgr::ReceiveCallForTea() {
  // Calls whose passenger was destroyed in the meantime are skipped, so null means the queue has
  // run empty.
  while (!CallForTea.empty()) {
    NewCustomerView* passenger = CallForTea.front().get();
    CallForTea.pop_front();
    if (passenger) return passenger;
  }
  return nullptr;
}

// Entries of destroyed passengers count too, so ReceiveCallForTea may still return null after this
// says true.
bool WaiterMgr::CheckHasReceiveCallForTea(const WaiterView& /*waiterView*/) const { return !CallForTea.empty(); }

bool WaiterMgr::HasAnyOneCanGiveTea(const NewCarriageView* CustomerAt, const NewCustomerView& newCustomerView,
                                    WaiterView*& waiterView) const {
  for (const auto& waiter : useWaiterViewList) {
    if (!waiter || !waiter->IsUnlock() || !waiter->InTeaWork || waiter->TakeTeaTo.get() != &newCustomerView) continue;
    // A waiter still on its way through another carriage does not count.
    if (NewCarriageViewMgr::Instance().NearestCarriageView(waiter->transform().position()) != CustomerAt) continue;
    waiterView = waiter.get();
    return true;
  }
  waiterView = nullptr;
  return false;
}

}  // namespace game
