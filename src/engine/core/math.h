// The engine's space: left-handed, x right, y up, z forward. Euler angles are degrees applied about z, then x,
// then y. Screen points start at the bottom left.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::ivec2;
using glm::mat4;
using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// A colour with components from 0 to 1.
using Color = glm::vec4;

inline constexpr vec3 kRight{1, 0, 0};
inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};

// The rotation of Euler angles in degrees: z first, then x, then y.
quat EulerToQuat(vec3 degrees);
// Euler angles in degrees, each in [0, 360), of a rotation; the inverse of EulerToQuat.
vec3 QuatToEuler(quat rotation);

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] vec2 min() const { return {x, y}; }
  [[nodiscard]] vec2 max() const { return {x + width, y + height}; }
  [[nodiscard]] vec2 center() const { return {x + width / 2, y + height / 2}; }
  [[nodiscard]] bool Contains(vec2 point) const {
    return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// An axis-aligned box by its centre and half its size.
struct Bounds {
  vec3 center{0};
  vec3 extents{0};
  [[nodiscard]] vec3 min() const { return center - extents; }
  [[nodiscard]] vec3 max() const { return center + extents; }
  [[nodiscard]] bool Contains(vec3 point) const;
  [[nodiscard]] bool Intersects(const Bounds& other) const;
  void Encapsulate(vec3 point);
  void Encapsulate(const Bounds& other);
};

// A critically damped spring from `current` toward `target`, arriving in about `smoothTime` seconds; `velocity`
// carries between calls. It never overshoots: at the target it stops there with no velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

// A ray from its origin along a unit direction.
struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};
  [[nodiscard]] vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Layer masks, as cameras and queries take them: bit n stands for layer n (0 to 31).
inline constexpr uint32_t kAllLayers = ~0u;
[[nodiscard]] constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

}  // namespace engine
