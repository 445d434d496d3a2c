/*
 * Builds the train from the unlocked carriages and keeps it on the track: the pieces come from the
 * object pool, take numbered slots and are moved along by Update. The reception stands in
 * registerCarriageView, outside the list and the two maps of ordinary carriages, so code that
 * walks those has to handle it separately. Queries and bed assignment read these collections.
 * Changes arrive as messages: an upgrade goes on to its view, an unlock adds a carriage and later
 * asks for new paths, and a world change tears the train down and builds it anew.
 */
#include "train/layout/new_carriage_view_mgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "agents/passengers/new_customer_view.h"
#include "agents/staff/waiter_mgr.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/spline/spline.h"
#include "framework/bus/send.h"
#include "framework/core/enum_names.h"
#include "framework/pool/object_pool.h"
#include "framework/tables/ref_rows.h"
#include "train/camera/camera_mgr.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/equipment_sleep.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_focus_helper.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/track/train_line_mgr.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::CarriageType;
using framework::Send;
using framework::SendType;

constexpr std::string_view kBuildMaterial = "Materials/Build";
constexpr std::string_view kLocomotive = "Train";
// The train runs backwards along the lanes: every piece faces the other way from the lane's direction.
constexpr engine::quat kTurnAround{0, 0, 180, 0};
// The same half turn at unit length, for placing a piece at once instead of blending toward the
// goal.
constexpr engine::quat kTurnAroundUnit{0, 0, 1, 0};
// Keeps UpdatePos from dividing by a distance of zero when no time has passed.
constexpr float kStillDistance = 0.00001f;
// A turn this small in every part of the rotation is left undone: a settled carriage would otherwise set its
// rotation anew every frame, a hair off by rounding, and invalidate everything aboard.
constexpr float kStillTurn = 0.000001f;
constexpr int kVipSecondStandFrom = 3;  // receptionists from which a VIP waits at the second place

engine::Log& Log() { return engine::Engine::Current().log(); }
float Delta() { return engine::Engine::Current().time().deltaTime(); }

// Each call builds a fresh callback from the method and this object, so unregistering depends on
// callbacks being matched by those two and not by identity.
template <auto Method>
BroadcastCallBack Handler(NewCarriageViewMgr& layout) {
  return BroadcastCallBack::Of<Method>(layout);
}
}  // namespace

void NewCarriageViewMgr::Init() {
  matBuild = engine::Engine::Current().resources().Get<engine::Material>(kBuildMaterial);
  if (!matBuild) Log().Error("Failed Load_Asset from {0}", kBuildMaterial);
  InitCarriage();
  InitMsg();
}

// Both InitMsg and ClearMsg read this table, so a message added here is registered and removed
// alike. OnCameraFocusOver is left out because it is registered for one camera flight at a time.
std::array<framework::Subscription, 9> NewCarriageViewMgr::Subscriptions() {
  return {{{SendType::CarriageUpgrade, Handler<&NewCarriageViewMgr::OnCarriageUpgrade>(*this)},
           {SendType::CarriageUnlcok, Handler<&NewCarriageViewMgr::OnCarriageUnlcok>(*this)},
           {SendType::ChooseSelectChange, Handler<&NewCarriageViewMgr::OnChooseSelectChange>(*this)},
           {SendType::TrainArrival, Handler<&NewCarriageViewMgr::OnTrainArrival>(*this)},
           {SendType::EnterStation, Handler<&NewCarriageViewMgr::OnEnterStation>(*this)},
           {SendType::MissionGo, Handler<&NewCarriageViewMgr::OnMissionGo>(*this)},
           {SendType::HiddenWall, Handler<&NewCarriageViewMgr::OnHiddenWall>(*this)},
           {SendType::BuildingStartClear, Handler<&NewCarriageViewMgr::OnBuildingStartClear>(*this)},
           {SendType::WorldChange_View, Handler<&NewCarriageViewMgr::OnWorldChangeView>(*this)}}};
}

void NewCarriageViewMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void NewCarriageViewMgr::ClearMsg() {
  Send::UnregisterMsgs(Subscriptions());
  // registered only while the camera flies to a carriage, and removed here in case the flight never ended
  Send::UnregisterMsg(SendType::OnCameraFocusOver, Handler<&NewCarriageViewMgr::OnCameraFocusOver>(*this));
}

void NewCarriageViewMgr::Clear() { ClearMsg(); }

// --- building the train

void NewCarriageViewMgr::InitCarriage() {
  if (!CarriageMgr::Instance().GetCarriageWorldInfo(WorldMgr::Instance().CurWorldIndex)) {
    Log().Error("No carriages for world {0}: the carriage model starts before the train",
                WorldMgr::Instance().CurWorldIndex);
    return;
  }
  const int model = WorldMgr::Instance().ModelIndex();
  TrainRoot = framework::ObjectPool::Instance().Get(
      kPoolPath, fmt::format(fmt::runtime(kTrainRootFormat), model, model), nullptr, true);
  trainHand = TrainRoot ? TrainRoot->Find(kLocomotive) : nullptr;
  // Placed outright, since UpdatePos would otherwise let the locomotive glide in from wherever the
  // pooled object last stood.
  if (trainHand) PlaceAt(trainHand->transform(), CalLocalPos(StartPos));

  const std::vector<CarriageInfo*> unlocked = CarriageMgr::Instance().GetUnlockCarriageInfo();
  for (size_t i = 0; i < unlocked.size(); ++i) {
    CarriageInfo& info = *unlocked[i];
    const int slot = static_cast<int>(i);
    // The slot is the position in the unlocked list, the reception included. The false passed to
    // SetPos puts a piece straight into its slot instead of letting it glide there.
    if (info.carriageType == CarriageType::Reception) {
      registerCarriageView = CreateSpecialView(info);
      if (registerCarriageView) registerCarriageView->SetPos(slot, false);
    } else if (NewCarriageView* view = CreateView(info)) {
      view->SetPos(slot, false);
    }
  }
  // Neighbours are linked after all the views exist, as each link needs the view on the other
  // side.
  SortCarriageView();
  RefreshTruckLength();
}

std::string NewCarriageViewMgr::TemplateName(const CarriageInfo& carriageInfo) {
  const int model = WorldMgr::Instance().ModelIndex();
  return fmt::format(fmt::runtime(kCarriageFormat), model, framework::EnumName(carriageInfo.carriageType), model);
}

NewCarriageView* NewCarriageViewMgr::CreateView(CarriageInfo& carriageInfo) {
  engine::Object* made =
      framework::ObjectPool::Instance().Get(kPoolPath, TemplateName(carriageInfo), TrainRoot.get(), true);
  if (!made) return nullptr;
  auto* view = made->Get<NewCarriageView>();
  if (!view) {
    Log().Error("{0} has no NewCarriageView", made->name());
    // An object without the expected component goes back to the pool before it enters any
    // collection, so a failed creation leaves nothing to undo.
    framework::ObjectPool::Instance().Recycle(made, true);
    return nullptr;
  }
  // The view is entered in all three collections before Init. A new way of finding carriages has
  // to be filled here and emptied in ClearAll.
  carriageViewDic[carriageInfo.CarriageSID] = view;
  carriageViewList.emplace_back(view);
  carriageTypeViewDic[carriageInfo.carriageType].emplace_back(view);
  view->Init(&carriageInfo);
  return view;
}

// Unlike CreateView, this enters the view in no collection: the caller keeps the result, and
// sorting, bed search and wall hiding pass the reception by.
RegisterCarriageView* NewCarriageViewMgr::CreateSpecialView(CarriageInfo& carriageInfo) {
  engine::Object* made =
      framework::ObjectPool::Instance().Get(kPoolPath, TemplateName(carriageInfo), TrainRoot.get(), true);
  if (!made) return nullptr;
  auto* view = made->Get<RegisterCarriageView>();
  if (!view) {
    Log().Error("{0} has no RegisterCarriageView", made->name());
    framework::ObjectPool::Instance().Recycle(made, true);
    return nullptr;
  }
  view->Init(&carriageInfo);
  return view;
}

void NewCarriageViewMgr::SortCarriageView() {
  // Views that are gone are dropped first, so the links below, and OnCarriageUnlcok after this
  // call, can use each entry without a check.
  std::erase_if(carriageViewList, [](const auto& view) { return !view; });
  // Copies of one row keep the order they were made in.
  std::ranges::stable_sort(carriageViewList, {}, [](const engine::Handle<NewCarriageView>& view) {
    // A view without its row sorts as 0.
    return view->Data && view->Data->RefCarriage ? view->Data->RefCarriage->CarriageID : 0;
  });
  if (carriageViewList.empty()) return;
  // The ends lead nowhere: a view fresh from the pool may still point at the train it last stood in.
  carriageViewList.front()->PreBuilding.reset();
  carriageViewList.back()->NextBuilding.reset();
  // Writing the condition as k + 1 < size stops before the last view, which has no follower. Three
  // carriages give two links in each direction.
  for (size_t k = 0; k + 1 < carriageViewList.size(); ++k) {
    carriageViewList[k]->NextBuilding = carriageViewList[k + 1].get();
    carriageViewList[k + 1]->PreBuilding = carriageViewList[k].get();
  }
}

void NewCarriageViewMgr::RefreshTruckLength() {
  MaxTruckLength = static_cast<float>(CarriageMgr::Instance().MaxTruckNum()) * AddPos();
}

void NewCarriageViewMgr::ClearAll() {
  CustomersAlreadyReceived = 0;
  NeedRefreshPath = false;
  // A flight to a new carriage may still be under way; its end must not reach the next train.
  Send::UnregisterMsg(SendType::OnCameraFocusOver, Handler<&NewCarriageViewMgr::OnCameraFocusOver>(*this));
  NewCreatCarriageView.reset();
  // The views are cleared while the list still names them and before the root they were created
  // under is recycled.
  for (const auto& view : carriageViewList)
    if (view) view->Clear();
  carriageViewList.clear();
  carriageViewDic.clear();
  carriageTypeViewDic.clear();
  if (registerCarriageView) registerCarriageView->ClearAll();
  registerCarriageView.reset();
  if (TrainRoot) framework::ObjectPool::Instance().Recycle(TrainRoot.get(), true);
  TrainRoot.reset();
  trainHand.reset();
}

// --- placement

float NewCarriageViewMgr::AddPos() { return WorldMgr::Instance().ModelIndex() == 2 ? addPos_W2 : addPos; }

const engine::SplineSample& NewCarriageViewMgr::CalLocalPos(float targetZ) {
  return TrainLineMgr::Instance().GetByDistance(targetZ);
}

void NewCarriageViewMgr::UpdatePos(engine::Transform& transform, const engine::SplineSample& sample) {
  // A different speed applies while the train is moving than when carriages shift at rest.
  const float speed = TrainLineMgr::Instance().MoveAnim > 0 ? CARRIAGE_TURN_SPEED : CARRIAGE_REPOSITION_SPEED;
  const float step = speed * Delta();
  const engine::vec3 from = transform.position();
  const float distance = glm::distance(from, sample.position);
  // Snaps when the rest of the way is shorter than one step, so a piece cannot overshoot its
  // sample and swing back. With a step of 0.1, a gap of 0.04 is closed at once, while a gap of 0.5
  // shrinks to 0.4.
  if (distance < step) {
    transform.SetPosition(sample.position);
  } else if (distance > kStillDistance) {
    transform.SetPosition(from + (sample.position - from) / distance * step);
  }
}

void NewCarriageViewMgr::UpdateRotate(engine::Transform& transform, const engine::SplineSample& sample) {
  // The goal is the turned-round sample rotation at a length of 180, so a plain blend toward it is nearly
  // complete after a few frames.
  engine::quat target = sample.rotation * kTurnAround;
  const engine::quat current = transform.rotation();
  // A rotation and its negative describe the same pose; picking the one on the near side of the
  // current rotation avoids the long way round.
  if (glm::dot(current, target) < 0) target = -target;
  // At 60 frames a second t is about 0.033, so the goal of length 180 weighs about 6 against 0.967
  // for the current rotation before normalizing. The cap at 1 keeps a long frame from blending
  // past the goal.
  const float t = std::min(2 * Delta(), 1.0f);
  const engine::quat next = glm::normalize(current + (target - current) * t);
  if (glm::all(glm::epsilonEqual(next, current, kStillTurn))) return;
  transform.SetRotation(next);
}

// Sets position and rotation in one go, without the speed limit and the blend of UpdatePos and
// UpdateRotate.
void NewCarriageViewMgr::PlaceAt(engine::Transform& transform, const engine::SplineSample& sample) {
  transform.SetPosition(sample.position);
  transform.SetRotation(glm::normalize(sample.rotation * kTurnAroundUnit));
}

void NewCarriageViewMgr::Update() {
  if (trainHand) {
    const engine::SplineSample& sample = CalLocalPos(StartPos);
    UpdatePos(trainHand->transform(), sample);
    UpdateRotate(trainHand->transform(), sample);
  }
  if (registerCarriageView) registerCarriageView->UpdateView();
  for (const auto& view : carriageViewList)
    if (view) view->UpdateView();
  // Runs after the views have been updated, so the check for settled carriages sees this frame's
  // positions.
  RefreshPathUpdate(Delta());
}

void NewCarriageViewMgr::RefreshPathUpdate(float deltaTime) {
  // Waits in two stages after an unlock: first the delay runs out, then all carriages must stand
  // in their slots. The frame that uses up the delay still returns, so the first check comes one
  // frame later. Sending the message earlier would have paths worked out on carriages that are
  // still gliding.
  if (!NeedRefreshPath) return;
  if (DelayCallPath > 0) {
    DelayCallPath -= deltaTime;
    return;
  }
  // Views that are gone count as settled, otherwise one of them would hold the refresh back for
  // good.
  const bool settled =
      std::ranges::all_of(carriageViewList, [](const auto& view) { return !view || view->IsInRightPos(); });
  if (!settled) return;
  Send::SendMsg(SendType::RefreshPath);
  NeedRefreshPath = false;
}

// --- queries

RegisterCarriageView* NewCarriageViewMgr::GetRegisterCarriageView() const { return registerCarriageView.get(); }

NewCarriageView* NewCarriageViewMgr::NearestCarriageView(engine::vec3 position) const {
  NewCarriageView* nearest = nullptr;
  float best = 0;
  for (const auto& handle : carriageViewList) {
    NewCarriageView* view = handle.get();
    if (!view) continue;
    const float distance = std::abs(view->transform().position().z - position.z);
    // Compares along z alone. On a tie the later carriage wins: from z 5, with carriages at 0 and
    // 10, the one at 10 is returned if it comes second in the list.
    if (!nearest || distance <= best) {
      nearest = view;
      best = distance;
    }
  }
  return nearest;
}

const std::vector<engine::Handle<NewCarriageView>>* NewCarriageViewMgr::GetCarriageViews(CarriageType type) const {
  auto found = carriageTypeViewDic.find(type);
  // Null stands for both an unknown type and an empty list, so callers that get a pointer may use
  // front() without checking.
  return found == carriageTypeViewDic.end() || found->second.empty() ? nullptr : &found->second;
}

NewCarriageView* NewCarriageViewMgr::GetCanUseCarriage(CarriageType type) const {
  const auto* views = GetCarriageViews(type);
  if (!views) {
    Log().Info("Carriage is null: {0}", framework::EnumName(type));
    return nullptr;
  }
  for (const auto& view : *views)
    if (view && view->GetNoInusedEquipment(false)) return view.get();
  // When no carriage of the type has a free piece, the first one is still returned, so a result
  // does not promise a free place.
  return views->front().get();
}

PathPointNode* NewCarriageViewMgr::CallTeaPos() const {
  NewCarriageView* dining = GetCanUseCarriage(CarriageType::Dining);
  return dining ? dining->SpeicalPoint.get() : nullptr;
}

NewCarriageView* NewCarriageViewMgr::GetCleanerStartBuilding() const {
  const auto* views = GetCarriageViews(CarriageType::Sleeper);
  return views ? views->front().get() : nullptr;
}

NewCarriageView* NewCarriageViewMgr::GetWaiterBuilding() const {
  const auto* views = GetCarriageViews(CarriageType::Waiter);
  return views ? views->front().get() : nullptr;
}

SpecialBuildingBase* NewCarriageViewMgr::GetRegisterBuilding() const { return registerCarriageView.get(); }

PathPointNode* NewCarriageViewMgr::GetVipStandPos() const {
  if (!registerCarriageView) return nullptr;
  // With 0 to 2 receptionists the VIP waits at the first place, from 3 on at the second.
  return CarriageMgr::Instance().HasReceptionistNum() < kVipSecondStandFrom ? registerCarriageView->VIPStandPos1.get()
                                                                            : registerCarriageView->VIPStandPos2.get();
}

NewCarriageView* NewCarriageViewMgr::GetCarriageViewFormSID(int CarriageSID) const {
  auto found = carriageViewDic.find(CarriageSID);
  if (found == carriageViewDic.end()) {
    // An unknown id is logged as an error here, unlike a type without carriages, which
    // GetCanUseCarriage logs as information.
    Log().Error("carriageViewDic key Error {0}", CarriageSID);
    return nullptr;
  }
  return found->second.get();
}

void NewCarriageViewMgr::HiddenClearUI() {
  for (const auto& view : carriageViewList)
    if (view) view->HiddenUI();
}

// --- beds

bool NewCarriageViewMgr::SetSleep(CarriageType type, NewCustomerView& passenger, bool isTopFirst) {
  const auto* views = GetCarriageViews(type);
  if (!views) return true;
  for (const auto& view : *views) {
    EquipmentBase* piece = view ? view->GetNoInusedEquipment(isTopFirst) : nullptr;
    if (!piece) continue;
    auto* bed = dynamic_cast<EquipmentSleep*>(piece);
    if (!bed) {
      Log().Error("{0} holds a piece that is no bed", view->object().name());
      continue;
    }
    // The bed is marked as used before the passenger receives it.
    bed->SetUse(true);
    passenger.SetSleepBed(bed);
    return false;
  }
  return true;
}

bool NewCarriageViewMgr::SetBed(NewCustomerView& passenger) {
  // With the sleepers full and a free bed in SleeperPlus, the first call gives true and the second
  // false, so the lobby is not tried. none is then false and the count of received customers rises
  // by one.
  const bool none = SetSleep(CarriageType::Sleeper, passenger, false) &&
                    SetSleep(CarriageType::SleeperPlus, passenger, false) &&
                    SetSleep(CarriageType::Lobby, passenger, false);
  if (!none) ++CustomersAlreadyReceived;
  return none;
}

bool NewCarriageViewMgr::SetBedForce(NewCustomerView& passenger) {
  // Differs from SetBed in trying SleeperPlus first and in searching the ordinary sleepers with
  // isTopFirst set.
  const bool none = SetSleep(CarriageType::SleeperPlus, passenger, false) &&
                    SetSleep(CarriageType::Sleeper, passenger, true) && SetSleep(CarriageType::Lobby, passenger, false);
  if (!none) {
    ++CustomersAlreadyReceived;
    return false;
  }
  // Held beds may have gone since they were entered, and the front one is dereferenced below.
  std::erase_if(InRegistration, [](const auto& bed) { return !bed; });
  if (InRegistration.empty()) return true;
  // The VIP takes the bed held for a passenger still checking in; that passenger gives up.
  EquipmentSleep& held = *InRegistration.front();
  // Removed from the list so that the next VIP cannot be given the same bed.
  InRegistration.erase(InRegistration.begin());
  passenger.SetSleepBed(&held);
  return false;
}

bool NewCarriageViewMgr::HasFreePiece(CarriageType type) const {
  const auto* views = GetCarriageViews(type);
  return views &&
         std::ranges::any_of(*views, [](const auto& view) { return view && view->GetNoInusedEquipment(false); });
}

bool NewCarriageViewMgr::HasEmptyBed() const {
  return HasFreePiece(CarriageType::Sleeper) || HasFreePiece(CarriageType::SleeperPlus);
}

void NewCarriageViewMgr::LogInPreSetBed(EquipmentSleep& bed) { InRegistration.emplace_back(&bed); }

void NewCarriageViewMgr::LogOutPreSetBed(EquipmentSleep& bed) {
  // The bed may be missing from the list, because SetBedForce took it or OnEnterStation emptied
  // it; the call then does nothing.
  auto found = std::ranges::find_if(InRegistration, [&bed](const auto& held) { return held.get() == &bed; });
  if (found != InRegistration.end()) InRegistration.erase(found);
}

// --- messages

void NewCarriageViewMgr::OnCarriageUpgrade(const framework::Payload& objs) {
  const int sid = objs.Get<int32_t>(0);
  auto* line = objs.Get<CarriageUpgradeInfo*>(1);
  // The reception has an id of its own and is absent from carriageViewDic, so it has to be dealt
  // with before the lookup.
  if (sid == SID_START) {
    if (!registerCarriageView) return;
    if (registerCarriageView->upgradeView) registerCarriageView->upgradeView->OnCarriagUpgrade(line);
    registerCarriageView->HideUnlockPreview();
    return;
  }
  auto found = carriageViewDic.find(sid);
  if (found == carriageViewDic.end() || !found->second) {
    const auto* row = line ? line->refCarriageUpgrade : nullptr;
    Log().Error("carriageViewDic key Error {0}", row ? framework::EnumName(row->CarriageType) : "");
    return;
  }
  NewCarriageView& view = *found->second;
  if (view.upgradeView) view.upgradeView->OnCarriagUpgrade(line);
  view.OnCarriagUpgrade();
}

void NewCarriageViewMgr::OnCarriageUnlcok(const framework::Payload& objs) {
  auto* info = objs.Get<CarriageInfo*>(0);
  if (!info || info->carriageType == CarriageType::Reception) return;
  NewCarriageView* made = CreateView(*info);
  if (!made) return;
  // The new view was added at the end, and sorting moves it to its place in the train before slots
  // are handed out.
  SortCarriageView();
  // The reception keeps slot 0; the new carriage appears in its place while those behind it glide back.
  for (size_t k = 0; k < carriageViewList.size(); ++k) {
    NewCarriageView* view = carriageViewList[k].get();
    // Slot is list position plus one. If the new carriage lands at index 2 of 4, it appears at
    // slot 3, and the one behind it glides from slot 3 to 4.
    view->SetPos(static_cast<int>(k) + 1, view != made);
  }
  RefreshTruckLength();
  NewCreatCarriageView = made;
  // Registered, and the new view stored, before the focus request goes out, so an answer that
  // comes during the sending is not missed.
  Send::RegisterMsg(SendType::OnCameraFocusOver, Handler<&NewCarriageViewMgr::OnCameraFocusOver>(*this));
  Send::SendMsg(SendType::CameraFocus, {&made->transform(), kNewCarriageZoom});
  NeedRefreshPath = true;
  DelayCallPath = kRefreshPathDelay;
}

void NewCarriageViewMgr::OnCameraFocusOver(const framework::Payload& /*objs*/) {
  // Removed at once, so later camera flights that have nothing to do with an unlock do not set off
  // the effect.
  Send::UnregisterMsg(SendType::OnCameraFocusOver, Handler<&NewCarriageViewMgr::OnCameraFocusOver>(*this));
  if (NewCreatCarriageView) NewCreatCarriageView->ShowUnlockFX();
  NewCreatCarriageView.reset();
}

void NewCarriageViewMgr::OnChooseSelectChange(const framework::Payload& objs) {
  auto* next = objs.Get<CarriageUpgradeInfo*>(0);
  auto* previous = objs.Get<CarriageUpgradeInfo*>(1);
  auto upgradeViewOf = [this](const CarriageUpgradeInfo& line) -> NewCarriageUpgradeView* {
    if (line.CarriageSID == SID_START) return registerCarriageView ? registerCarriageView->upgradeView.get() : nullptr;
    NewCarriageView* view = GetCarriageViewFormSID(line.CarriageSID);
    return view ? view->upgradeView.get() : nullptr;
  };
  // Without a new choice the unlock previews stay as they are.
  if (next) {
    if (registerCarriageView) registerCarriageView->HideUnlockPreview();
    for (const auto& view : carriageViewList)
      if (view) view->HideUnlockPreview();
  }
  // The old mark is hidden before the new one is shown. In the other order, choosing the same line
  // again would leave it unmarked.
  if (previous)
    if (NewCarriageUpgradeView* owner = upgradeViewOf(*previous))
      if (ICarriageUpgradeView* lineView = owner->GetUpgradeViewFromInfo(previous)) lineView->HideSelectEffect();
  if (next)
    if (NewCarriageUpgradeView* owner = upgradeViewOf(*next))
      if (ICarriageUpgradeView* lineView = owner->GetUpgradeViewFromInfo(next)) lineView->ShowSelectEffect();
}

// The count covers the customers received since the last arrival.
void NewCarriageViewMgr::OnTrainArrival(const framework::Payload& /*objs*/) { CustomersAlreadyReceived = 0; }

void NewCarriageViewMgr::OnEnterStation(const framework::Payload& /*objs*/) {
  for (const auto& view : carriageViewList) {
    if (!view) continue;
    for (const auto& equipment : view->EquipmentsList)
      if (equipment && equipment->IsUnlock) equipment->SetUse(false);
  }
  // The pieces have just been released, so holds from earlier check-ins no longer stand, and a VIP
  // must not be given one of them.
  InRegistration.clear();
  for (const auto& [sid, view] : carriageViewDic)
    if (view) view->ClearCleaner();
}

// The payload carries four whole numbers: carriage type, upgrade type and two values handed on
// unchanged.
void NewCarriageViewMgr::OnMissionGo(const framework::Payload& objs) {
  CarriageUpgradeFocusHelper::Go(static_cast<CarriageType>(objs.Get<int32_t>(0)),
                                 static_cast<framework::CarriageUpgradeType>(objs.Get<int32_t>(1)),
                                 objs.Get<int32_t>(2), objs.Get<int32_t>(3));
}

void NewCarriageViewMgr::OnHiddenWall(const framework::Payload& objs) {
  const bool show = objs.Get<bool>(0);
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  for (const auto& view : carriageViewList) {
    if (!view) continue;
    // Showing brings back all walls of each carriage, whichever of them were hidden before.
    if (show) {
      for (const auto& wall : view->Walls)
        if (wall) wall->SetActive(true);
      continue;
    }
    // A carriage below the bottom of the picture is seen from its far side: nothing of it may stand in the way.
    bool belowView = false;
    // Without a main camera belowView stays false, and the first wall alone is hidden.
    if (camera) {
      const engine::Rect rect = camera->pixelRect();
      belowView = camera->WorldToScreenPoint(view->transform().position()).y < rect.y;
    }
    if (belowView) {
      for (const auto& wall : view->Walls)
        if (wall) wall->SetActive(false);
    } else if (!view->Walls.empty() && view->Walls.front()) {
      view->Walls.front()->SetActive(false);
    }
  }
}

void NewCarriageViewMgr::OnBuildingStartClear(const framework::Payload& objs) {
  // While the waiters are at work the clearing interface is not opened.
  if (WaiterMgr::Instance().InWork()) return;
  // A building that is not an ordinary carriage gives null here and is ignored.
  auto* view = dynamic_cast<NewCarriageView*>(objs.Get<BuildingBase*>(0));
  if (view) view->OpenClearUI();
}

void NewCarriageViewMgr::OnWorldChangeView(const framework::Payload& /*objs*/) {
  // The old train has to go first: InitCarriage adds to the collections and overwrites TrainRoot
  // without emptying them.
  ClearAll();
  InitCarriage();
  InRegistration.clear();
}

}  // namespace game
