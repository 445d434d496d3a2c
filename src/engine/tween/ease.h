// The standard easing curves of tweens: each maps progress 0..1 to 0..1 (the Back curves overshoot between).
#pragma once

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

// The curve a tween takes when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The curve's value at progress t; t is not clamped, so a curve can be read beyond its ends.
float Evaluate(Ease ease, float t);

}  // namespace engine
