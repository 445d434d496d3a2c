/*
 * Converts between Euler angles and quaternions, eases a value toward a target, and tests and
 * grows axis-aligned boxes. The two conversions must keep the same axis order and signs, since
 * QuatToEuler reads its angles back from where EulerToQuat's product sends the three axes. Nothing
 * is stored here: SmoothDamp's velocity belongs to the caller.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative such as -0.000001 plus 360 rounds to 360.0f, which must become 0 to stay below
  // 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

constexpr float kGimbalLimit = 0.9999f;

}  // namespace

quat EulerToQuat(vec3 degrees) {
  const vec3 radians = glm::radians(degrees);
  const quat aboutX = glm::angleAxis(radians.x, kRight);
  const quat aboutY = glm::angleAxis(radians.y, kUp);
  const quat aboutZ = glm::angleAxis(radians.z, kForward);
  return aboutY * aboutX * aboutZ;
}

vec3 QuatToEuler(quat rotation) {
  const vec3 forward = rotation * kForward;
  const vec3 up = rotation * kUp;
  const vec3 right = rotation * kRight;
  // Rounding can push the sine just past 1, where asin would give NaN.
  const float sinX = glm::clamp(-forward.y, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  if (std::abs(sinX) < kGimbalLimit) {
    y = std::atan2(forward.x, forward.z);
    z = std::atan2(right.y, up.y);
  } else {
    // Looking straight up or down, y and z turn about the same line, so y takes the whole turn and
    // z stays 0: (90, 50, 20) comes back as about (90, 30, 0).
    y = std::atan2(-right.z, right.x);
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) and stays between 0 and 1 for any x from 0 up, so a long frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // True when the step passed the target from either side: going from 0 to 10, a result of 10.2
  // becomes 10.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

bool Bounds::Contains(vec3 point) const {
  const vec3 low = min();
  const vec3 high = max();
  return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x && point.y <= high.y &&
         point.z <= high.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const vec3 distance = glm::abs(center - other.center);
  const vec3 reach = extents + other.extents;
  return distance.x <= reach.x && distance.y <= reach.y && distance.z <= reach.z;
}

// A default box is the single point at the origin; start from a box centred on the first point, or
// the origin stays inside.
void Bounds::Encapsulate(vec3 point) {
  const vec3 low = glm::min(min(), point);
  const vec3 high = glm::max(max(), point);
  center = (low + high) * 0.5f;
  extents = (high - low) * 0.5f;
}

void Bounds::Encapsulate(const Bounds& other) {
  Encapsulate(other.min());
  Encapsulate(other.max());
}

}  // namespace engine
