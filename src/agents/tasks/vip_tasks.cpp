/*
 * Runs the VIP's stay at its stand, from the first shared variables to a bed or a departure.
 * InitRichManData fills the variables that the other tasks read. CheckAcceptRichman and
 * CheckFullAction_Continue then wait on bus messages: the handlers mostly set flags, and the next
 * OnUpdate turns those flags into a task status. Both tasks register in OnStart and must
 * unregister in OnEnd with the same callbacks. They share the VIP's tap target, which either of
 * them hides when it ends.
 */
#include "agents/tasks/vip_tasks.h"

#include <vector>

#include "agents/movement/customer_anim.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/rich_man_proxy.h"
#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "framework/bus/send.h"
#include "framework/core/co_delegator.h"
#include "framework/pool/object_pool.h"
#include "framework/random/coordinate_tool.h"
#include "framework/time/ease.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "framework/window/window_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/reward_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/reception/special_building_base.h"

namespace game {

using engine::bt::TaskStatus;
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

namespace {
constexpr std::string_view kClickProxyName = "ClickProxy";
constexpr std::string_view kLuggageName = "Luggage_Rich";
constexpr float kTapRadius = 1.2f;

engine::Object* ClickProxyObject(NewCustomerView& vip) {
  engine::Object* model = vip.Root();
  return model ? model->Find(kClickProxyName) : nullptr;
}

// The tap target, made on a model that came without one: a ball the finger can find, as big as the VIP.
engine::Object* EnsureTapTarget(NewCustomerView& vip) {
  // A target that is already there is reused, so repeated runs do not stack up colliders.
  if (engine::Object* found = ClickProxyObject(vip)) return found;
  engine::Object* model = vip.Root();
  if (!model) return nullptr;
  engine::Object& target = engine::Engine::Current().scene().Create(std::string(kClickProxyName), model);
  auto& ball = target.Add<engine::SphereCollider>();
  ball.radius = kTapRadius;
  ball.isTrigger = true;
  target.Add<framework::ClickProxy>();
  return &target;
}

void StopParticles(NewCustomerView& vip) {
  std::vector<engine::ParticleSystem*> systems;
  vip.object().GetAllInChildren(systems, true);
  for (engine::ParticleSystem* system : systems) system->Stop();
}

void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// --- the stand

void InitRichManData::OnStart() {
  NewCustomerView* vip = Get<NewCustomerView>();
  // The three variables are set before the null check, so later tasks see this run's values even
  // when there is no VIP.
  Customer.Set(vip);
  auto& layout = NewCarriageViewMgr::Instance();
  SpecialBuilding.Set(layout.GetRegisterBuilding());
  PathPointNode.Set(layout.GetVipStandPos());
  if (!vip) return;
  // The target stays hidden on the way to the stand; CheckAcceptRichman::OnStart shows it once the
  // VIP can be tapped.
  if (engine::Object* tapTarget = ClickProxyObject(*vip)) tapTarget->SetActive(false);
  vip->object().SetParent(framework::ObjectPool::Instance().root(), true);
}

// --- waiting for the player

void CheckAcceptRichman::OnStart() {
  // Callbacks guarded in an earlier run are dropped first, so that an old clap's end cannot act on
  // the flags reset below.
  life_.Renew();
  Accept = false;
  Inwork = false;
  updateTimer = framework::UpdateTimer(kClapSeconds);
  NewCustomerView* vip = Guest->get();
  // Without a VIP nothing is registered and Inwork stays false; OnUpdate then fails at its own
  // check.
  if (!vip) return;
  Send::RegisterMsg(SendType::AddRewardTime, BroadcastCallBack::Of<&CheckAcceptRichman::OnAddRewardTime>(*this));
  Send::RegisterMsg(SendType::RichManLeave, BroadcastCallBack::Of<&CheckAcceptRichman::OnRichManLeave>(*this));
  if (engine::Object* tapTarget = EnsureTapTarget(*vip)) {
    tapTarget->SetActive(true);
    // The object may come with the model and lack the component, so it is added here if needed.
    auto& proxy = framework::Util::AddMissingComponent<framework::ClickProxy>(*tapTarget);
    proxy.SetEvent(life_.Guard([this] { OnTap(); }));
    clickProxy = proxy;
  }
  Luggage_Rich = framework::Util::DeepFind(vip->Root(), kLuggageName);
  Inwork = true;
  Send::SendMsg(SendType::RichManCanClick);
}

// A tap only opens the offer. Acceptance arrives later as an AddRewardTime message, and until then
// the task keeps running.
void CheckAcceptRichman::OnTap() {
  framework::WindowMgr::Instance().OpenWindow<ADRewardWindow>();
  if (ADRewardWindow* offer = ADRewardWindow::Instance()) offer->SetData(RewardItemType::RichMan, 0, nullptr);
  Send::SendMsg(SendType::RichManPreReception);
}

void CheckAcceptRichman::OnAddRewardTime(const framework::Payload& objs) {
  // The same message serves other reward types, which must not accept the VIP's offer.
  if (objs.Get<RewardItemType>(0) != RewardItemType::RichMan) return;
  NewCustomerView* vip = Guest->get();
  if (!vip) return;
  StopParticles(*vip);
  // Only the flags change here; the bed is sought in the next OnUpdate, where the result can be
  // returned as the task's status.
  Accept = true;
  Inwork = false;
  SetActive(Luggage_Rich, true);
}

void CheckAcceptRichman::OnRichManLeave(const framework::Payload& /*objs*/) {
  // The luggage is shown again right below, so the clap's end has nothing left to do. Clearing
  // Inwork makes the next OnUpdate fail, unless the offer was already accepted.
  StopPendingCall();
  Inwork = false;
  SetActive(Luggage_Rich, true);
  if (NewCustomerView* vip = Guest->get()) StopParticles(*vip);
}

TaskStatus CheckAcceptRichman::OnUpdate() {
  NewCustomerView* vip = Guest->get();
  if (!vip) return TaskStatus::Failure;
  engine::Transform& body = vip->transform();
  engine::vec3 angles = body.localEulerAngles();
  angles.y = framework::LerpTool::SpeedLerp(angles.y, GoalYRotate, kTurnDegreesPerSecond);
  body.SetLocalEulerAngles(angles);

  // The two flags give three cases: neither set means the VIP is leaving, Accept leads to TakeBed,
  // and Inwork alone keeps it waiting. Accept has to be tested here too, because accepting clears
  // Inwork.
  if (!Inwork && !Accept) return TaskStatus::Failure;
  if (updateTimer.Update(engine::Engine::Current().time().deltaTime())) Clap();
  if (Accept) return TakeBed(*vip);
  PlaceTapTarget();
  return TaskStatus::Running;
}

TaskStatus CheckAcceptRichman::TakeBed(NewCustomerView& vip) {
  auto& layout = NewCarriageViewMgr::Instance();
  // The return value is true when no bed could be found. The VIP's own handle is checked as well,
  // so that the code below always has a bed to send.
  const bool noBedLeft = layout.SetBedForce(vip);
  EquipmentSleep* bed = vip.sleepEquip.get();
  if (noBedLeft || !bed) {
    // Every bed taken and none held: the VIP cannot stay, and an empty bed would read to every passenger in
    // check-in as its own being taken. It goes, which resumes the check-ins its tap paused.
    Accept = false;
    return TaskStatus::Failure;
  }
  auto& pay = framework::Util::AddMissingComponent<RichManProxy>(vip.object());
  pay.StartWork(RewardMgr::Instance().GetFlyRewardGold());
  // Sent only after the pay has started and with a bed that exists, since listeners get the bed
  // itself as payload.
  Send::SendMsg(SendType::RichManReception, {bed});
  return TaskStatus::Success;
}

// Starts one clap and schedules its end. With the timer at 6 seconds and the clap at 1.3, a clap
// begun at 6.0 ends at 7.3, well before the next one at 12.0. The luggage is hidden for that time.
void CheckAcceptRichman::Clap() {
  NewCustomerView* vip = Guest->get();
  if (!vip) return;
  if (engine::Animator* animator = vip->Anim()) animator->Rebind();
  vip->SetAnimTrigger(CustomerAnim::Clap, true);
  SetActive(Luggage_Rich, false);
  // At most one clap end is due at a time; an older one would cut the new clap short.
  StopPendingCall();
  // The VIP may be gone when the delay is over, so the call keeps a handle and looks it up again
  // instead of holding a pointer.
  engine::Handle<NewCustomerView> held = vip;
  pendingCall_ = framework::ToolMgr::DelayCallBack(life_.Guard([this, held] {
    NewCustomerView* clapping = held.get();
    // Idle is set only if the VIP is still waiting and has not been given the Move trigger
    // meanwhile; otherwise a walking VIP would be put back to standing.
    if (clapping && Inwork && clapping->LastTriggerName() != framework::EnumName(CustomerAnim::Move))
      clapping->SetAnimTrigger(CustomerAnim::Idle, true);
    SetActive(Luggage_Rich, true);
    // The call is running out by itself, so its handle is cleared to keep StopPendingCall from
    // stopping it later.
    pendingCall_ = {};
  }),
                                                   kClapLengthSeconds);
}

void CheckAcceptRichman::StopPendingCall() {
  if (pendingCall_) framework::CoDelegator::StopCoroutineEx(pendingCall_);
  pendingCall_ = {};
}

// Moves the tap target from the VIP toward the camera by kTapTargetLift. If the direction to the
// camera is (0, 0, -1), a VIP at (2, 0, 5) gets its target at (2, 0, -5). It is repeated on each
// waiting update, so the target follows both the VIP and the camera.
void CheckAcceptRichman::PlaceTapTarget() {
  NewCustomerView* vip = Guest->get();
  framework::ClickProxy* proxy = clickProxy.get();
  engine::Camera* camera = CameraMgr::Instance().MainCamera();
  if (!vip || !proxy || !camera) return;
  const engine::vec3 at = vip->transform().position();
  const engine::vec2 screen = framework::coordinateTool::World2Screen(*camera, at);
  const engine::vec3 towardCamera = -framework::ToolMgr::GetCameraDir(*camera, screen);
  proxy->transform().SetPosition(at + towardCamera * kTapTargetLift);
}

void CheckAcceptRichman::OnEnd() {
  Send::UnregisterMsg(SendType::AddRewardTime, BroadcastCallBack::Of<&CheckAcceptRichman::OnAddRewardTime>(*this));
  Send::UnregisterMsg(SendType::RichManLeave, BroadcastCallBack::Of<&CheckAcceptRichman::OnRichManLeave>(*this));
  // ClickProxyObject only looks the target up; ending the task must not create one on a model that
  // has none.
  if (NewCustomerView* vip = Guest->get())
    if (engine::Object* tapTarget = ClickProxyObject(*vip)) tapTarget->SetActive(false);
  // Guarded calls keep working until the next Renew or the task's destruction, so the tap event
  // has to be removed here or a finished task would still open the offer.
  if (framework::ClickProxy* proxy = clickProxy.get()) proxy->SetEvent(nullptr);
  StopPendingCall();
}

// --- giving up

void CheckFullAction_Continue::OnStart() {
  UnAccept = false;
  Send::RegisterMsg(SendType::HideRewardBtn, BroadcastCallBack::Of<&CheckFullAction_Continue::OnHideRewardBtn>(*this));
  Send::RegisterMsg(SendType::RegistrationOver,
                    BroadcastCallBack::Of<&CheckFullAction_Continue::OnRegistrationOver>(*this));
}

void CheckFullAction_Continue::OnHideRewardBtn(const framework::Payload& objs) {
  // Hiding the button of another reward type says nothing about the VIP's offer.
  if (objs.Get<RewardItemType>(0) == RewardItemType::RichMan) UnAccept = true;
}

void CheckFullAction_Continue::OnRegistrationOver(const framework::Payload& /*objs*/) {
  const auto& layout = NewCarriageViewMgr::Instance();
  // Both conditions are needed: while a bed is empty or one is still in pre-registration, the VIP
  // keeps waiting.
  if (!layout.HasEmptyBed() && layout.NoInPreRegistBed()) UnAccept = true;
}

// This task never succeeds. Once UnAccept is set it stays set until the next OnStart, so a message
// that arrives between updates is not lost.
TaskStatus CheckFullAction_Continue::OnUpdate() { return UnAccept ? TaskStatus::Failure : TaskStatus::Running; }

void CheckFullAction_Continue::OnEnd() {
  if (NewCustomerView* vip = Guest->get())
    if (engine::Object* tapTarget = ClickProxyObject(*vip)) tapTarget->SetActive(false);
  Send::UnregisterMsg(SendType::HideRewardBtn,
                      BroadcastCallBack::Of<&CheckFullAction_Continue::OnHideRewardBtn>(*this));
  Send::UnregisterMsg(SendType::RegistrationOver,
                      BroadcastCallBack::Of<&CheckFullAction_Continue::OnRegistrationOver>(*this));
}

}  // namespace game
