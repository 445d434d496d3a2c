/*
 * Scales, moves, swings, fades and shakes objects over time, one small component per effect. Most
 * keep a timer as a fraction of their length: Update adds Progress(), the fraction is eased or
 * mixed between two values, and the result goes to the transform, text or graphic. One-shot
 * effects wait for a call that raises a running flag; ping-pongs start when enabled. Frames are
 * computed from stored start or rest values rather than from the previous frame, so rounding does
 * not build up, but those values must be right before the effect runs.
 */
#include "framework/anim/anim_components.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "framework/tools/util.h"

namespace framework {
namespace {
float Dt() { return engine::Engine::Current().time().deltaTime(); }
float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// This frame's share of an animation of `length` seconds. One of no length takes a single frame; dividing by it
// would carry infinities into the timers and NaN into the placement.
float Progress(float length) { return length > 0 ? Dt() / length : 1; }
}  // namespace

// --- ScaleToAnim

void ScaleToAnim::CallAnim(float form, float To, float delay, std::function<void()> callBack) {
  // A call during a running animation is dropped whole: its callback is neither stored nor called.
  if (InAnim) return;
  CallBack = std::move(callBack);
  FromScale = form;
  ToScale = To;
  useVectorScale = false;
  InAnim = true;
  Timer = AnimTime > 0 ? delay / AnimTime : 0;
  Util::SetScale(transform(), form);
}

void ScaleToAnim::CallAnim(engine::vec3 from, engine::vec3 to, float delay, std::function<void()> callBack) {
  if (InAnim) return;
  CallBack = std::move(callBack);
  fromScaleVector = from;
  toScaleVector = to;
  useVectorScale = true;
  InAnim = true;
  Timer = AnimTime > 0 ? delay / AnimTime : 0;
  transform().SetLocalScale(from);
}

void ScaleToAnim::Update() {
  if (!InAnim) return;
  Timer += Progress(AnimTime);
  if (Timer < 1) {
    ApplyScale(EaseTool::GetEase(AnimEaseType, Clamp01(Timer)));
    return;
  }
  Finish();
}

// The callback runs while the animation still counts as running, so a CallAnim from inside it is ignored.
void ScaleToAnim::Finish() {
  if (CallBack) CallBack();
  Timer = 0;
  InAnim = false;
  CallBack = nullptr;
  // Written after the callback, so it overrides a scale set there. Passing 1 instead of an eased
  // value lands on the goal whatever the curve.
  ApplyScale(1);
}

// Jumps to the goal and runs the callback at once, whereas ToDefault drops the callback and leaves
// the scale as it stands.
void ScaleToAnim::Stop() {
  if (!InAnim) return;
  Timer = 1;
  Finish();
}

void ScaleToAnim::ToDefault() {
  CallBack = nullptr;
  Timer = 0;
  InAnim = false;
}

// The vector form clamps, so a curve that overshoots is cut off at the goal; the uniform form lets
// it through. From 1 to 2 at progress 1.1, the uniform scale is 2.1 and the vector one 2.
void ScaleToAnim::ApplyScale(float progress) {
  if (useVectorScale) {
    transform().SetLocalScale(glm::mix(fromScaleVector, toScaleVector, Clamp01(progress)));
  } else {
    Util::SetScale(transform(), FromScale + (ToScale - FromScale) * progress);
  }
}

// --- ScaleAnim

void ScaleAnim::Awake() { DefaultScale = transform().localScale(); }

void ScaleAnim::CallAnim() {
  if (InAnim) return;
  InAnim = true;
  Timer = 0;
}

void ScaleAnim::ToDefault() {
  if (!isActiveAndEnabled()) return;
  InAnim = false;
  transform().SetLocalScale(DefaultScale);
}

void ScaleAnim::Update() {
  if (!InAnim) return;
  Timer += Progress(AnimTime);
  if (Timer >= 1) {
    ToDefault();
    return;
  }
  // ScaleExpend is an absolute gain on x, turned into a ratio so that the other axes keep their
  // proportions. With a default of (2, 4, 1), ScaleExpend 0.5 and ease 1, grow is 0.25 and the
  // scale (2.5, 5, 1.25). A zero x gives no growth instead of a division by zero.
  const float grow = DefaultScale.x != 0 ? EaseTool::GetEase(AnimEaseType, Timer) * ScaleExpend / DefaultScale.x : 0;
  transform().SetLocalScale((1 + grow) * DefaultScale);
}

// --- LoopScaleAnim, LoopMoveAnim

void LoopAnimBase::Awake() { inAnim = InAnim; }

// InAnim is the request and inAnim the actual state. The request is read only when a lap ends, so
// SetAnim(false) lets the current lap finish; ContinueOrStop, when set, replaces the request at
// that moment.
void LoopAnimBase::Update() {
  if (inAnim) {
    Timer += Progress(AnimTime);
    if (Timer >= 1) {
      // Keeps the remainder so the rhythm holds: 1.05 goes on from 0.05.
      Timer -= 1;
      if (ContinueOrStop) InAnim = ContinueOrStop();
      inAnim = InAnim;
    }
    Apply(EaseTool::GetEase(easeType, Timer));
    return;
  }
  if (!CanAutoStart) return;
  // Measured in laps, not seconds: with an AnimTime of 2 the condition is asked once a second.
  constexpr float kPollEvery = 0.5f;
  Timer += Progress(AnimTime);
  if (Timer < kPollEvery) return;
  Timer -= kPollEvery;
  if (ContinueOrStop && ContinueOrStop()) {
    InAnim = inAnim = true;
    Timer = 0;
  }
}

void LoopAnimBase::SetAnim(bool isActive) {
  InAnim = isActive;
  if (!isActive) return;
  inAnim = true;
  Timer = 0;
}

void LoopScaleAnim::Apply(float e) { Util::SetScale(transform(), DefaultScale + e * ScaleExpend); }
// Only writes the scale; a loop still running overwrites it at its next Update.
void LoopScaleAnim::ToDefault() { Util::SetScale(transform(), DefaultScale); }
void LoopMoveAnim::Apply(float e) { transform().SetLocalPosition(DefaultLocalPosition + e * MoveExpend); }
void LoopMoveAnim::ToDefault() { transform().SetLocalPosition(DefaultLocalPosition); }

// --- ElevatorAnim

void ElevatorAnim::DoMoveAnim(engine::vec3 position, float value, std::function<void()> onArrive) {
  AnimTimer = 0;
  callBack = std::move(onArrive);
  StartPos = transform().position();
  GoalPos = position;
  AnimContinueTime = value;
  InAnim = true;
}

void ElevatorAnim::Update() {
  if (!InAnim) return;
  AnimTimer += Progress(AnimContinueTime);
  if (AnimTimer < 1) {
    transform().SetPosition(glm::mix(StartPos, GoalPos, AnimTimer));
    return;
  }
  AnimTimer = 0;
  transform().SetPosition(GoalPos);
  InAnim = false;
  // Moved out, with InAnim already cleared, so the callback can start the next move without its
  // new state being wiped here.
  std::function<void()> done = std::move(callBack);
  callBack = nullptr;
  if (done) done();
}

void ElevatorAnim::OnDisable() { InAnim = false; }

// --- ElevatorAnimAuto, Swinging

void PingPongBase::OnEnable() {
  dir = 1;
  AnimTimer = isRandomStart ? engine::Engine::Current().random().value() : 0;
  // value() may give 1 exactly; the range is [0, 1).
  if (AnimTimer >= 1) AnimTimer = 0;
}

void PingPongBase::Update() {
  // Speed is in crossings per second: 0.5 takes two seconds from one end to the other.
  AnimTimer += Dt() * dir * Speed;
  if (AnimTimer >= 1) {
    dir = -1;
    AnimTimer = 1;
  } else if (AnimTimer <= 0) {
    dir = 1;
    AnimTimer = 0;
  }
  Apply();
}

void ElevatorAnimAuto::OnEnable() {
  PingPongBase::OnEnable();
  InitLocal = transform().localPosition();
}

// Puts the object back so that the next OnEnable records the same origin; otherwise each disabling
// would shift the path.
void ElevatorAnimAuto::OnDisable() { transform().SetLocalPosition(InitLocal); }

void ElevatorAnimAuto::Apply() {
  transform().SetLocalPosition(InitLocal + glm::mix(LocalStartRange, LocalEndRange, AnimTimer));
}

void Swinging::Apply() {
  Rotate = glm::mix(StartRotate, EndStartRotate, AnimTimer);
  transform().SetLocalEulerAngles(Rotate);
}

// --- SpriteRenderAppearAutoAnim

void SpriteRenderAppearAutoAnim::Awake() {
  spriteRenderer = Get<engine::Graphic>();
  if (!spriteRenderer) {
    SetEnabled(false);
    return;
  }
  DefaultColor = color = spriteRenderer->color;
}

void SpriteRenderAppearAutoAnim::SetAlpha(float alpha) {
  if (engine::Graphic* sprite = spriteRenderer.get()) {
    // Read afresh so that a tint set elsewhere survives and only alpha changes.
    color = sprite->color;
    color.a = alpha;
    sprite->color = color;
  }
}

void SpriteRenderAppearAutoAnim::Appear() {
  SetAlpha(0);
  Timer = 1;
}

void SpriteRenderAppearAutoAnim::Disappear() {
  SetAlpha(1);
  Timer = 1;
}

void SpriteRenderAppearAutoAnim::SetActive(bool shown) { SetAlpha(shown ? 1.0f : 0.0f); }

void SpriteRenderAppearAutoAnim::ToDefault() {
  if (engine::Graphic* sprite = spriteRenderer.get()) sprite->color = color = DefaultColor;
}

void SpriteRenderAppearAutoAnim::Update() {
  if (Timer <= 0) return;
  Timer -= Progress(AnimTime);
  SetAlpha(isAppear ? Timer : 1 - Timer);
}

// --- TextColorAnim, TextScaleTipAnim

void TextColorAnim::Awake() {
  text = Get<engine::Text>();
  if (!text) {
    SetEnabled(false);
    return;
  }
  InitColor = text->color;
}

void TextColorAnim::CallAnim() {
  if (InAnim) return;
  InAnim = true;
  Timer = 0;
}

void TextColorAnim::ToDefault() {
  if (!isActiveAndEnabled()) return;
  InAnim = false;
  if (engine::Text* label = text.get()) label->color = InitColor;
}

void TextColorAnim::Update() {
  if (!InAnim) return;
  Timer += Progress(AnimTime);
  if (Timer >= 1) {
    ToDefault();
    return;
  }
  if (engine::Text* label = text.get()) label->color = glm::mix(InitColor, ToAnimColor, Timer);
  // Runs after the colour and not on the last frame, where ToDefault restores the rest state.
  Step();
}

void TextScaleTipAnim::Awake() {
  TextColorAnim::Awake();
  // One number stands for the whole scale, so x is taken for all axes.
  DefaultScale = transform().localScale().x;
}

void TextScaleTipAnim::Step() {
  Util::SetScale(transform(), DefaultScale + EaseTool::GetEase(EaseType::Sinhalf, Timer) * ScaleExpend);
}

void TextScaleTipAnim::ToDefault() {
  if (!isActiveAndEnabled()) return;
  TextColorAnim::ToDefault();
  Util::SetScale(transform(), DefaultScale);
}

// --- TransfomrShockAnim

void TransfomrShockAnim::OnEnable() {
  AnimTimer = 0;
  GapTimer = 0;
  // Computed only here, so a new targetFrameRate takes effect at the next enabling.
  nextUpdateTime = 1 / targetFrameRate;
}

void TransfomrShockAnim::OnDisable() { ToDefault(); }

void TransfomrShockAnim::CallShock() {
  if (AnimTimer > 0) return;
  AnimTimer = kShockLength;
}

// Call this at rest: in mid-shake it would record a shifted x as the one to return to.
void TransfomrShockAnim::LogInitLocalX() { InitLocalX = transform().localPosition().x; }

void TransfomrShockAnim::ToDefault() { Util::SetPosX(transform(), InitLocalX); }

void TransfomrShockAnim::Update() {
  if (AnimTimer <= 0) return;
  float step = Dt();
  if (EnableLimit) {
    // The frame's time counts towards the step it completes, so the shake keeps the target rate.
    GapTimer += step;
    if (GapTimer < nextUpdateTime) return;
    GapTimer -= nextUpdateTime;
    step = nextUpdateTime;
  }
  // The timer is also the angle of the sine, in radians, and falls by 3 per AnimTime: with
  // AnimTime 0.5, a step of 0.02 takes off 0.12.
  AnimTimer = AnimTime > 0 ? AnimTimer - 3 * step / AnimTime : 0;
  Util::SetPosX(transform(), InitLocalX + std::sin(AnimTimer) * ShockOffset);
}

}  // namespace framework
