/*
 * Computes easing curves in closed form from progress alone and keeps no state, so points can be
 * read in any order.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The usual overshoot of the Back curves: about a tenth beyond the end.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Cube(float x) { return x * x * x; }

}  // namespace

float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      // Both halves meet at 0.5 when t is 0.5; at 0.75 the second gives 1 - 0.5 * 0.5 / 2 = 0.875.
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InCubic:
      return Cube(t);
    case Ease::OutCubic:
      return 1 - Cube(1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * Cube(t) : 1 - Cube(2 - 2 * t) / 2;
    case Ease::InBack:
      return (kBack + 1) * Cube(t) - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * Cube(t - 1) + kBack * (t - 1) * (t - 1);
    case Ease::InOutBack: {
      if (t < 0.5f) return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
      // Here u runs from -1 at the middle to 0 at the end, where the result is exactly 2 / 2 = 1.
      const float u = 2 * t - 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
  }
  // Reached only by a value outside the enumerators.
  return t;
}

}  // namespace engine
