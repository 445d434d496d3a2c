// Measures across the ground. Walkers move in the x-z plane: heights take no part in steering.
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace engine {

[[nodiscard]] inline vec3 Flatten(vec3 v) { return {v.x, 0, v.z}; }
[[nodiscard]] inline float GroundDistance(vec3 a, vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How far along the line from `from` to `to` (0 at `from`, 1 at `to`, not clamped) it leaves the circle of
// `radius` round `center`: a walker steers for that point to cut corners smoothly. Where the line passes outside
// the circle, the point nearest the centre.
[[nodiscard]] inline float LineCircleExit(vec3 center, vec3 from, vec3 to, float radius) {
  const vec2 along{to.x - from.x, to.z - from.z};
  const vec2 offset{from.x - center.x, from.z - center.z};
  const float length2 = glm::dot(along, along);
  if (length2 <= 0) return 0;
  const float half = glm::dot(offset, along);
  const float discriminant = half * half - length2 * (glm::dot(offset, offset) - radius * radius);
  if (discriminant < 0) return -half / length2;
  return (-half + std::sqrt(discriminant)) / length2;
}

}  // namespace engine
