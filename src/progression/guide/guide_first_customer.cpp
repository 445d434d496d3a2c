/*
 * Plays the first tutorial as a queue of fifteen steps: a worn reception is repaired by presses,
 * two carriages are unlocked for show, and between them the first passenger is followed to a piece
 * of rubbish and on to the train's arrival. The first step pauses the game flow, so while the
 * passenger is followed the shared rubbish context updates passengers, world, carriages and track
 * itself through UpdateTrip. The steps find the worn reception through a handle kept in the
 * engine's services, and the chain owns the context. Order matters throughout, since each step
 * builds on what the earlier ones hid, showed or recorded.
 */
#include "progression/guide/guide_first_customer.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "engine/anim/particles.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/core/game_flow.h"
#include "framework/pool/object_pool.h"
#include "framework/save/local_save.h"
#include "framework/sound/sound_mgr.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/window/ui_root.h"
#include "framework/window/window_mgr.h"
#include "screens/main/main_window.h"
#include "screens/offline/offline_window.h"
#include "screens/top/small_windows.h"
#include "screens/top/top_data_window.h"
#include "sdk/glue/mes_upload_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/track/train_line_mgr.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::Send;
using framework::SendType;

constexpr int kCameraViewSize = 45;
constexpr float kRefreshPathDelay = 0.1f;
// The hand touches the buy button near its lower right corner and hangs off it, so "Buy" and the price still read.
constexpr engine::vec2 kUnlockButtonSpot{0.85f, 0.2f};

void SetGameFlowPaused(bool paused) { framework::GameFlow::Instance().PauseGameFlow = paused; }

void Focus(engine::Object& target) { Send::SendMsg(SendType::CameraFocus, {&target.transform(), kCameraViewSize}); }

engine::Object* NormalCanvas() { return framework::UIRootTwoD::Instance().normalCanvas.get(); }

UnlockUICTR* UnlockPanel() { return WorldMgr::Instance().unlockUICTR.get(); }

bool PressedThisFrame() { return engine::Engine::Current().input().pointerDown(); }

engine::vec2 PointerPosition() { return engine::Engine::Current().input().pointerPosition(); }

void CloseMainAndTop() {
  auto& windows = framework::WindowMgr::Instance();
  windows.CloseWindow<MainWindow>();
  windows.CloseWindow<TopDataWindow>();
}

void OpenMainAndTop() {
  auto& windows = framework::WindowMgr::Instance();
  windows.OpenWindow<MainWindow>();
  windows.OpenWindow<TopDataWindow>();
}

NewCarriageView* FirstViewOf(CarriageType type) {
  // The first match in list order wins, and null means no carriage of that type has a view;
  // callers check for it.
  for (const auto& view : NewCarriageViewMgr::Instance().CarriageViewList())
    if (view && view->Data && view->Data->carriageType == type) return view.get();
  return nullptr;
}

// Deactivated and re-activated, then every particle system in it played from the start.
void Replay(engine::Object& effect) {
  effect.SetActive(false);
  effect.SetActive(true);
  std::vector<engine::ParticleSystem*> systems;
  effect.GetAllInChildren(systems, true);
  // The list holds the nested systems too, so each one is cleared and played on its own.
  for (engine::ParticleSystem* system : systems) {
    system->Clear(false);
    system->Play(false);
  }
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// --- the worn reception and the hidden carriages

namespace {
// Kept in the engine's services instead of a static, so the handle belongs to the running engine.
// It is returned by reference because ShowWornReception and CompleteRepair assign to it.
engine::Handle<engine::Object>& WornReception() {
  struct Held {
    engine::Handle<engine::Object> worn;
  };
  return engine::Engine::Current().services().Get<Held>().worn;
}
}  // namespace

engine::Object* GuideFirstCustomerViewState::wornReception() { return WornReception().get(); }

int GuideFirstCustomerViewState::NameNumber(std::string_view name) {
  // Reads the last run of digits in the name. Whatever follows the digits is skipped first, so
  // "chip12" gives 12 and "Smoke (3)" gives 3; a name without digits gives 0.
  auto end = name.size();
  while (end > 0 && !std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
  auto begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(name[begin - 1]))) --begin;
  int number = 0;
  // Stops before the int can overflow. The largest value that may still grow is 214748363, which
  // becomes at most 2147483639. A longer number is cut short: "2147483647" reads as 214748364.
  for (auto i = begin; i < end && number < std::numeric_limits<int>::max() / 10; ++i)
    number = number * 10 + (name[i] - '0');
  return number;
}

std::vector<engine::Object*> GuideFirstCustomerViewState::OrderedChildren(engine::Object* group) {
  std::vector<engine::Object*> children;
  if (!group) return children;
  for (std::size_t i = 0; i < group->childCount(); ++i) children.push_back(&group->child(i));
  // Sorted by number and not by text, so "chip10" comes after "chip2". The position in this order
  // is what pairs a chip with its effect, smoke and hand spot. Children with equal numbers have no
  // fixed order between them.
  std::ranges::sort(children, {}, [](const engine::Object* child) { return NameNumber(child->name()); });
  return children;
}

void GuideFirstCustomerViewState::ShowWornReception() {
  RegisterCarriageView* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView();
  engine::Object* worn = framework::ObjectPool::Instance().Get(kWornPoolFolder, kWornPoolName, nullptr, false);
  // Checked before the real reception is hidden, so when the pool has nothing to give the player
  // still sees a reception.
  if (!worn) return;
  WornReception() = worn->handle();
  // The worn model takes over the real reception's position, rotation and scale, then the real one
  // is hidden until CompleteRepair shows it again.
  if (reception) {
    const engine::Transform& from = reception->object().transform();
    worn->transform().SetPosition(from.position());
    worn->transform().SetRotation(from.rotation());
    worn->transform().SetLocalScale(from.localScale());
    reception->object().SetActive(false);
  }
  worn->SetActive(true);
  // The whole starting look is set here because a pooled object may come back as CompleteRepair
  // left it, with its chips shown and its dust hidden.
  for (const char* group : {"chip", "Upgrade"})
    for (engine::Object* child : OrderedChildren(worn->Find(group))) child->SetActive(false);
  for (engine::Object* child : OrderedChildren(worn->Find("Smokes"))) child->SetActive(true);
  if (engine::Object* dust = worn->Find("Dust")) dust->SetActive(true);
}

// Brings the reception to its repaired state however many repair steps were applied. The real
// reception is shown even when there was no worn model, and the handle is emptied so later calls
// to wornReception return null.
void GuideFirstCustomerViewState::CompleteRepair() {
  if (engine::Object* worn = WornReception().get()) {
    for (engine::Object* chip : OrderedChildren(worn->Find("chip"))) chip->SetActive(true);
    if (engine::Object* dust = worn->Find("Dust")) dust->SetActive(false);
    framework::ObjectPool::Instance().Recycle(worn, true);
  }
  WornReception() = {};
  if (RegisterCarriageView* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView()) {
    reception->object().SetActive(true);
    Pulse(reception->object());
  }
}

void GuideFirstCustomerViewState::SetCarriageVisible(CarriageType type, bool visible) {
  NewCarriageView* view = FirstViewOf(type);
  if (!view) return;
  view->object().SetActive(visible);
  // Only showing a carriage asks for a path refresh, and the request goes out 0.1 seconds after
  // the view was activated.
  if (visible)
    framework::DelayCallBackMgr::Instance().DelayCallBack([] { Send::SendMsg(SendType::RefreshPath, {}); },
                                                          kRefreshPathDelay);
}

void GuideFirstCustomerViewState::Pulse(engine::Object& object) {
  // An animation already on the object is used again, so repeated presses do not pile up
  // components.
  auto* anim = object.Get<framework::ScaleAnim>();
  if (!anim) anim = &object.Add<framework::ScaleAnim>();
  anim->ScaleExpend = RepairScaleExpend;
  anim->AnimTime = RepairScaleAnimTime;
  anim->ToDefault();
  anim->CallAnim();
}

// --- the chain

GuideFirstCustomer::GuideFirstCustomer()
    : GuideChain("GuideFirstCustomer", false, false),
      context(std::make_unique<GuideFirstCustomerRubbishGuideContext>()) {
  using Node = std::unique_ptr<GuideNode>;
  // Builds a dialogue step. whileOpen runs every frame while the step is current, and done runs
  // once the dialogue has finished; either may be left empty.
  auto chat = [](std::vector<std::string> lines, std::function<void()> whileOpen = {},
                 std::function<void()> done = {}) -> Node {
    return std::make_unique<GuideFirstCustomerChatNode>(std::move(lines), std::move(whileOpen), std::move(done));
  };
  // The steps and callbacks hold the context without owning it. It belongs to the chain, so it is
  // there for as long as the chain runs them.
  auto* shared = context.get();
  // Given to the chats that fall in the middle of the trip. The flow is paused, so without this
  // call passengers and train would stand still while the box is open.
  auto trip = [shared] { shared->UpdateTrip(); };
  guideChain.push_back(std::make_unique<GuideFirstCustomerInitNode>());
  guideChain.push_back(chat({"You've been given the rights to run this train!",
                             "But the first ticket carriage is worn out. Let's fix it first.",
                             "Tap the damaged spots to renovate the ticket carriage."}));
  guideChain.push_back(std::make_unique<GuideFirstCustomerRepairNode>());
  guideChain.push_back(
      chat({"Nice work, you've repaired the train.", "Next, let's provide passengers with a comfortable place to rest.",
            "Let's unlock the sleeper carriage."}));
  guideChain.push_back(std::make_unique<GuideFirstCustomerFakeUnlockNode>(CarriageType::Sleeper, true));
  guideChain.push_back(chat({"Great job! The first sleeper carriage is ready.",
                             "Passengers will arrive soon. Let's see how they register for the trip."}));
  guideChain.push_back(std::make_unique<GuideClickRubbishDelayNode>(*shared));
  guideChain.push_back(chat({"Providing customers with good hygiene is very important."}, trip));
  guideChain.push_back(std::make_unique<GuideClickNode_1>(*shared));
  // The hold on the arrival is lifted only when this chat is finished. Until then UpdateTrip keeps
  // pushing the arrival back, so the train cannot pull in while the player is still busy with the
  // rubbish.
  guideChain.push_back(chat({"Well done! Cleaning rubbish also earns a small amount of income."}, trip,
                            [shared] { shared->isTrainArrivalBlocked = false; }));
  guideChain.push_back(std::make_unique<GuideClickRubbishArrivalNode>(*shared));
  guideChain.push_back(chat({"To serve more passengers, we need to add another carriage.",
                             "A dining carriage is a good idea for our passengers."}));
  guideChain.push_back(std::make_unique<GuideFirstCustomerFakeUnlockNode>(CarriageType::Dining, false));
  guideChain.push_back(
      chat({"Excellent! The dining carriage is open now!", "Keep it up and make this train even bigger."}));
  guideChain.push_back(std::make_unique<GuideFirstCustomerOpenMainNode>(*this));
}

GuideFirstCustomer::~GuideFirstCustomer() = default;

void GuideFirstCustomer::WhenOver() {
  CleanerMgr::Instance().SetPauseClearProgress(false);
  SetGameFlowPaused(false);
  if (UnlockUICTR* panel = UnlockPanel()) panel->EndGuideMode();
  // Sent last, when the flow runs again and the panel has left guide mode. GuideUnlockBed listens
  // for this message to begin the sleeper guide.
  Send::SendMsg(SendType::FirstPlayerGuideOver, {});
}

// --- step 1

void GuideFirstCustomerInitNode::Start() {
  MesUploadMgr::Instance().UploadGuideFirstCustomerStart();
  SetGameFlowPaused(true);
  if (UnlockUICTR* panel = UnlockPanel()) panel->HideForGuide();
  framework::ToolMgr::DelayCallBack([] { framework::WindowMgr::Instance().CloseWindow<OfflineWindow>(); });
  CloseMainAndTop();
  // Both carriages are hidden here so that the two staged unlocks have something to reveal later.
  GuideFirstCustomerViewState::SetCarriageVisible(CarriageType::Sleeper, false);
  GuideFirstCustomerViewState::SetCarriageVisible(CarriageType::Dining, false);
  GuideFirstCustomerViewState::ShowWornReception();
  // All the work is done in Start, so the chain moves on to the first chat at its next update.
  isOver = true;
}

// --- the chats

GuideFirstCustomerChatNode::GuideFirstCustomerChatNode(std::vector<std::string> contents,
                                                       std::function<void()> updateWhileOpen,
                                                       std::function<void()> onComplete)
    : contents(std::move(contents)), updateWhileOpen(std::move(updateWhileOpen)), onComplete(std::move(onComplete)) {}

void GuideFirstCustomerChatNode::Start() {
  framework::WindowMgr::Instance().OpenWindow<ChatWindow>();
  ChatWindow* window = ChatWindow::Instance();
  // One callback serves both the window and the fallback without one. onComplete therefore runs in
  // either case, and the chat after the cleaning lifts the hold on the arrival even when no box
  // could be shown.
  auto done = engine::Bind(*this, [](GuideFirstCustomerChatNode& node) {
    node.isOver = true;
    if (node.onComplete) node.onComplete();
  });
  if (!window) {
    // Without the dialogue box the lines cannot be shown; the tutorial goes on rather than stand still.
    done();
    return;
  }
  window->SetContent(contents, done);
}

void GuideFirstCustomerChatNode::Update() {
  if (updateWhileOpen) updateWhileOpen();
}

// --- step 3, the repair

std::vector<GuideFirstCustomerRepairStep> GuideFirstCustomerRepairNode::GetRepairSteps() {
  std::vector<GuideFirstCustomerRepairStep> steps;
  engine::Object* worn = GuideFirstCustomerViewState::wornReception();
  // Without a worn model the list is empty, and the repair step then ends at the first press.
  if (!worn) return steps;
  using State = GuideFirstCustomerViewState;
  const auto chips = State::OrderedChildren(worn->Find("chip"));
  const auto upgrades = State::OrderedChildren(worn->Find("Upgrade"));
  const auto smokes = State::OrderedChildren(worn->Find("Smokes"));
  const auto hands = State::OrderedChildren(worn->Find("GuideHandPos"));
  // The groups may differ in length. An index past the end gives an empty handle, and the repair
  // goes without that effect or smoke.
  auto at = [](const std::vector<engine::Object*>& list, std::size_t i) -> engine::Handle<engine::Object> {
    return i < list.size() ? list[i]->handle() : engine::Handle<engine::Object>{};
  };
  // One step per chip, matched by index. Three chips and a dust object make four steps: steps 0 to
  // 2 show chip i, replay effect i and put out smoke i, and step 3 clears the dust.
  for (std::size_t i = 0; i < chips.size(); ++i) {
    steps.push_back({.GuideTarget = i < hands.size() ? at(hands, i) : chips[i]->handle(),
                     .ShowWhenRepair = chips[i]->handle(),
                     .HideWhenRepair = {},
                     .Effect = at(upgrades, i),
                     .Smoke = at(smokes, i)});
  }
  if (engine::Object* dust = worn->Find("Dust")) {
    const std::size_t n = chips.size();
    // The dust uses the hand spot after the chips' own. With three chips that is index 3; if only
    // three spots exist, the hand points at the dust itself.
    steps.push_back({.GuideTarget = n < hands.size() ? at(hands, n) : dust->handle(),
                     .ShowWhenRepair = {},
                     .HideWhenRepair = dust->handle(),
                     .Effect = {},
                     .Smoke = {}});
  }
  return steps;
}

void GuideFirstCustomerRepairNode::Start() {
  // Collected now because the first step has already put the worn reception in place; the list is
  // not rebuilt between presses.
  repairSteps = GetRepairSteps();
  clickIndex = 0;
  if (engine::Object* canvas = NormalCanvas()) guideObj.Take(*canvas);
}

void GuideFirstCustomerRepairNode::Update() {
  if (!repairSteps.empty()) {
    const auto index = std::clamp<std::size_t>(clickIndex, 0, repairSteps.size() - 1);
    if (const auto& target = repairSteps[index].GuideTarget) guideObj.PointAt(target->transform().position());
  }
  // A press anywhere on the screen counts. Its position is not compared with the damaged spot the
  // hand points at.
  if (!PressedThisFrame()) return;
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::Repair, 1);
  if (clickIndex < static_cast<int>(repairSteps.size())) Apply(repairSteps[clickIndex]);
  if (engine::Object* worn = GuideFirstCustomerViewState::wornReception()) GuideFirstCustomerViewState::Pulse(*worn);
  ++clickIndex;
  // With four steps the fourth press makes clickIndex 4 and finishes the repair in the same frame.
  // With no steps the first press makes it 1, which is already past the end, so the tutorial still
  // moves on.
  if (clickIndex >= static_cast<int>(repairSteps.size())) {
    GuideFirstCustomerViewState::CompleteRepair();
    isOver = true;
  }
}

void GuideFirstCustomerRepairNode::Apply(const GuideFirstCustomerRepairStep& step) {
  // Empty handles are skipped, which lets chip steps and the dust step share this one path.
  SetActive(step.ShowWhenRepair, true);
  SetActive(step.HideWhenRepair, false);
  SetActive(step.Smoke, false);
  if (step.Effect) Replay(*step.Effect);
}

void GuideFirstCustomerRepairNode::Over() {
  MesUploadMgr::Instance().UploadGuideFirstCustomerRepairOver();
  guideObj.Return();
}

// --- steps 5 and 13, the staged unlocks

void GuideFirstCustomerFakeUnlockNode::Start() {
  NewCarriageView* found = FirstViewOf(carriageType);
  target = found;
  // The flow runs again from the dining unlock on; the sleeper unlock leaves the pause as it is.
  if (carriageType == CarriageType::Dining) SetGameFlowPaused(false);
  engine::Transform* anchor = nullptr;
  int bestId = std::numeric_limits<int>::min();
  // Without a view of the wanted type the limit is the largest int, so the search below settles on
  // the active carriage with the highest ID.
  const int targetId = found && found->Data ? found->Data->RefCarriage->CarriageID : std::numeric_limits<int>::max();
  for (const auto& view : NewCarriageViewMgr::Instance().CarriageViewList()) {
    if (!view || view.get() == found || !view->object().activeInHierarchy() || !view->Data) continue;
    const int id = view->Data->RefCarriage->CarriageID;
    // Looks for the closest lower ID among the active carriages, which the panel gets as its
    // anchor. For a target with ID 3 and active carriages 1, 2 and 5 it picks 2. Carriages still
    // hidden by the first step were passed over above.
    if (id < targetId && id > bestId) {
      bestId = id;
      anchor = &view->object().transform();
    }
  }
  // No active carriage comes before the target, so the reception serves as the anchor.
  if (!anchor)
    if (auto* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView())
      anchor = &reception->object().transform();
  UnlockUICTR* panel = UnlockPanel();
  if (panel) panel->ShowForGuide(carriageType, isFree, found ? &found->object().transform() : nullptr, anchor);
  engine::Object& focus = engine::Engine::Current().scene().Create(std::string(kFocusName));
  if (panel) focus.transform().SetPosition(panel->GuideFocusPosition());
  cameraFocusObj = focus.handle();
  Focus(focus);
  if (engine::Object* canvas = NormalCanvas()) guideObj.Take(*canvas);
}

void GuideFirstCustomerFakeUnlockNode::Update() {
  UnlockUICTR* panel = UnlockPanel();
  if (cameraFocusObj) {
    // Read again every frame, so the camera follows if the panel's focus position changes.
    if (panel) cameraFocusObj->transform().SetPosition(panel->GuideFocusPosition());
    Focus(*cameraFocusObj);
  }
  if (panel && panel->GuideButton) guideObj.PointAtWidget(panel->GuideButton->object(), kUnlockButtonSpot);
  if (!PressedThisFrame()) return;
  // Without the panel nothing could be tapped: the carriage is shown all the same, so the tutorial never locks.
  if (panel && !panel->IsGuideUnlockButtonClick(PointerPosition())) return;
  // The unlock is only staged: the view hidden in the first step is shown again, and no coins are
  // taken here.
  GuideFirstCustomerViewState::SetCarriageVisible(carriageType, true);
  if (target) target->ShowUnlockFX();
  isOver = true;
}

void GuideFirstCustomerFakeUnlockNode::Over() {
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::UnlockC, 1);
  MesUploadMgr::Instance().UploadGuideFirstCustomerFakeUnlock(carriageType, isFree);
  if (UnlockUICTR* panel = UnlockPanel()) panel->HideForGuide();
  guideObj.Return();
  if (cameraFocusObj) cameraFocusObj->Destroy();
  cameraFocusObj = {};
}

// --- steps 7 to 11, the first passenger and its rubbish

void GuideFirstCustomerRubbishGuideContext::Start() {
  Send::RegisterMsg(SendType::TrainArrival,
                    framework::BroadcastCallBack::Of<&GuideFirstCustomerRubbishGuideContext::OnTrainArrival>(*this));
  listening_ = true;
  // Sent before CurFirst is read below, which picks the passenger this part of the tutorial
  // follows.
  Send::SendMsg(SendType::CheatCreateCustomer, {});
  CloseMainAndTop();
  if (engine::Object* canvas = NormalCanvas()) {
    guideObj.Take(*canvas);
    bg = canvas->handle();
  }
  // The hand is taken now but stays hidden until there is rubbish to point at.
  guideObj.SetShown(false);
  NewCustomerView* passenger = NewCustomerViewMgr::Instance().CurFirst();
  focus = passenger;
  if (passenger) {
    // The original speed is kept so that Dispose can put back the same value. The registration
    // factor needs no copy, as Dispose sets it to 1.
    focusMoveSpeed = passenger->MoveSpeed;
    passenger->RegisterDurationMul = GUIDE_REGISTER_DURATION_MUL;
    passenger->MoveSpeed = focusMoveSpeed * GUIDE_CUSTOMER_MOVE_SPEED_MUL;
    passenger->SetDisableSmallTalk(true);
    passenger->ResetSpeed();
    passenger->ClearAllTask();
  }
  hasTrainStarted = hasShortenedTrip = hasClickedGuideRubbish = IsRubbishReady = HasTrainArrived = false;
  isTrainArrivalBlocked = true;
}

void GuideFirstCustomerRubbishGuideContext::UpdateTrip() {
  NewCustomerViewMgr::Instance().OnUpdate();
  if (focus) Focus(focus->object());
  if (!hasTrainStarted) {
    // Once the passenger has a sleepEquip the flag stays set, even if the passenger later gives it
    // up. World, carriages and track begin to update on the following frame; before that only the
    // passengers move.
    hasTrainStarted = focus && focus->sleepEquip;
    return;
  }
  WorldMgr& world = WorldMgr::Instance();
  // While the hold is on, an arrival closer than the reserve is moved to exactly the reserve ahead
  // of the current move time. This comes before world.Update, so the world does its step with the
  // later arrival time.
  if (isTrainArrivalBlocked && world.TrainArrivalTime() - world.trainMoveTime < GUIDE_TRAIN_ARRIVAL_RESERVE_SECONDS)
    world.SetTrainArrivalTime(world.trainMoveTime + GUIDE_TRAIN_ARRIVAL_RESERVE_SECONDS);
  world.Update();
  if (!hasShortenedTrip && world.moveState == WorldMgr::TrainMoveState::Move) {
    // Set before the time is changed and never cleared during the trip: without it the rate would
    // be applied again on every moving frame. The new time is kept at 1 or more.
    hasShortenedTrip = true;
    world.SetTrainArrivalTime(std::max(1.0f, world.TrainArrivalTime() * GUIDE_TRIP_TIME_RATE));
  }
  // Carriages and track are updated after the world, so they work from the train state of this
  // frame.
  NewCarriageViewMgr::Instance().Update();
  TrainLineMgr::Instance().Update();
}

void GuideFirstCustomerRubbishGuideContext::FindRubbish() {
  // The search waits for the trip to start and stops once a piece is chosen, so the hand does not
  // jump to another one that turns up closer.
  if (!hasTrainStarted || guideRubbish || !focus) return;
  const engine::vec3 at = focus->object().transform().position();
  RubbishProxy* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const auto& view : NewCarriageViewMgr::Instance().CarriageViewList()) {
    if (!view) continue;
    RubbishProxy* rubbish = view->GetRubbish(at);
    if (!rubbish) continue;
    const float distance = glm::distance(rubbish->object().transform().position(), at);
    // Each carriage offers one piece, and the one nearest the passenger wins. Starting from
    // infinity, offers at 4, 2.5 and 2.5 leave the first 2.5, because an equal distance does not
    // replace it.
    if (distance < nearestDistance) {
      nearest = rubbish;
      nearestDistance = distance;
    }
  }
  if (!nearest) return;
  guideRubbish = nearest;
  IsRubbishReady = true;
}

void GuideFirstCustomerRubbishGuideContext::UpdateRubbishTap() {
  if (hasClickedGuideRubbish) return;
  if (PressedThisFrame() && guideRubbish) {
    engine::Engine& eng = engine::Engine::Current();
    if (const engine::Camera* camera = CameraMgr::Instance().MainCamera()) {
      // One bit for the rubbish's own layer, so the ray ignores the others: layer 8 gives the mask
      // 256.
      const uint32_t mask = 1u << guideRubbish->object().layer();
      for (const auto& hit :
           eng.physics().RaycastAll(camera->ScreenPointToRay(PointerPosition()), GUIDE_RUBBISH_RAY_DISTANCE, mask)) {
        // All hits are walked because another object on the same layer may lie in front of the
        // chosen piece. The collider may sit on a child of the rubbish, hence Contains.
        if (!hit.collider || !guideRubbish->object().Contains(hit.collider->object())) continue;
        // Set before the click is handed on, so a later call returns at the top and the rubbish
        // gets one click from here.
        hasClickedGuideRubbish = true;
        guideObj.SetShown(false);
        // The hand lies over the rubbish and takes the press, so the tap is handed on as the player's own.
        if (NewCarriageView* view = guideRubbish->carriageView()) guideRubbish->OnPlayerClick(*view);
        return;
      }
    }
  }
  // The rubbish may be gone or already being cleared without the player's tap. That counts as
  // clicked, so the step ends instead of waiting for a piece that can no longer be tapped. A press
  // that missed also reaches this check.
  const bool tappable = guideRubbish && guideRubbish->IsUse && !guideRubbish->isAutoClearing();
  if (!tappable) {
    guideObj.SetShown(false);
    hasClickedGuideRubbish = true;
    return;
  }
  guideObj.PointAt(guideRubbish->object().transform().position());
  guideObj.SetShown(true);
}

void GuideFirstCustomerRubbishGuideContext::OnTrainArrival(const framework::Payload& /*objs*/) {
  // Only recorded here. The arrival step reads it in its own Update, so a message that comes
  // between two frames is not lost.
  HasTrainArrived = true;
}

void GuideFirstCustomerRubbishGuideContext::Unlisten() {
  if (!listening_) return;
  listening_ = false;
  Send::UnregisterMsg(SendType::TrainArrival,
                      framework::BroadcastCallBack::Of<&GuideFirstCustomerRubbishGuideContext::OnTrainArrival>(*this));
}

void GuideFirstCustomerRubbishGuideContext::Dispose() {
  Unlisten();
  // The passenger may have left the scene by now; if it is still there, it gets back its normal
  // speed, registration time and small talk.
  if (focus) {
    focus->RegisterDurationMul = 1;
    focus->MoveSpeed = focusMoveSpeed;
    focus->SetDisableSmallTalk(false);
    focus->ResetSpeed();
  }
  guideObj.Return();
  // Flow and cleaning both stand still again after the trip. The dining unlock resumes the flow,
  // and the last step resumes the cleaning.
  CleanerMgr::Instance().SetPauseClearProgress(true);
  SetGameFlowPaused(true);
}

void GuideClickRubbishDelayNode::Update() {
  // The trip moves first, so the search measures from where the passenger stands in this frame.
  context->UpdateTrip();
  context->FindRubbish();
  if (context->IsRubbishReady) isOver = true;
}

// The piece found earlier may have vanished during the chat in between; the hand is then not
// shown.
void GuideClickNode_1::Start() { context->guideObj.SetShown(static_cast<bool>(context->guideRubbish)); }

void GuideClickNode_1::Update() {
  context->UpdateTrip();
  // May set the clicked flag without a tap, when the rubbish can no longer be cleaned by hand, so
  // the next line covers both ends.
  context->UpdateRubbishTap();
  if (context->hasClickedGuideRubbish) isOver = true;
}

void GuideClickRubbishArrivalNode::Update() {
  context->UpdateTrip();
  // The hold was lifted at the end of the chat before this step, so the trip can now run to its
  // arrival.
  if (context->HasTrainArrived) isOver = true;
}

// --- step 15

void GuideFirstCustomerOpenMainNode::Start() {
  CleanerMgr::Instance().SetPauseClearProgress(false);
  // The flag is saved while this last step starts, before the queue is found empty. WhenOver and
  // its message follow when the chain closes the step at its next update.
  chain->GuideChainOver();
  framework::LocalSave::SetBool(chain->LogOverKey, true);
  OpenMainAndTop();
  isOver = true;
}

}  // namespace game
