/*
 * Creates the passengers at each stop, keeps the list of those in play and parks finished agents
 * for reuse. Entering a station makes a group in batches, one a frame, held on the platform until
 * the train's arrival sets them walking; the group made by Init or a world change walks at once. A
 * passenger leaves play through NewCustomerView::ClearData, which calls RecycleCustomer here, so
 * the list can shrink during almost any call into a passenger. Loops over it therefore use a copy
 * or read its length again. The flag isInDealAtArrive on the passengers marks who still has
 * business at the stop.
 */
#include "agents/passengers/new_customer_view_mgr.h"

#include <algorithm>

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/customer_info.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/rich_man_proxy.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/core/game_flow.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/model/carriage_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::SendType;

// Gap between neighbours in the row, along negative x: the passenger with index 2 stands 3 units
// from the entry point.
constexpr float kPlatformSpacing = 1.5f;
constexpr float kIdleAfterSeconds = 1;
// Two sexes, 9 looks and 4 variants make the 72 skins. The skin name puts a fixed zero before the
// look number, so a tenth look would come out as "_010".
constexpr int kLooks = 9;
constexpr int kVariants = 4;
constexpr int kLuggages = 3;

// Turns a method into a plain function that binds it to a manager, so the table below can be
// constant and serve both registering and unregistering.
template <auto Method>
framework::BroadcastCallBack Handler(NewCustomerViewMgr& mgr) {
  return framework::BroadcastCallBack::Of<Method>(mgr);
}

struct Subscription {
  SendType message;
  framework::BroadcastCallBack (*handler)(NewCustomerViewMgr&);
};
// In the order they are registered.
constexpr Subscription kSubscriptions[] = {
    {SendType::CheatCreateCustomer, &Handler<&NewCustomerViewMgr::OnCheatCreateCustomer>},
    {SendType::RefreshPathSuccess, &Handler<&NewCustomerViewMgr::OnRefreshPathSuccess>},
    {SendType::LeaveTrainEvent, &Handler<&NewCustomerViewMgr::OnLeaveTrainEvent>},
    {SendType::TrainArrival, &Handler<&NewCustomerViewMgr::OnTrainArrival>},
    {SendType::EnterStation, &Handler<&NewCustomerViewMgr::OnEnterStation>},
    {SendType::WorldChange_View, &Handler<&NewCustomerViewMgr::OnWorldChangeView>},
};

engine::Object* EntryPoint() { return WorldMgr::Instance().railEnterTR.get(); }

engine::vec3 EntryPosition() {
  const engine::Object* entry = EntryPoint();
  return entry ? entry->transform().position() : engine::vec3(0);
}

// Every passenger in play, held by handle: a send may clear one up while the loop runs.
template <class F>
void ForEachInPlay(const std::vector<engine::Handle<NewCustomerView>>& list, F&& visit) {
  // The copy keeps the loop valid while RecycleCustomer erases from the real list. Passengers
  // added meanwhile are not visited.
  for (const auto& handle : std::vector(list))
    if (NewCustomerView* view = handle.get()) visit(*view);
}

}  // namespace

// Leaves Position unset; the callers fill it in. The upper bounds are one past the last number
// because Range excludes its end, as its use for a list index in GetRandomUsedCustomer also shows.
CustomerInfo NewCustomerViewMgr::RandomCustomerInfo() {
  CustomerInfo info;
  const bool female = framework::ToolMgr::RangeTrueOrFalse();
  const int look = framework::RandomTool::Range(1, kLooks + 1);
  const int variant = framework::RandomTool::Range(1, kVariants + 1);
  info.SkinName =
      std::string(female ? "Female" : "Male") + "_0" + std::to_string(look) + "_v" + std::to_string(variant) + "_sf";
  info.Luggage_SID = "Luggage_" + std::to_string(framework::RandomTool::Range(1, kLuggages + 1));
  return info;
}

void NewCustomerViewMgr::Init() {
  InitMsg();
  // With the game flow paused no first group is made, but the messages are registered already, so
  // a later station or world change still brings passengers.
  if (!framework::GameFlow::Instance().PauseGameFlow) CheckInitCustomer();
}

void NewCustomerViewMgr::Clear() { ClearMsg(); }

void NewCustomerViewMgr::InitMsg() {
  for (const auto& [message, handler] : kSubscriptions) framework::Send::RegisterMsg(message, handler(*this));
}

void NewCustomerViewMgr::ClearMsg() {
  // Builds the callbacks from the same table as InitMsg, so a subscription added there is also
  // removed here.
  for (const auto& [message, handler] : kSubscriptions) framework::Send::UnregisterMsg(message, handler(*this));
}

void NewCustomerViewMgr::OnUpdate() {
  // One batch of the group a frame: the station's call made the first.
  if (const uint64_t frame = engine::Engine::Current().time().frameCount(); MakingGroup() && frame != groupFrame_) {
    // Remembering the frame limits this to one batch a frame, also when OnEnterStation has already
    // made one in it.
    groupFrame_ = frame;
    MakeSomeOfTheGroup();
  }
  time += engine::Engine::Current().time().deltaTime();
  if (time < kStepSeconds) return;
  // Time beyond the step is dropped, not carried over, so a long frame leads to one check and not
  // several.
  time = 0;
  // Arrival callbacks may clear passengers up: the length is read again on every pass.
  for (size_t i = 0; i < useCustomerViewList.size(); ++i)
    if (NewCustomerView* view = useCustomerViewList[i].get()) view->CheckIsReach();
}

bool NewCustomerViewMgr::IsAllCostomDealOver() const {
  // An empty train does not count as finished; a caller waiting for this sees true only with
  // somebody in the list.
  if (useCustomerViewList.empty()) return false;
  // The flag is set for passengers put on the platform and for sleepers told to leave. It goes
  // when a bed is given or the life ends. Handles that no longer resolve do not hold up the
  // result.
  return std::ranges::none_of(
      useCustomerViewList, [](const engine::Handle<NewCustomerView>& view) { return view && view->isInDealAtArrive; });
}

void NewCustomerViewMgr::StopReception() {
  ForEachInPlay(useCustomerViewList, [](NewCustomerView& view) {
    // Passengers with a sleeping carriage stay aboard untouched; the rest are sent away.
    if (view.sleepBuilding) return;
    // The desk or queue is left before the leaving behaviour starts, so no place stays taken by
    // somebody walking out.
    view.ExitSpecialEquipment();
    view.SetForceLeaveBehavior();
    view.SetEmotionZero();
  });
  framework::Send::SendMsg(SendType::StopReception);
}

void NewCustomerViewMgr::ClearForWorldChange() {
  // Running actions are ended for the whole list before the first passenger is cleared up.
  ForEachInPlay(useCustomerViewList, [](NewCustomerView& view) { view.ForceClear(); });
  while (!useCustomerViewList.empty()) {
    const size_t before = useCustomerViewList.size();
    // ClearData removes the passenger from this list through RecycleCustomer, which is why nothing
    // is erased in this branch. A dead handle has no one to do that and is erased directly.
    if (NewCustomerView* first = useCustomerViewList.front().get())
      first->ClearData();
    else
      useCustomerViewList.erase(useCustomerViewList.begin());
    // If a pass did not shorten the list, the loop would never end; it logs an error and stops
    // instead.
    if (useCustomerViewList.size() == before) {
      engine::Engine::Current().log().Error("似乎出现死循环了");
      break;
    }
  }
  // Drops the rest of a half-made group as well, or OnUpdate would go on adding its passengers
  // after the clearing.
  groupLeft_ = 0;
  richManAfterGroup_ = false;
  SetPlatformPassengerCount(0);
}

// Called by ClearData while the record is still intact, since isRichMan reads the skin name from
// it.
void NewCustomerViewMgr::RecycleCustomer(NewCustomerView& view) {
  const engine::Handle<NewCustomerView> handle = view;
  std::erase(useCustomerViewList, handle);
  auto& parked = view.isRichMan() ? waitRichManViewList : waitCustomerViewList;
  // Parking the same agent twice would let Reuse hand it out for two passengers at once, so a
  // repeated call adds nothing.
  if (std::ranges::find(parked, handle) == parked.end()) parked.push_back(handle);
}

NewCustomerView* NewCustomerViewMgr::CurFirst() const {
  return useCustomerViewList.empty() ? nullptr : useCustomerViewList.front().get();
}

NewCustomerView* NewCustomerViewMgr::GetRichiMan() const {
  for (const auto& view : useCustomerViewList)
    if (view && view->isRichMan()) return view.get();
  return nullptr;
}

// May return null even when the list is not empty, if the picked handle no longer resolves.
NewCustomerView* NewCustomerViewMgr::GetRandomUsedCustomer() const {
  if (useCustomerViewList.empty()) return nullptr;
  const int pick = framework::RandomTool::Range(0, static_cast<int>(useCustomerViewList.size()));
  return useCustomerViewList[static_cast<size_t>(pick)].get();
}

// Goes up by one for each passenger created and back to zero for a new group or a world change.
// Recycling a passenger does not lower it.
void NewCustomerViewMgr::SetPlatformPassengerCount(int count) {
  m_platformPassengerCount = count;
  framework::Send::SendMsg(SendType::PlatformPassengerCountChanged, {count});
}

// --- the stops

void NewCustomerViewMgr::CheckInitCustomer() {
  SetPlatformPassengerCount(0);
  // This group is made whole in a single call and starts walking at once, without waiting for an
  // arrival message.
  CreatePlatformGroup(true);
}

void NewCustomerViewMgr::OnEnterStation(const framework::Payload& /*objs*/) {
  // A group still being made (two stations within a few frames, which only a test sends) is finished first.
  while (MakingGroup()) MakeSomeOfTheGroup();
  SetPlatformPassengerCount(0);
  groupMade_ = 0;
  groupLeft_ = static_cast<int>(UpgradeMgr::Instance().PreTimeCustomerNum());
  ++LogEnterStationTime;
  // The count of stops goes back to zero only when a rich man was really made. If he could not
  // come, for want of beds for example, the next station tries again.
  richManAfterGroup_ = LogEnterStationTime >= ApearRichmanPerEnterStation;
  MakeSomeOfTheGroup();
  // Marks this frame as used, so OnUpdate waits for the next one before making more.
  groupFrame_ = engine::Engine::Current().time().frameCount();
}

// Were kGroupMadePerFrame 2, a group of 5 would come as 2, 2 and 1, and a fourth call would bring
// the rich man. The entry position is read anew for each batch, so late members line up with where
// the entry point is by then.
void NewCustomerViewMgr::MakeSomeOfTheGroup() {
  const engine::vec3 entry = EntryPosition();
  int made = 0;
  for (; made < kGroupMadePerFrame && groupLeft_ > 0; ++made) {
    if (!CreateGroupMember(groupMade_++, entry, false)) {
      // When no agent can be had, the rest of the group is given up instead of being tried again
      // each frame.
      groupLeft_ = 0;
      break;
    }
    --groupLeft_;
  }
  // The rich man comes in a batch of his own, after the group.
  if (made > 0 || groupLeft_ > 0 || !richManAfterGroup_) return;
  // Cleared before the attempt, so a failure is not repeated on the following frames.
  richManAfterGroup_ = false;
  if (CreateRichMan()) LogEnterStationTime = 0;
}

void NewCustomerViewMgr::OnWorldChangeView(const framework::Payload& /*objs*/) { CheckInitCustomer(); }

void NewCustomerViewMgr::CreatePlatformGroup(bool enable) {
  const int count = static_cast<int>(UpgradeMgr::Instance().PreTimeCustomerNum());
  const engine::vec3 entry = EntryPosition();
  for (int i = 0; i < count; ++i)
    if (!CreateGroupMember(i, entry, enable)) return;
}

// The index only decides the place in the row. False means no agent was available, and nothing has
// been added or counted.
bool NewCustomerViewMgr::CreateGroupMember(int index, engine::vec3 entry, bool enable) {
  CustomerInfo info = RandomCustomerInfo();
  info.Position = entry + engine::vec3(-kPlatformSpacing * static_cast<float>(index), 0, 0);
  NewCustomerView* view = CreateCustomer();
  if (!view) return false;
  PutInPlayOnPlatform(*view, std::move(info), enable);
  return true;
}

bool NewCustomerViewMgr::CreateRichMan() {
  // Tested before an agent is taken, so a refusal leaves the parked list and the pool as they
  // were.
  if (CarriageMgr::Instance().HasBedNum() < kMinBedsForRichMan) return false;
  CustomerInfo info;
  info.SkinName = RichSkinName;
  info.Luggage_SID = "Luggage_Rich";
  info.Position = WorldMgr::Instance().GetVIPEnterPos();
  NewCustomerView* view = CreatRichMan();
  if (!view) return false;
  PutInPlayOnPlatform(*view, std::move(info), false);
  // The agent may come from an earlier visit, so its payment component is reset too.
  if (auto* pay = view->object().Get<RichManProxy>()) pay->Inwork = false;
  return true;
}

void NewCustomerViewMgr::PutInPlayOnPlatform(NewCustomerView& view, CustomerInfo info, bool enable) {
  // SetData comes first: it sets the world position and behaviour that PutOnPlatform then builds
  // on, and the passenger is complete by the time the count is broadcast.
  view.SetData(std::move(info), enable, NewCustomerInsetStart::None);
  useCustomerViewList.emplace_back(view);
  PutOnPlatform(view, enable);
  SetPlatformPassengerCount(m_platformPassengerCount + 1);
}

// Rides in with the platform; a held one stands idle a moment after it appears.
void NewCustomerViewMgr::PutOnPlatform(NewCustomerView& view, bool enable) {
  view.object().SetParent(EntryPoint());
  // Replaces the facing from SetData with that of the entry point.
  view.transform().SetLocalRotation(engine::quat(1, 0, 0, 0));
  view.isInDealAtArrive = true;
  // A held passenger must not walk off on its own; OnTrainArrival switches the mover back on.
  if (RVOAI* mover = view.AI()) mover->SetEnabled(enable);
  if (enable) return;
  engine::Handle<NewCustomerView> held = view;
  framework::DelayCallBackMgr::Instance().DelayCallBack(
      [held] {
        // The passenger may be gone when the delay ends, hence the handle.
        if (NewCustomerView* waiting = held.get()) waiting->SetAnimTrigger(CustomerAnim::Idle, true);
      },
      kIdleAfterSeconds);
}

NewCustomerView* NewCustomerViewMgr::CreateCustomer() { return Reuse(waitCustomerViewList, kCustomerTemplate); }

NewCustomerView* NewCustomerViewMgr::CreatRichMan() { return Reuse(waitRichManViewList, kRichManTemplate); }

NewCustomerView* NewCustomerViewMgr::Reuse(std::vector<engine::Handle<NewCustomerView>>& parked,
                                           std::string_view templateName) {
  // The agent parked longest is used first, and dead handles are thrown away on the way. Only when
  // none is left does the pool make a new one.
  while (!parked.empty()) {
    engine::Handle<NewCustomerView> first = parked.front();
    parked.erase(parked.begin());
    if (first) return first.get();
  }
  engine::Object* made = framework::ObjectPool::Instance().Get(kPoolPath, templateName, nullptr, true);
  NewCustomerView* view = made ? made->Get<NewCustomerView>() : nullptr;
  // Init runs for agents fresh from the pool only; reused ones had it in their first life, and
  // SetData renews the rest.
  if (view) view->Init();
  return view;
}

void NewCustomerViewMgr::OnTrainArrival(const framework::Payload& /*objs*/) {
  framework::Send::SendMsg(SendType::ShowCleaner);
  engine::Object* poolRoot = framework::ObjectPool::Instance().root();
  ForEachInPlay(useCustomerViewList, [&](NewCustomerView& view) {
    // Only those still flagged are detached from the platform and set going. Movers are enabled
    // for everyone in play, which does no harm to those already walking.
    if (view.isInDealAtArrive) {
      view.object().SetParent(poolRoot);
      view.SetBehavior(true);
    }
    if (RVOAI* mover = view.AI()) mover->SetEnabled(true);
  });
}

void NewCustomerViewMgr::OnLeaveTrainEvent(const framework::Payload& /*objs*/) {
  ForEachInPlay(useCustomerViewList, [](NewCustomerView& view) {
    // Only passengers holding a bed get off here; new arrivals without one stay in play.
    if (!view.sleepEquip) return;
    view.SetLeaveBehavior();
    view.ForceStopHeadTip();
    // Set again so that IsAllCostomDealOver waits for the leavers, until ClearData ends their
    // lives.
    view.isInDealAtArrive = true;
  });
}

void NewCustomerViewMgr::OnRefreshPathSuccess(const framework::Payload& /*objs*/) {
  ForEachInPlay(useCustomerViewList, [](NewCustomerView& view) { view.RefreshPath(); });
}

void NewCustomerViewMgr::OnCheatCreateCustomer(const framework::Payload& /*objs*/) {
  CustomerInfo info = RandomCustomerInfo();
  info.Position = EntryPosition();
  NewCustomerView* view = CreateCustomer();
  if (!view) return;
  // Starts walking at once from the entry point. It skips PutOnPlatform, so it is neither attached
  // to the platform nor flagged as having business at the stop.
  view->SetData(std::move(info), true, NewCustomerInsetStart::None);
  useCustomerViewList.emplace_back(*view);
  SetPlatformPassengerCount(m_platformPassengerCount + 1);
}

}  // namespace game
