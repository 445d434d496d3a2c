// Easing curves, and eased value animations: a curve's value fed to a callback every frame of game time, at most
// one animation per owner object. An animation ends when its progress passes 1 (the callback then sees the value
// past 1 and then exactly at 1, and the end call follows); when its owner is inactive itself or gone (no calls);
// or when a new one starts on the same owner (no end call).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace framework {

// clang-format off
#define FRAMEWORK_EASE_TYPES(X) \
  X(InSine, 0) X(InCubic, 1) X(OutSine, 2) X(OutCubic, 3) X(OutBack, 4) X(InOutSine, 5) X(InOutCubic, 6) \
  X(Sin, 7) X(Sinhalf, 8) X(Sin_2, 9) X(mul2, 10) X(FlatBridge, 11) X(Line, 12) X(HeartBeat, 13) X(DoubleScale, 14)
// clang-format on

FRAMEWORK_ENUM(EaseType, FRAMEWORK_EASE_TYPES)

class EaseTool {
 public:
  static constexpr float OutBackc1 = 1.70158f;
  static constexpr float OutBackc3 = OutBackc1 + 1;

  // The curve at `t`, in single precision; `t` is not clamped. A number without a curve gives 0.
  [[nodiscard]] static float GetEase(EaseType easeType, float t);
};

// One running animation.
struct EaseState {
  engine::Handle<engine::Object> guarantee;  // the owner, or none
  float time = 0;                            // seconds
  float lerp = 0;                            // progress
  std::function<void(float)> action;
  std::function<void()> OnOver;
  EaseType easeType = EaseType::Line;
  bool hasOwner = false;
  uint64_t generation = 0;  // tells a restart in place from the animation it replaced

  // Advances by `delta` seconds; true when finished.
  bool Step(float delta);
};

class EaseAnimMgr : public Singleton<EaseAnimMgr> {
 public:
  // Starts an animation, or restarts the one `guarantee` already has in its place.
  void Ease(float time, EaseType easeType, std::function<void(float)> action, std::function<void()> onOver,
            engine::Object* guarantee = nullptr);
  // Once a frame, first in the main loop.
  void Update();

  [[nodiscard]] size_t count() const { return Views.size(); }

 private:
  std::vector<EaseState> Views;  // in start order; few enough that finding an owner's one walks them
  uint64_t nextGeneration_ = 1;
};

// Two interpolations: plain, and one frame of approach at a constant speed.
class LerpTool {
 public:
  [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  // One frame of game time of moving from `from` towards `to` at `speed` a second; `to` once it is reached.
  [[nodiscard]] static float SpeedLerp(float from, float to, float speed);
};

}  // namespace framework
