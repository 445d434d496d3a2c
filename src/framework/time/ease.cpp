/*
 * Evaluates easing curves and runs value animations on them. Ease puts a state into the list,
 * Update moves every state on by the frame's game time, and Step works out the progress and calls
 * the callbacks. Callbacks run in the middle of Update's walk and may call Ease again, so the walk
 * uses indices and generations, not references held across a call. SpeedLerp keeps no state and
 * reads the same frame time.
 */
#include "framework/time/ease.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"

namespace framework {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kBeatLength = 0.3f;  // HeartBeat: two beats of this length, then rest

}  // namespace

float EaseTool::GetEase(EaseType easeType, float t) {
  switch (easeType) {
    case EaseType::InSine:
      return 1 - std::cos(t * kPi / 2);
    case EaseType::InCubic:
      return t * t * t;
    case EaseType::OutSine:
      return std::sin(t * kPi / 2);
    case EaseType::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case EaseType::OutBack:
      // Starts at 0 and ends at 1 but overshoots on the way: t = 0.5 gives about 1.088.
      return 1 + OutBackc3 * std::pow(t - 1, 3.0f) + OutBackc1 * std::pow(t - 1, 2.0f);
    case EaseType::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case EaseType::InOutCubic:
      // Both halves meet at 0.5 when t is 0.5, so the curve has no jump.
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3.0f) / 2;
    case EaseType::Sin:
      return std::sin(2 * kPi * t);
    case EaseType::Sinhalf:
      return std::sin(kPi * t);
    case EaseType::Sin_2:
      // Swings around 1, not 0: 0 at t = 0.25 and 2 at t = 0.75.
      return 1 + std::sin(-2 * kPi * t);
    case EaseType::mul2:
      return 1 - std::pow(2 * t - 1, 2.0f);
    case EaseType::FlatBridge:
      // The tenth power keeps the middle flat: t = 0.25 already gives about 0.999, and only the
      // ends drop to 0.
      return 1 - std::pow(2 * t - 1, 10.0f);
    case EaseType::Line:
      return t;
    case EaseType::HeartBeat:
      if (t < kBeatLength) return 1 + 0.4f * std::sin(kPi * t / kBeatLength);
      // The second beat is the stronger: the peaks are 1.4 at t = 0.15 and 1.6 at t = 0.45.
      if (t < 2 * kBeatLength) return 1 + 0.6f * std::sin(kPi * (t - kBeatLength) / kBeatLength);
      return 1;
    case EaseType::DoubleScale: {
      const float s = std::sin(2 * kPi * t);
      return s * s;
    }
  }
  return 0;
}

bool EaseState::Step(float delta) {
  // The flag is needed beside the handle: without it, an animation started with no owner would
  // look like one whose owner is gone.
  if (hasOwner) {
    const engine::Object* owner = guarantee.get();
    // A destroyed owner must not have its callbacks run with it; an inactive one ends the animation too.
    if (!owner || owner->destroyed() || !owner->activeSelf()) return true;
  }
  // A zero duration would feed the callback infinities; it finishes at once instead.
  lerp = time > 0 ? lerp + delta / time : std::numeric_limits<float>::infinity();
  if (time > 0 && action) action(EaseTool::GetEase(easeType, lerp));
  // Progress of exactly 1 does not finish. With a time of 2 and frames of 0.5, the fourth frame
  // reaches 1 and the fifth, at 1.25, ends it.
  if (lerp > 1) {
    if (action) action(EaseTool::GetEase(easeType, 1));
    if (OnOver) OnOver();
    return true;
  }
  return false;
}

void EaseAnimMgr::Ease(float time, EaseType easeType, std::function<void(float)> action, std::function<void()> onOver,
                       engine::Object* guarantee) {
  EaseState state{guarantee,        time, 0, std::move(action), std::move(onOver), easeType, guarantee != nullptr,
                  nextGeneration_++};
  if (guarantee) {
    for (EaseState& running : Views) {
      if (running.hasOwner && running.guarantee == guarantee) {
        running = std::move(state);
        return;
      }
    }
  }
  Views.push_back(std::move(state));
}

void EaseAnimMgr::Update() {
  const float delta = engine::Engine::Current().time().deltaTime();
  for (size_t i = 0; i < Views.size(); ++i) {
    // The animation leaves the list while its callbacks run: they may start others, which may move the list.
    EaseState running = std::move(Views[i]);
    const uint64_t generation = running.generation;
    const bool finished = running.Step(delta);
    if (Views[i].generation != generation) continue;  // restarted from its own callback: the new one stands
    if (finished) {
      Views.erase(Views.begin() + static_cast<std::ptrdiff_t>(i));
      // At index 0 this wraps around, and the loop's increment brings it back to 0, so the element
      // that moved up is not skipped.
      --i;
    } else {
      // The slot is still the right one: Ease only appends or replaces in place, and erasing is
      // left to this loop.
      Views[i] = std::move(running);
    }
  }
}

float LerpTool::SpeedLerp(float from, float to, float speed) {
  const float distance = std::fabs(to - from);
  // The tolerance grows with the size of the values, because large floats cannot come closer than
  // their own spacing.
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(from), std::fabs(to)), 8 * std::numeric_limits<float>::denorm_min());
  if (distance < tolerance) return to;
  const float step = engine::Engine::Current().time().deltaTime() * speed;
  // Stops at the target instead of stepping over it. From 0 to 10 at speed 5, a frame of 0.02
  // moves 0.1.
  if (step >= distance) return to;
  return from + step * (to - from >= 0 ? 1.0f : -1.0f);
}

}  // namespace framework
