/*
 * Moves an agent to a target and keeps its animation, speed and smoke in step. SetPos stores the
 * arrival callback and sends the mover off, and CheckIsReach later fires that callback once per
 * trip. Speed changes pass through SetMoveSpeed, which applies the reward multiplier, and the
 * ChangeSpeed message runs it again when the multiplier changes. A mover speed of zero marks a
 * halted agent, and several methods read it that way. OnCreate looks up the mover, seeker and
 * behaviour tree, and methods that need one of them skip the work when it is absent.
 */
#include "agents/movement/ai_component.h"

#include <utility>

#include "agents/movement/ai_loop_anim.h"
#include "agents/movement/rvo_ai.h"
#include "agents/passengers/head_tips.h"
#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/seeker.h"
#include "framework/bus/send.h"
#include "framework/core/co_delegator.h"
#include "framework/random/random_tool.h"
#include "framework/tools/util.h"
#include "progression/rewards/reward_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/model/carriage_info.h"

namespace game {
namespace {

using framework::SendType;

constexpr std::string_view kSmokeName = "TireSmoke_PS";
constexpr std::string_view kMoveAnimSpeed = "MoveAnimSpeed";
constexpr float kSpeedJitterMin = 0.9f;
constexpr float kSpeedJitterMax = 1.1f;
// The walk cycle was made for a speed of 4: a quarter of the speed is one cycle a second.
constexpr float kWalkCyclePerSpeed = 0.25f;
constexpr float kBoostedWalkCycle = 1.5f;
constexpr float kSkippedClipSeconds = 0.01f;

struct ClipSpeed {
  float fromDuration;
  float speed;
};
// Longer activities play slower; the first row whose duration is reached counts.
constexpr ClipSpeed kClipSpeeds[] = {{12, 0.8f}, {9, 1.0f}};
constexpr float kShortClipSpeed = 1.2f;

float SpeedMul() { return RewardMgr::Instance().GetSpeedMul(); }

// Registering and unregistering each build their own handler, so removal relies on two handlers
// for the same agent and method being matched as equal.
framework::BroadcastCallBack SpeedHandler(AIComponent& agent) {
  return framework::BroadcastCallBack::Of<&AIComponent::OnChangeSpeed>(agent);
}

}  // namespace

void AIComponent::OnEnable() {
  // Drawn anew on each enable, so agents do not walk in lockstep: a default of 4 would give 3.6 to
  // 4.4.
  MoveSpeed = DefaultMoveSpeed * framework::RandomTool::Range(kSpeedJitterMin, kSpeedJitterMax);
  engine::Object* smoke = framework::Util::DeepFind(&object(), kSmokeName);
  particleSystem = smoke ? smoke->Get<engine::ParticleSystem>() : nullptr;
  SetSmoke(false);
  framework::Send::RegisterMsg(SendType::ChangeSpeed, SpeedHandler(*this));
}

void AIComponent::OnDisable() { framework::Send::UnregisterMsg(SendType::ChangeSpeed, SpeedHandler(*this)); }

void AIComponent::Init() {
  AILoopAnim* loop = object().Get<AILoopAnim>();
  _loopAnim = loop ? loop : &object().Add<AILoopAnim>();
}

void AIComponent::OnCreate() {
  // The mover and seeker are looked up once, while the behaviour tree below is fetched and reset
  // on each call.
  if (!_isInit) {
    _ai = object().Get<RVOAI>();
    _seeker = object().Get<engine::Seeker>();
    _isInit = true;
  }
  _behavior = object().Get<engine::BehaviorTree>();
  if (_behavior) _behavior->SetTree(defaultBehavior);
  LoadBehavior();
  if (_seeker) _seeker->SetEnabled(true);
  // With no remembered name, the next trigger is sent even if it equals the last one from before.
  lastTriggerName.clear();
  SetMoveSpeed(MoveSpeed);
  targetNode = {};
}

void AIComponent::SetBehavior(bool enable) {
  if (!_behavior) return;
  _behavior->SetEnabled(enable);
  if (enable)
    _behavior->EnableBehavior();
  else
    _behavior->DisableBehavior();
}

void AIComponent::SetLeaveBehavior() {
  if (!_behavior) return;
  _behavior->SetTree(leaveBehavior);
  SetBehavior(true);
}

void AIComponent::SetForceLeaveBehavior() {
  if (!_behavior) return;
  _behavior->SetTree(forceLeaveBehavior);
  SetBehavior(true);
}

// The pending clip wait and the arrival callback are dropped first, so neither fires for an agent
// that has been put away.
void AIComponent::ForceClear() {
  StopAnimEvent();
  _onReach = nullptr;
  if (_seeker) _seeker->SetEnabled(false);
  ForceStopHeadTip();
  if (_behavior) _behavior->DisableBehavior();
  object().SetActive(false);
}

void AIComponent::ForceStopHeadTip() {
  if (_tips) _tips->ForceClear();
}

void AIComponent::ShowEmoji(EmojiType emoji) {
  if (_tips) _tips->ShowEmoji(emoji);
}

void AIComponent::SetTargetBuilding(BuildingBase* building) { TargetBuilding = building; }

// Starts a new trip. The offset must be stored and the height set before JustChangePos, which
// reads both.
void AIComponent::SetPos(PathPointNode& targetPos, PathRange /*range*/, engine::vec3 LocalOffset,
                         std::function<void()> OnReach) {
  EndPosOffset = LocalOffset;
  // Lets CheckIsReach report again for this trip.
  isReach_ = false;
  _onReach = std::move(OnReach);
  engine::vec3 position = transform().position();
  position.y = DefaulMoveY;
  transform().SetPosition(position);
  targetNode = &targetPos;
  JustChangePos(targetPos.Position());
}

void AIComponent::JustChangePos(engine::vec3 pos) {
  if (!_ai) return;
  const float height = transform().position().y;
  // The target's own height is ignored. With the agent at height 0.5, a target of (10, 3, 5) and
  // an offset of (1, 0, 0), the destination is (11, 0.5, 5).
  _ai->SetDestination({pos.x + EndPosOffset.x, height + EndPosOffset.y, pos.z + EndPosOffset.z});
  SetAnimTrigger(_ai->Speed > 0 ? CustomerAnim::Move : CustomerAnim::Idle, false);
}

void AIComponent::CheckIsReach() {
  RVOAI* mover = _ai.get();
  // Arrival counts only when the mover has a speed, has stopped moving and reports its destination
  // reached. An agent halted with speed zero therefore never arrives.
  if (!mover || mover->Speed <= 0 || mover->canMove || !mover->reachedDestination || isReach_) return;
  targetNode = {};
  // Set before the callback runs, so that a SetPos made inside it can clear the flag and the next
  // arrival is reported too.
  isReach_ = true;
  // The callback stays stored until the next SetPos, and may itself send the agent on.
  if (auto onReach = _onReach) onReach();
}

void AIComponent::ClearTargetPos() {
  _onReach = nullptr;
  targetNode = {};
  isReach_ = false;
  if (!_ai) return;
  _ai->SetDestination(engine::vec3(0));
  // Turning movement off keeps the agent from walking to the world origin, which was set above
  // merely as a cleared destination.
  _ai->canMove = false;
}

void AIComponent::RefreshPath() {
  PathPointNode* node = targetNode.get();
  if (!node || !_ai) return;
  const engine::vec3 pos = node->Position();
  const float height = transform().position().y;
  _ai->SetDestination({pos.x + EndPosOffset.x, height + EndPosOffset.y, pos.z + EndPosOffset.z});
  // A walking agent needs only the new destination. One halted by SetMoveSpeed(0) also gets its
  // walk animation and speed back.
  if (_ai->Speed > 0) return;
  SetAnimTrigger(CustomerAnim::Move, true);
  SetMoveSpeed(MoveSpeed);
}

RVOAI* AIComponent::AI() const { return _ai.get(); }
engine::Seeker* AIComponent::Seeker() const { return _seeker.get(); }
engine::Animator* AIComponent::Anim() const { return _anim.get(); }
AILoopAnim* AIComponent::LoopAnim() const { return _loopAnim.get(); }
PathPointNode* AIComponent::TargetNode() const { return targetNode.get(); }

bool AIComponent::RVOIsReach() const { return _ai && _ai->reachedDestination; }

// At speed 4 and multiplier 1 the mover gets 4 and the walk plays one cycle a second. At
// multiplier 2 the mover gets 8 and the cycle 4 * 0.25 * 2 * 1.5 = 3.
void AIComponent::SetMoveSpeed(float speed) {
  const float mul = SpeedMul();
  if (_ai) _ai->Speed = mul * speed;
  if (engine::Animator* anim = _anim.get())
    anim->SetFloat(kMoveAnimSpeed, speed * kWalkCyclePerSpeed * mul * (mul > 1 ? kBoostedWalkCycle : 1));
  SetSmoke(mul > 1);
}

void AIComponent::OnChangeSpeed(const framework::Payload& /*objs*/) {
  // A halted agent is given zero again, so a change of multiplier does not set it walking.
  const bool moving = _ai && _ai->Speed != 0;
  SetMoveSpeed(moving ? MoveSpeed : 0);
}

// The target and callback are kept, so RefreshPath can resume the trip.
void AIComponent::StopMoveAtRotte() {
  SetAnimTrigger(CustomerAnim::Shake, false);
  SetMoveSpeed(0);
}

void AIComponent::SetAnimTrigger(CustomerAnim value, bool needChangeSpeed) {
  SetAnimTrigger(framework::EnumName(value), needChangeSpeed);
  SetSmoke(value == CustomerAnim::Move && SpeedMul() > 1);
}

void AIComponent::SetAnimTrigger(std::string_view triggerName, bool needChangeSpeed) {
  engine::Animator* anim = _anim.get();
  if (lastTriggerName.empty() || lastTriggerName != triggerName) {
    // The old trigger is reset so that, if still waiting, it cannot fire after the new one.
    if (anim && !lastTriggerName.empty()) anim->ResetTrigger(lastTriggerName);
    if (anim) anim->SetTrigger(triggerName);
    lastTriggerName = triggerName;
  }
  // Applied even when the trigger is unchanged, so a repeated call can still alter the playback
  // speed.
  if (anim) anim->speed = needChangeSpeed ? GetAnimSpeed() : 1;
}

float AIComponent::GetAnimSpeed() const {
  const BuildingBase* building = TargetBuilding.get();
  if (!building || !building->Data) return 1;
  const float duration = building->Data->Duration;
  // The rows must run from longest to shortest: 15 stops at the first with 0.8, 10 gives 1.0, and
  // 5 matches none and gets 1.2.
  for (const auto& [fromDuration, speed] : kClipSpeeds)
    if (duration >= fromDuration) return speed;
  return kShortClipSpeed;
}

void AIComponent::PlayAnim(std::string_view clipName, std::function<void()> onComplete, bool isSuccess, int loopTimes,
                           bool needChangeSpeed) {
  // A clip with no loops and no success is not played at all, but its callback still comes, a
  // moment later and not inside this call.
  if (loopTimes == 0 && !isSuccess) {
    if (onComplete) framework::CoDelegator::Coroutine(AnimCallBack(kSkippedClipSeconds, std::move(onComplete)));
    return;
  }
  engine::Animator* anim = _anim.get();
  if (!anim) return;
  anim->Play(clipName);
  anim->speed = needChangeSpeed ? GetAnimSpeed() : 1;
  // Stops the wait for the previous clip, so a clip that is replaced does not report completion.
  StopAnimEvent();
  if (!onComplete) return;
  // A 2-second clip at speed 0.8 played 3 times waits 2 / 0.8 * 3 = 7.5 seconds. The check avoids
  // dividing by a zero speed.
  const float seconds = anim->speed > 0 ? anim->ClipLength(clipName) / anim->speed * static_cast<float>(loopTimes) : 0;
  _animEvent = StartRoutine(AnimCallBack(seconds, std::move(onComplete)));
}

void AIComponent::SetDefaulAnimLayerWeight() { SetTakeAnimLayerWeight(0); }

// Gives one layer full weight and the others none. An index outside the range leaves every layer
// at zero.
void AIComponent::SetTakeAnimLayerWeight(int index) {
  engine::Animator* anim = _anim.get();
  if (!anim) return;
  for (int layer = 0; layer < anim->layerCount(); ++layer) anim->SetLayerWeight(layer, layer == index ? 1.f : 0.f);
}

void AIComponent::SetAnimator(engine::Animator* animator) {
  _anim = animator;
  // The new animator has not received the last trigger, so it is forgotten and can be sent again.
  lastTriggerName.clear();
}

void AIComponent::StopAnimEvent() {
  // The handle is emptied as it is passed on, so a second call finds nothing to stop.
  if (_animEvent) StopRoutine(std::exchange(_animEvent, {}));
}

void AIComponent::SetSmoke(bool play) {
  engine::ParticleSystem* smoke = particleSystem.get();
  if (!smoke) return;
  if (play)
    smoke->Play();
  else
    smoke->Stop();
}

// The callback is taken by value because the routine outlives the call that started it. It is
// called unchecked, so callers must pass one that is set.
engine::Routine AIComponent::AnimCallBack(float seconds, std::function<void()> onComplete) {
  co_await engine::WaitSeconds{seconds};
  onComplete();
}

}  // namespace game
