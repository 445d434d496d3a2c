/*
 * Runs the loaded world: the cycle of standing, riding and entering a station, the building and
 * switching of worlds, and the rescans of the walking graph. Update picks each frame's work by
 * moveState. DriveOut starts a ride, UpdateTrainMove counts it up to EnterStation, and the
 * platform's TrainArrival message leads through OnTrainArrival back to standing. The departure
 * test and the ride clock share curCutDownTime, so it is cleared at departure and at arrival.
 * Graph requests go through TryScanPath, which allows one pass at a time.
 */
#include "train/world/world_mgr.h"

#include <cmath>

#include <fmt/format.h>

#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/waiter_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/random/bounds_tool.h"
#include "framework/save/local_save.h"
#include "framework/sound/sound_mgr.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/window/black_focus_window.h"
#include "framework/window/window_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/guide/guide_chain_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/reward_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/reception/special_building_base.h"
#include "train/scenery/follow_train_view.h"
#include "train/scenery/world_decorate.h"
#include "train/track/train_line_mgr.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/path_graph.h"
#include "train/world/rail_view.h"
#include "train/world/world_save_key.h"
#include "train/world/world_switch_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Payload;
using framework::Send;
using framework::SendType;
using framework::SoundType;

namespace {

engine::Log& Log() { return engine::Engine::Current().log(); }

constexpr std::string_view kEnvFolder = "Env";
constexpr std::string_view kOtherFolder = "Other";
constexpr std::string_view kGraphHolder = "A_Start";
constexpr std::string_view kUnlockPanel = "UnlockUI";
constexpr std::string_view kMapWindow = "MapWindow";

// The scrolling reaches full speed this far from the platform.
constexpr float kFullSpeedDistance = 40;
// A carriage is worth 5 ride-seconds, a bed 6, and every ride 10 more.
constexpr int kSecondsPerCarriage = 5;
constexpr int kSecondsPerBed = 6;
constexpr int kSecondsPerRide = 10;
// Lane changes come every 20 ride-seconds, offset by the carriages and 5.
constexpr float kLaneChangePeriod = 20;
constexpr float kLaneChangeOffset = 5;
// The VIP steps aboard a little behind the platform's entry point.
constexpr float kVipEnterBehind = 2;

constexpr float kSoundVolume = 0.7f;
constexpr float kSoundFadeIn = 1;
constexpr float kDriveSoundLength = 3;
constexpr float kDriveFadeOut = 2;
constexpr float kWhistleFadeOut = 0.5f;

// The spotlight closes on the middle of the screen.
constexpr engine::vec2 kSwitchFocus{0.5f, 0.5f};
constexpr float kSwitchSpeed = 1.5f;
// Rescans wait this long after start-up and a world switch, for the new scene to settle.
constexpr float kScanDelay = 0.1f;
// The platform area, rebuilt with the first scan of a run.
constexpr engine::vec3 kPlatformAreaCenter{-13.7f, 0, -11.5f};
constexpr engine::vec3 kPlatformAreaSize{20, 10, 50};
// A carriage's box is widened by this, so the graph joins it to its neighbours and the platform.
constexpr engine::vec3 kRescanMargin{5, 0, 5};

// The VIP offer holds the reception open: the player is still deciding whether to take the guest aboard.
bool VipOfferOpen() {
  // The window has other reward types too, so being open is not enough: the offer must also be a
  // RichMan.
  if (!framework::WindowMgr::Instance().IsOpen("ADRewardWindow")) return false;
  const auto* offer = ADRewardWindow::Instance();
  return offer && offer->rewardItemType == RewardItemType::RichMan;
}

}  // namespace

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
WorldMgr::WorldMgr() = default;
WorldMgr::~WorldMgr() = default;

// --- start-up

void WorldMgr::Init() {
  auto& pool = framework::ObjectPool::Instance();
  if (engine::Object* holder = pool.Get(kEnvFolder, kGraphHolder, nullptr, false))
    if (auto* graph = holder->Get<PathGraph>()) {
      path = graph;
      graph->Scan();
    }
  if (engine::Object* panel = pool.Get(kOtherFolder, kUnlockPanel, nullptr, false))
    unlockUICTR = std::make_unique<UnlockUICTR>(*panel);
  LoadCurWorldIndex();
  // The index must be loaded before this call, which builds the scene from it, and InitMsg follows
  // so that the handlers start to listen with the scene in place.
  ChangeWorld(CurWorldIndex, true);
  InitMsg();
  framework::ToolMgr::DelayCallBack([this] { TryScanPath(); }, kScanDelay);
}

void WorldMgr::DelayInit() {
  if (unlockUICTR) unlockUICTR->Refresh();
}

std::array<framework::Subscription, 6> WorldMgr::Subscriptions() {
  return {{{SendType::ClearStart, BroadcastCallBack::Of<&WorldMgr::OnShowCleaner>(*this)},
           {SendType::TrainArrival, BroadcastCallBack::Of<&WorldMgr::OnTrainArrival>(*this)},
           {SendType::RefreshPath, BroadcastCallBack::Of<&WorldMgr::OnRefreshPath>(*this)},
           {SendType::CheatEnterStation, BroadcastCallBack::Of<&WorldMgr::OnCheatEnterStation>(*this)},
           {SendType::TrainRotate, BroadcastCallBack::Of<&WorldMgr::OnTruckRotate>(*this)},
           {SendType::CleanerOverEvent, BroadcastCallBack::Of<&WorldMgr::ONStartEntoTrain>(*this)}}};
}

void WorldMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void WorldMgr::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

void WorldMgr::LoadCurWorldIndex() {
  const int saved = framework::LocalSave::GetInt(CurIndex_SAVE_KEY, kFirstWorld);
  if (IsKnownWorld(saved)) {
    CurWorldIndex = saved;
    return;
  }
  Log().Warning("saved world {} is not a world; loading world {}", saved, kFirstWorld);
  // Called before ChangeWorld writes the replacement index over the bad one.
  framework::LocalSave::KeepDamaged();
  CurWorldIndex = kFirstWorld;
}

int WorldMgr::ModelIndex() const {
  // World 7 gives 7 % 3 = 1. World 9 gives 0, which stands for the last model, 3.
  const int model = CurWorldIndex % WorldCycleNum;
  return model == 0 ? WorldCycleNum : model;
}

// --- the ride cycle

void WorldMgr::Update() {
  if (unlockUICTR) unlockUICTR->UpdatePos();
  switch (moveState) {
    case TrainMoveState::Arrive:
      // Departure is tested before reception: when DriveOut runs it clears InReception, so the
      // reception step of the same frame does nothing.
      UpdateArrive();
      InReceptionUpdate();
      break;
    case TrainMoveState::Move:
      UpdateTrainMove();
      UpdateRail();
      break;
    case TrainMoveState::EnterStation:
      // The ride clock rests in this state. The platform's arrival message, sent from inside this
      // call, ends it.
      UpdateRail();
      break;
  }
}

void WorldMgr::UpdateArrive() {
  // While the cleaners work, no time is counted either, so the half-second wait goes on from where
  // it stopped.
  if (cleanerState != TrainCleanerState::Complete) return;
  curCutDownTime += engine::Engine::Current().time().deltaTime();
  if (curCutDownTime < CheckCanTrainDriveTimeGap) return;
  curCutDownTime = 0;
  if (CanDriveOut()) DriveOut();
}

bool WorldMgr::CanDriveOut() const {
  if (!CleanerMgr::Instance().IsAllCleanrRecycle()) return false;
  auto& customers = NewCustomerViewMgr::Instance();
  // With nobody in play nobody can be dealt with: the stop ends once reception has closed.
  return customers.IsAllCostomDealOver() || (receptionClosed_ && customers.useCustomerViewList.empty());
}

void WorldMgr::DriveOut() {
  // The state and counters change before TrackDriveOut is sent, so its handlers see a ride that
  // has already begun.
  SetMoveState(TrainMoveState::Move);
  trainMoveTime = 0;
  curCutDownTime = 0;
  InReception = false;
  receptionClosed_ = false;
  Send::SendMsg(SendType::TrackDriveOut);
  auto& sound = framework::SoundMgr::Instance();
  sound.PlaySoundLoop(SoundType::Drive, kSoundVolume, kSoundFadeIn);
  // A routine of the shared runner, so a world change in the meantime does not leave the engine running.
  framework::ToolMgr::DelayCallBack([] { framework::SoundMgr::Instance().StopSound(SoundType::Drive, kDriveFadeOut); },
                                    kDriveSoundLength);
  // Worked out once at departure: a carriage or bed added during the ride does not lengthen it. A
  // length set earlier is replaced here; SetTrainArrivalTime can still change it during the ride.
  trainArrivalTime = GetTrainArrivalTime();
  Log().Info("See:本次航线时间：{0}", trainArrivalTime);
}

void WorldMgr::InReceptionUpdate() {
  if (!InReception) return;
  // An open VIP offer or a forced guide pauses the reception clock without resetting it, so the
  // remaining time is kept.
  if (VipOfferOpen()) return;
  if (GuideChainMgr::Instance().InForceGuide()) return;
  ReceptionTimer += engine::Engine::Current().time().deltaTime();
  if (ReceptionTimer <= MaxInReceptionTime) return;
  Log().Warning("ReceptionTimer:{0};MaxInReceptionTime:{1};StopReception", ReceptionTimer, MaxInReceptionTime);
  InReception = false;
  // Lets CanDriveOut accept an empty customer list. Before this point an empty list may only mean
  // that nobody has come yet.
  receptionClosed_ = true;
  NewCustomerViewMgr::Instance().StopReception();
}

void WorldMgr::UpdateTrainMove() {
  // The boost speeds up the clock, not the count: with a multiplier of 2 a ride-second passes
  // every half real second.
  curCutDownTime += engine::Engine::Current().time().deltaTime() * RewardMgr::Instance().GetSpeedMul();
  if (curCutDownTime < 1) return;
  // One frame gives at most one tick, and the next second starts from 0. trainMoveTime grows by
  // exactly 1, which is what allows the lane-change test below to compare a remainder with 0.
  curCutDownTime = 0;
  SetTrainMoveTime(trainMoveTime + 1);
  // Four carriages and no beds make a ride of 30 s with changes at 4 + 5 = 9 s and at 29 s. From
  // 16 carriages on, a change also falls 20 s before this first turn, because a difference of -20
  // leaves a remainder of 0 too.
  const float sinceFirstTurn =
      trainMoveTime - (static_cast<float>(CarriageMgr::Instance().MaxTruckNum()) + kLaneChangeOffset);
  if (std::fmod(sinceFirstTurn, kLaneChangePeriod) == 0) {
    TrainLineMgr::Instance().ChangeMoveHelp();
    Log().Info("转向：{0}", trainMoveTime);
  }
  // Not an equality test, because SetTrainArrivalTime may set a length below the time already
  // ridden.
  if (trainMoveTime >= trainArrivalTime) EnterStation(false);
}

void WorldMgr::UpdateRail() {
  // GetSpeed depends on the platform's position. The platform moves last, so the answer stays the
  // same while the rails and the scenery update.
  RailViewList.Update();
  if (worldDecorate) worldDecorate->Update();
  if (railPlatform) railPlatform->Update();
}

float WorldMgr::GetSpeed() const {
  // At z = 10 or -10 the factor is 10 / 40 = 0.25 and the speed 5 + 15 * 0.25 = 8.75; from 40
  // units on it stays at 20. A hidden platform keeps its last z, far behind the train, so the ride
  // goes on at full speed. With no platform z counts as 0 and the speed is 5.
  const float z = railPlatform ? railPlatform->pos.z : 0;
  return miniSpeed + (maxSpeed - miniSpeed) * std::min(std::abs(z) / kFullSpeedDistance, 1.0f);
}

float WorldMgr::GetTrainArrivalTime() const {
  const auto& carriages = CarriageMgr::Instance();
  const int beds = carriages.HasBedNum();
  Log().Info("See:当时有床：{0}", beds);
  // Four carriages with three beds give 20 + 18 + 10 = 48 ride-seconds.
  return static_cast<float>(carriages.MaxTruckNum() * kSecondsPerCarriage + beds * kSecondsPerBed + kSecondsPerRide);
}

float WorldMgr::ExpectedTrainArrivalTime() const { return GetTrainArrivalTime(); }

void WorldMgr::EnterStation(bool isInit) {
  SetMoveState(TrainMoveState::EnterStation);
  // Loops until OnTrainArrival stops it, or RecycleOriWorld when the world is switched first.
  framework::SoundMgr::Instance().PlaySoundLoop(SoundType::Whistle, kSoundVolume, kSoundFadeIn);
  trainMoveTime = 0;
  // Placed before the message below, so its handlers find the platform at the start of its
  // approach.
  if (railPlatform) railPlatform->SetData(isInit);
  Send::SendMsg(SendType::EnterStation);
}

engine::vec3 WorldMgr::GetVIPEnterPos() const {
  // Without an entry point the origin stands in for it, which gives (0, 0, -2).
  const engine::vec3 entry = railEnterTR ? railEnterTR->transform().position() : engine::vec3{0};
  return entry + engine::vec3{0, 0, -kVipEnterBehind};
}

void WorldMgr::CreateNewRail() {
  const SingleRailView* last = RailViewList.Last();
  // Lengths get smaller toward the front: a newest piece now at 5 puts the new one at 0. An empty
  // list starts again at 0.
  const float distance = last ? last->CurAtLength - RailGap : 0;
  RailViewList.GetOne().SetData(distance);
}

void WorldMgr::SetMoveState(TrainMoveState state) {
  moveState = state;
  // Saved as the enumerator's number, Arrive 0, Move 1 and EnterStation 2, so reordering the enum
  // would change the meaning of numbers already saved.
  framework::LocalSave::SetInt(TRAIN_STATE, static_cast<int>(state));
}

void WorldMgr::SetCleanerState(TrainCleanerState state) {
  cleanerState = state;
  framework::LocalSave::SetInt(CLEARNER_STATE, static_cast<int>(state));
}

void WorldMgr::SetTrainMoveTime(float seconds) {
  trainMoveTime = seconds;
  framework::LocalSave::SetFloat(TRAIN_MOVE_TIME, seconds);
}

void WorldMgr::OnTrainArrival(const Payload&) {
  // A station entry forced by the cheat can leave part of a ride-second here, which must not count
  // toward the departure test.
  curCutDownTime = 0;
  SetMoveState(TrainMoveState::Arrive);
  // The platform's ground rides in with it: a carriage's box rebuilt while it was away (a purchase or a lane
  // change on the ride) left a hole beside the train, where the queue stands.
  if (path) path->UpdateGraphs({kPlatformAreaCenter, kPlatformAreaSize / 2.0f});
  framework::SoundMgr::Instance().StopSound(SoundType::Whistle, kWhistleFadeOut);
}

void WorldMgr::OnShowCleaner(const Payload&) { SetCleanerState(TrainCleanerState::Doing); }

void WorldMgr::ONStartEntoTrain(const Payload&) {
  // Complete lets UpdateArrive test for departure again. The reception timer restarts with it, so
  // time from an earlier stop does not shorten this one.
  SetCleanerState(TrainCleanerState::Complete);
  InReception = true;
  ReceptionTimer = 0;
}

void WorldMgr::OnCheatEnterStation(const Payload&) { EnterStation(false); }

// --- worlds

void WorldMgr::ChangeWorld(int world, bool) {
  // Set first, because ModelIndex reads it here and in InitRail: world 5 loads the scene "World2".
  CurWorldIndex = world;
  framework::LocalSave::SetInt(CurIndex_SAVE_KEY, world);
  worldGO = framework::ObjectPool::Instance().Get(kEnvFolder, fmt::format("World{0}", ModelIndex()), nullptr, false);
  // Must exist before InitRail, which uses it without a null test.
  worldDecorate = std::make_unique<WorldDecorate>();
  // Written directly and not through the setters, so building a world leaves the saved train,
  // cleaner and ride-time keys as they were.
  moveState = TrainMoveState::Arrive;
  cleanerState = TrainCleanerState::Complete;
  trainMoveTime = 0;
  curCutDownTime = 0;
  InReception = true;
  ReceptionTimer = 0;
  receptionClosed_ = false;
  InitRail();
}

void WorldMgr::InitRail() {
  // A platform already in place is kept. RecycleOriWorld empties the pointer on a switch, which is
  // what makes the new world fetch the platform of its own model.
  if (!railPlatform) {
    const std::string name = fmt::format("Rail_PlatformW{0}", ModelIndex());
    if (engine::Object* platform = framework::ObjectPool::Instance().Get(kEnvFolder, name, nullptr, false)) {
      railPlatform = std::make_unique<RailView>(*platform, true);
      railEnterTR = platform->Find(RailView::kEnterPointName);
      // Starts at the train with its arrival counted as sent, so a freshly built world does not
      // announce one.
      railPlatform->SetData(true);
    }
  }
  const int pieces = ModelIndex() == 2 ? World2RailNum : RailNum;
  // Laid from the far end down to 0, so that the piece at 0 is the newest, the one CreateNewRail
  // measures from. With 80 pieces the distances run 395, 390 and so on to 0.
  for (int i = pieces - 1; i >= 0; --i) RailViewList.GetOne().SetData(static_cast<float>(i) * RailGap);
  if (railPlatform && railPlatform->ItemGO) railPlatform->ItemGO->transform().SetPosition(engine::vec3{0});
  worldDecorate->initTree();
  worldDecorate->initStore();
}

void WorldMgr::ChangeToWorld(int world) { ChangeToWorld(world, nullptr); }

void WorldMgr::ChangeToWorld(int world, std::function<void()> afterCustomerClear) {
  framework::DelayCallBackMgr::Instance().SetOff_CheckNum();
  // Holds its values by copy or move, because the cover may run it after this function has
  // returned.
  auto switchOver = [this, world, afterCustomerClear = std::move(afterCustomerClear)] {
    if (auto& windows = framework::WindowMgr::Instance(); windows.IsOpen(kMapWindow)) windows.CloseWindow(kMapWindow);
    NewCustomerViewMgr::Instance().ClearForWorldChange();
    // Runs between the clearing of the customers and the unlocking of the new world. Resets done
    // here therefore cannot undo that unlock, and no customer of the old world is left to meet the
    // reset data.
    if (afterCustomerClear) afterCustomerClear();
    RecycleOriWorld();
    auto& carriages = CarriageMgr::Instance();
    // Asked before UnlockWorld, which changes the answer.
    const bool wasLocked = !carriages.IsWorldUnlock(world);
    carriages.UnlockWorld(world);
    TrainLineMgr::Instance().SetCurLine(0);
    ChangeWorld(world, wasLocked);
    // Both messages follow ChangeWorld, so their handlers find the new index and the new scene in
    // place.
    Send::SendMsg(SendType::WorldChange_Info, {world});
    Send::SendMsg(SendType::WorldChange_View, {world});
    framework::ToolMgr::DelayCallBack([this] { TryScanPath(); }, kScanDelay);
    if (unlockUICTR) unlockUICTR->Refresh();
  };
  if (auto* cover = framework::BlackFocusWindow::Instance()) {
    cover->OpenBlack(std::move(switchOver), kSwitchFocus, true, kSwitchSpeed);
  } else {
    // Without the cover (a world with no screens) the switch happens at once.
    switchOver();
  }
}

void WorldMgr::UnlockWorld(int world) {
  CarriageMgr::Instance().UnlockWorld(world);
  Send::SendMsg(SendType::WorldUnlock, {world});
}

void WorldMgr::ResetWorld() {
  // The resets are handed over as the step after the customer clearing and do not run right away;
  // world 1 is then unlocked and built on the reset state.
  ChangeToWorld(kFirstWorld, [] {
    CarriageMgr::Instance().Reset();
    CleanerMgr::Instance().Reset();
    UpgradeMgr::Instance().Reset();
    MissionMgr::Instance().Reset();
    CurrencyMgr::Instance().Reset();
    PassengerComplaintMgr::Instance().Reset();
    WorldSwitchMgr::Instance().Reset();
  });
}

void WorldMgr::RecycleOriWorld() {
  // A switch made while entering a station never hears the arrival that would end the whistle.
  framework::SoundMgr::Instance().StopSound(SoundType::Whistle, kWhistleFadeOut);
  if (worldGO) framework::ObjectPool::Instance().Recycle(worldGO.get(), true);
  worldGO = {};
  if (railPlatform) railPlatform->Clear();
  railPlatform.reset();
  // The entry point is part of the platform just given back to the pool, so its handle must be
  // dropped with it.
  railEnterTR = {};
  WaiterMgr::Instance().ClearAllViewLink();
  if (worldDecorate) worldDecorate->ClearAll();
  RailViewList.ClearAllView();
  ReceptionTimer = 0;
  InReception = false;
}

// --- the walking graph

void WorldMgr::TryScanPath() {
  if (path && path->IsScanning()) {
    // Requests made during a scan only set this flag, so several of them cost a single further
    // pass, which FinishScan starts.
    NeedContinueScane = true;
    Log().Warning("当前已经在异步扫描中了");
    return;
  }
  CoScanPath();
}

void WorldMgr::CoScanPath() {
  // Queues a box for each carriage that has a FixedBound, the reception included, and asks for the
  // finish call last. Asked for earlier, it could come before the boxes were rebuilt.
  if (!path) return;
  if (!JustOneScanPlatform) {
    JustOneScanPlatform = true;
    // Bounds takes half sizes: the area of 20 by 10 by 50 is passed as 10, 5 and 25.
    path->UpdateGraphs({kPlatformAreaCenter, kPlatformAreaSize / 2.0f});
  }
  auto& layout = NewCarriageViewMgr::Instance();
  if (const SpecialBuildingBase* reception = layout.GetRegisterBuilding())
    if (const auto* bound = reception->object().Get<framework::FixedBound>()) ReScan_Box(*bound);
  for (const auto& view : layout.CarriageViewList())
    if (const auto* bound = view ? view->object().Get<framework::FixedBound>() : nullptr) ReScan_Box(*bound);
  // The rebuild is spread over frames: the agents may plan again only once it is done.
  path->WhenScanned([this] { FinishScan(); });
}

void WorldMgr::FinishScan() {
  // Sent even when another pass follows, so agents waiting for a path are not held up by repeated
  // requests.
  Send::SendMsg(SendType::RefreshPathSuccess);
  if (!NeedContinueScane) return;
  // Cleared before the new try, which sets it again if it finds a scan running; clearing it
  // afterwards would lose that request.
  NeedContinueScane = false;
  Log().Warning("需要再重复扫描一次，防止路线出错");
  TryScanPath();
}

void WorldMgr::ReScan_Box(const framework::FixedBound& bound) {
  const engine::Bounds box = bound.GetBounds();
  // Half the margin goes onto the half sizes, so the full box grows by 5 in x and z: a width of 10
  // has an extent of 5, which becomes 7.5, a width of 15. The caller must have checked path, as
  // CoScanPath does.
  path->UpdateGraphs({box.center, box.extents + kRescanMargin / 2.0f});
}

void WorldMgr::OnRefreshPath(const Payload&) { TryScanPath(); }

void WorldMgr::OnTruckRotate(const Payload& objs) {
  // Only a message whose first value is false starts a rescan; one with true leaves the graph as
  // it is.
  if (!objs.Get<bool>(0)) TryScanPath();
}

}  // namespace game
