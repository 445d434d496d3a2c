/*
 * Runs the crew from bus messages. ShowCleaner spawns the hired number in waiting state,
 * TrainArrival sets them walking, and OnUpdate steps those on duty. RecycleCleaner moves a view
 * from the duty list to the waiting list, from which CreateView takes it again. The end is tracked
 * twice: LogCreatClearNum counts down as cleaners start to leave, while an empty duty list marks
 * the whole cleaning complete. Init has to come first, since spawning needs the crew slots it
 * fills.
 */
#include "agents/staff/cleaner_mgr.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "agents/movement/rvo_ai.h"
#include "agents/staff/cleaner_view.h"
#include "engine/core/engine.h"
#include "engine/nav/navigation.h"
#include "engine/nav/seeker.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/save/local_save.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Payload;
using framework::Send;
using framework::SendType;

namespace {

constexpr int kFirstWorld = 1;
constexpr int kLastWorld = 9;
constexpr int kPricePerSquare = 2000;
// The crew waits in a row beside the platform's entry point, behind it.
constexpr float kRowStart = 10;
constexpr float kRowSpacing = 1.5f;
// The cleaners walk faster on a longer train: 5 % more a carriage beyond three.
constexpr float kSpeedPerCarriage = 0.05f;
constexpr int kBaseCarriages = 3;
constexpr float kCheatOffset = 1.5f;

float PlayClock() { return static_cast<float>(engine::Engine::Current().time().time()); }

// The reachable ground nearest a planned spot, walking from the door. A station's props (its sign, its benches)
// may stand on the planned spot, and a cleaner that appears inside one finds no path and never moves, which
// holds the train at the station for good. Without a walking graph yet the spot stays as planned.
engine::vec3 OnPlatformGround(engine::vec3 door, engine::vec3 planned) {
  const engine::Path path = engine::Engine::Current().navigation().FindPathNow(door, planned);
  if (path.failed || path.points.empty()) return planned;
  // The height stays as planned; the path only corrects x and z.
  return {path.points.back().x, planned.y, path.points.back().z};
}

}  // namespace

void CleanerMgr::Init() {
  InitHasUnlockClearNum();
  InitData();
  InitMsg();
}

void CleanerMgr::Clear() { ClearMsg(); }

std::array<framework::Subscription, 9> CleanerMgr::Subscriptions() {
  return {{{SendType::CheatCreateCleaner, BroadcastCallBack::Of<&CleanerMgr::OnCheatCreateCleaner>(*this)},
           {SendType::TrainArrival, BroadcastCallBack::Of<&CleanerMgr::OnTrainArrival_EnableClear>(*this)},
           {SendType::EnterStation, BroadcastCallBack::Of<&CleanerMgr::EnterStation>(*this)},
           {SendType::RefreshPathSuccess, BroadcastCallBack::Of<&CleanerMgr::OnRefreshPathSuccess>(*this)},
           {SendType::ShowCleaner, BroadcastCallBack::Of<&CleanerMgr::OnShowCleaner>(*this)},
           {SendType::MoveOutCleaner, BroadcastCallBack::Of<&CleanerMgr::OnMoveOutCleaner>(*this)},
           {SendType::ClearOneRubbish, BroadcastCallBack::Of<&CleanerMgr::OnClearOneRubbish>(*this)},
           {SendType::WorldChange_Info, BroadcastCallBack::Of<&CleanerMgr::OnWorldChange_Info>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&CleanerMgr::OnWorldChange_View>(*this)}}};
}

void CleanerMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void CleanerMgr::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

// At most one step runs per frame, and the timer restarts from zero, so the countdowns in the
// views measure steps rather than exact seconds.
void CleanerMgr::OnUpdate() {
  time += engine::Engine::Current().time().deltaTime();
  if (time < ClearUpdateGap) return;
  time = 0;
  // A step never recycles (that happens in tree ticks), but a copy keeps the walk safe all the same.
  const auto working = useCleanerViewList;
  for (const auto& cleaner : working) {
    if (!cleaner) continue;
    cleaner->UpdateClearView();
    cleaner->CheckIsReach();
  }
}

// --- count, price, purchase

void CleanerMgr::SetHasUnlockClearNum(int count) {
  _HasUnlockClearNum = count;
  const int world = WorldMgr::Instance().CurWorldIndex;
  Send::SendMsg(SendType::UploadClearnerNum, {count, world});
  framework::LocalSave::SetInt(GetHasUnlockClearNum_SAVE_KEY(world), count);
}

// The first world uses the key without a suffix, the others a numbered one: world 3 gives
// HasUnlockClearNum_SAVE_KEY_W3. Changing either form would lose the counts players have already
// saved.
std::string CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(int worldIndex) {
  if (worldIndex == kFirstWorld) return std::string(HasUnlockClearNum_SAVE_KEY);
  return fmt::format(fmt::runtime(HasUnlockClearNum_SAVE_KEY_Plus), worldIndex);
}

void CleanerMgr::InitHasUnlockClearNum() {
  const int world = WorldMgr::Instance().CurWorldIndex;
  const int saved = framework::LocalSave::GetInt(GetHasUnlockClearNum_SAVE_KEY(world), DefaultLV);
  // A saved 0 becomes 1 and a saved 7 becomes 4.
  const int count = std::clamp(saved, DefaultLV, MAX_COUNT);
  if (count != saved) {
    engine::Engine::Current().log().Warning("saved cleaner count {} of world {} is outside 1 to {}: {} are hired",
                                            saved, world, MAX_COUNT, count);
    // Has to come before SetHasUnlockClearNum, which writes the corrected count over the saved
    // one.
    framework::LocalSave::KeepDamaged();
  }
  SetHasUnlockClearNum(count);
}

// The price follows the square of the present count: 2000 for the second cleaner, 8000 for the
// third and 18000 for the fourth.
int CleanerMgr::GetCost() const {
  const float n = static_cast<float>(_HasUnlockClearNum);
  return static_cast<int>(n * n) * kPricePerSquare;
}

bool CleanerMgr::HasAnyCanUpgrade() const { return NoReachMax() && CurrencyMgr::Instance().GetCoin() >= GetCost(); }

bool CleanerMgr::TryUpgrade() {
  if (!NoReachMax()) return false;
  // Read before the count goes up, since the price depends on it.
  const int cost = GetCost();
  auto& wallet = CurrencyMgr::Instance();
  if (wallet.GetCoin() < cost) return false;
  wallet.MinusCoin(cost);
  SetHasUnlockClearNum(_HasUnlockClearNum + 1);
  Send::SendMsg(SendType::CleanerNumUp);
  return true;
}

// The first call updates the count in memory, the save and the analytics for the loaded world; the
// loop then writes the saved count of every world from 1 to 9.
void CleanerMgr::Reset() {
  SetHasUnlockClearNum(DefaultLV);
  for (int world = kFirstWorld; world <= kLastWorld; ++world)
    framework::LocalSave::SetInt(GetHasUnlockClearNum_SAVE_KEY(world), DefaultLV);
}

void CleanerMgr::CheatAllUnlock() { SetHasUnlockClearNum(MAX_COUNT); }

// --- one cleaning

void CleanerMgr::InitData() {
  cleanerInfoList.assign(MAX_COUNT, CleanerInfo{});
  cleanerInfoDic.clear();
  // The map holds copies. Spawning writes its positions into the map, so the list entries keep
  // their zero position.
  for (int i = 0; i < MAX_COUNT; ++i) cleanerInfoDic[i] = cleanerInfoList[static_cast<size_t>(i)];
}

void CleanerMgr::OnShowCleaner(const Payload& /*objs*/) {
  // ClearAllGabagr counts this down as cleaners start to leave, so it is set to the crew size
  // before anyone can walk.
  LogCreatClearNum = _HasUnlockClearNum;
  for (int i = 0; i < _HasUnlockClearNum; ++i) CreateWaitCleaner(i, false);
  inWork = true;
  cleanerWorkStartTime = PlayClock();
  hasCleanerWorkStartTime = true;
  Send::SendMsg(SendType::ClearStart);
  LogAllGarbageNum = ClearNum = 0;
}

void CleanerMgr::CreateWaitCleaner(int index, bool enable) {
  auto slot = cleanerInfoDic.find(index);
  engine::Object* entry = WorldMgr::Instance().railEnterTR.get();
  if (slot == cleanerInfoDic.end() || !entry) return;
  const engine::vec3 door = entry->transform().position();
  engine::vec3 position = door;
  // Slot 0 is planned 10 units from the door toward lower x, slot 3 at 14.5.
  position.x -= kRowStart + kRowSpacing * static_cast<float>(index);
  // The ground is searched at the spot with the spawn offset included, then the offset is taken
  // off again, so Position is stored without it.
  slot->second.Position = OnPlatformGround(door, position + CleanerView::kSpawnOffset) - CleanerView::kSpawnOffset;
  CleanerView* cleaner = CreateView(slot->second, enable);
  if (!cleaner) return;
  cleaner->object().SetParent(entry, true);
  cleaner->transform().SetLocalEulerAngles(engine::vec3(0));
  cleaner->isWaitArrive = true;
}

// Reuses a waiting cleaner if there is one and otherwise takes one from the pool. Only a new one
// gets Init, while SetData runs for both. The view then joins the duty list, which keeps the
// cleaning from counting as complete. Returns null if the template gives no CleanerView.
CleanerView* CleanerMgr::CreateView(const CleanerInfo& cleanerInfo, bool enable) {
  CleanerView* cleaner = nullptr;
  // A waiting cleaner may have been destroyed meanwhile; its empty handle is dropped and the next
  // one is tried.
  while (!cleaner && !waitCleanerViewList.empty()) {
    cleaner = waitCleanerViewList.front().get();
    waitCleanerViewList.erase(waitCleanerViewList.begin());
  }
  if (!cleaner) {
    engine::Object* made = framework::ObjectPool::Instance().Get("Worker", "Cleaner", nullptr, false);
    cleaner = made ? made->Get<CleanerView>() : nullptr;
    if (!cleaner) {
      engine::Engine::Current().log().Error("the cleaner template has no CleanerView");
      return nullptr;
    }
    cleaner->Init();
  }
  cleaner->SetData(cleanerInfo, enable);
  useCleanerViewList.emplace_back(cleaner);
  return cleaner;
}

void CleanerMgr::OnTrainArrival_EnableClear(const Payload& /*objs*/) {
  // Five carriages give 1.1 times the default speed, three give exactly the default.
  const float extra = static_cast<float>(CarriageMgr::Instance().MaxTruckNum() - kBaseCarriages);
  const float speed = AIComponent::DefaultMoveSpeed * (1 + kSpeedPerCarriage * extra);
  for (const auto& cleaner : useCleanerViewList) {
    // Cleaners already at work are passed over, so a repeated arrival message does not restart
    // them or reset their speed.
    if (!cleaner || !cleaner->isWaitArrive) continue;
    cleaner->isWaitArrive = false;
    cleaner->object().SetParent(framework::ObjectPool::Instance().root(), true);
    cleaner->SetBehavior(true);
    // Set as it is: a boost running now does not count until the next speed change re-applies it.
    cleaner->MoveSpeed = speed;
    if (RVOAI* mover = cleaner->AI()) mover->Speed = speed;
  }
}

void CleanerMgr::EnterStation(const Payload& /*objs*/) {
  LogAllGarbageNum = ClearNum = 0;
  hasCleanerWorkStartTime = false;
}

void CleanerMgr::OnRefreshPathSuccess(const Payload& /*objs*/) {
  for (const auto& cleaner : useCleanerViewList)
    if (cleaner) cleaner->RefreshPath();
}

void CleanerMgr::OnMoveOutCleaner(const Payload& /*objs*/) {}

void CleanerMgr::OnClearOneRubbish(const Payload& /*objs*/) {
  // The total is taken once, at the first piece removed. With five pieces on the train, four still
  // lie there now, so the total is 5 and the progress becomes 0.2. Rubbish dropped later does not
  // raise the total.
  if (LogAllGarbageNum == 0) {
    int lying = 0;
    for (const auto& view : NewCarriageViewMgr::Instance().CarriageViewList())
      if (view) lying += view->RubbishNum();
    LogAllGarbageNum = lying + 1;  // the piece just removed is no longer counted among them
  }
  ++ClearNum;
}

float CleanerMgr::GetClearProcess() const {
  if (LogAllGarbageNum == 0) return 0;
  return static_cast<float>(ClearNum) / static_cast<float>(LogAllGarbageNum);
}

// Called once for each cleaner that starts to leave; a second call for the same cleaner would end
// the cleaning too early.
void CleanerMgr::ClearAllGabagr() {
  --LogCreatClearNum;
  if (LogCreatClearNum == 0) ClearOver();
}

void CleanerMgr::ClearOver() {
  // The duration has to be judged before the counters are reset below, because the limit depends
  // on them. Without a recorded start there is nothing to judge.
  if (hasCleanerWorkStartTime)
    PassengerComplaintMgr::Instance().RecordCleanerWorkDuration(PlayClock() - cleanerWorkStartTime,
                                                                GetReasonableCleanDurationSeconds());
  hasCleanerWorkStartTime = false;
  inWork = false;
  LogAllGarbageNum = ClearNum = 0;
  Send::SendMsg(SendType::CleanerOverEvent);
  NewCarriageViewMgr::Instance().HiddenClearUI();
}

float CleanerMgr::GetReasonableCleanDurationSeconds() const {
  // With no rubbish counted, the limit is the largest float, which no cleaning time exceeds.
  if (std::max(LogAllGarbageNum, ClearNum) < 1) return std::numeric_limits<float>::max();
  const auto views = static_cast<float>(NewCarriageViewMgr::Instance().CarriageViewList().size());
  // Four carriages give (4 * 15 + 20) * 1 * 0.5, a limit of 40 seconds.
  return (views * REASONABLE_SECONDS_PER_CARRIAGE + BASE_REASONABLE_CLEAN_SECONDS) * CLEAN_TOO_LONG_RATE *
         CLEAN_COMPLAINT_TOLERANCE_SCALE;
}

// May be called twice for the same cleaner: ClearData runs only when the view was still on duty,
// and it enters the waiting list only once.
void CleanerMgr::RecycleCleaner(CleanerView& cleanerView) {
  const engine::Handle<CleanerView> cleaner(&cleanerView);
  if (std::erase(useCleanerViewList, cleaner) > 0) cleanerView.ClearData();
  if (std::ranges::find(waitCleanerViewList, cleaner) == waitCleanerViewList.end())
    waitCleanerViewList.push_back(cleaner);
  CheckClearOver();
}

void CleanerMgr::CheckClearOver() {
  if (!IsAllCleanrRecycle()) return;
  WorldMgr::Instance().cleanerState = WorldMgr::TrainCleanerState::Complete;
  for (const auto& view : NewCarriageViewMgr::Instance().CarriageViewList())
    if (view) view->ClearCleaner();
}

// --- world change

void CleanerMgr::OnWorldChange_Info(const Payload& /*objs*/) {
  ClearAll();
  InitHasUnlockClearNum();
  InitData();
}

void CleanerMgr::ClearAll() {
  time = 0;
  LogCreatClearNum = LogAllGarbageNum = ClearNum = 0;
  inWork = false;
  hasCleanerWorkStartTime = false;
  cleanerInfoList.clear();
  cleanerInfoDic.clear();
  // Handles of destroyed cleaners go first, since the loop below dereferences the front one.
  std::erase_if(useCleanerViewList, [](const auto& cleaner) { return !cleaner; });
  while (!useCleanerViewList.empty()) {
    const size_t before = useCleanerViewList.size();
    RecycleCleaner(*useCleanerViewList.front());
    // Each pass must shorten the list, or the loop would never end; the check breaks out if a
    // recycle removed nothing.
    if (useCleanerViewList.size() == before) {
      engine::Engine::Current().log().Error("似乎出现死循环了");
      break;
    }
  }
}

// When the world is shown in the middle of a cleaning, the crew is spawned and set walking at
// once, without waiting for an arrival message. Spawning has to come first, as the second call
// releases only cleaners that are already waiting.
void CleanerMgr::OnWorldChange_View(const Payload& objs) {
  if (WorldMgr::Instance().cleanerState != WorldMgr::TrainCleanerState::Doing) return;
  OnShowCleaner(objs);
  OnTrainArrival_EnableClear(objs);
}

void CleanerMgr::OnCheatCreateCleaner(const Payload& /*objs*/) {
  engine::Object* entry = WorldMgr::Instance().railEnterTR.get();
  auto slot = cleanerInfoDic.find(0);
  if (!entry || slot == cleanerInfoDic.end()) return;
  // Borrows slot 0 and overwrites its position; the next regular spawn plans that slot anew.
  slot->second.Position = entry->transform().position() - engine::vec3(kCheatOffset, 0, 0);
  // This cleaner is enabled at once and not left waiting, so the arrival handler passes it over.
  if (CleanerView* cleaner = CreateView(slot->second, true)) cleaner->isWaitArrive = false;
}

}  // namespace game
