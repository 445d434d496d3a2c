// The solid shapes colliders take in world space, and the tests between them. Boxes are oriented: a collider's
// box turns and stretches with its transform.
#pragma once

#include <array>
#include <optional>
#include <variant>

#include "engine/core/math.h"

namespace engine {

struct OrientedBox {
  vec3 center{0};
  std::array<vec3, 3> axes{kRight, kUp, kForward};  // unit length, at right angles
  vec3 extents{0.5f};                               // half the size along each axis
};

struct Sphere {
  vec3 center{0};
  float radius = 0.5f;
};

using Shape = std::variant<OrientedBox, Sphere>;

// Where a ray enters a shape. A ray that starts inside hits at distance 0, facing back along the ray.
struct ShapeHit {
  float distance = 0;
  vec3 normal{0};
};

// The box of `size` around `center` in an object's own space, placed in the world by its local-to-world matrix.
[[nodiscard]] OrientedBox PlaceBox(const mat4& toWorld, vec3 center, vec3 size);

[[nodiscard]] std::optional<ShapeHit> Intersect(const Ray& ray, const Shape& shape);
[[nodiscard]] bool Overlaps(const Shape& a, const Shape& b);
// The axis-aligned box around a shape.
[[nodiscard]] Bounds BoundsOf(const Shape& shape);

}  // namespace engine
