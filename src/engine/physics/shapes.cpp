/*
 * Answers three questions about oriented boxes and spheres in world space: where a ray enters one,
 * whether two overlap, and what upright box encloses one. Intersect, Overlaps and BoundsOf each
 * use std::visit to pick the routine for the shapes held, so a new kind of shape needs a case in
 * all three. PlaceBox prepares the boxes: the routines rely on its unit axes and half sizes.
 * Nothing here keeps state, and touching counts as overlapping throughout.
 */
#include "engine/physics/shapes.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Below this a ray counts as parallel to a face, and two box axes as parallel to each other.
constexpr float kEpsilon = 1e-6f;

// Joins several lambdas into one callable, so that std::visit chooses among them by argument type;
// a missing case for a shape fails to compile.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// C++20 deduces this by itself; not every compiler that reads the code (clang-tidy's) does yet.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

std::optional<ShapeHit> IntersectBox(const Ray& ray, const OrientedBox& box) {
  const vec3 offset = ray.origin - box.center;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  vec3 normal{0};
  for (int i = 0; i < 3; ++i) {
    const float along = glm::dot(box.axes[i], offset);
    const float speed = glm::dot(box.axes[i], ray.direction);
    const float extent = box.extents[i];
    // Such a ray never crosses these two faces, and dividing by its speed would blow up. It either
    // misses outright or stays between them all the way.
    if (std::abs(speed) < kEpsilon) {
      if (std::abs(along) > extent) return std::nullopt;
      continue;
    }
    float near = (-extent - along) / speed;
    float far = (extent - along) / speed;
    if (near > far) std::swap(near, far);
    // The face crossed last on the way in is the one the ray hits. Moving along the positive axis,
    // the ray comes in through the negative face, hence the sign of the normal.
    if (near > enter) {
      enter = near;
      normal = speed > 0 ? -box.axes[i] : box.axes[i];
    }
    leave = std::min(leave, far);
    // Either the ray left one pair of faces before it entered another, or the whole box lies
    // behind the origin.
    if (enter > leave || leave < 0) return std::nullopt;
  }
  // The entry lies behind the origin but the exit does not, so the ray starts inside.
  if (enter < 0) return ShapeHit{0, -ray.direction};
  return ShapeHit{enter, normal};
}

// Solves the quadratic for the distance, which needs a unit direction as the leading factor is
// taken as 1. For radius 0.5 at the origin and a ray from z = -5 along +z: along is -5, outside
// 24.75, discriminant 0.25, distance 5 - 0.5 = 4.5.
std::optional<ShapeHit> IntersectSphere(const Ray& ray, const Sphere& sphere) {
  const vec3 offset = ray.origin - sphere.center;
  const float along = glm::dot(offset, ray.direction);
  const float outside = glm::dot(offset, offset) - sphere.radius * sphere.radius;
  if (outside <= 0) return ShapeHit{0, -ray.direction};
  // The origin is outside here, so a ray heading away from the centre cannot meet the sphere.
  if (along > 0) return std::nullopt;
  const float discriminant = along * along - outside;
  if (discriminant < 0) return std::nullopt;
  const float distance = -along - std::sqrt(discriminant);
  return ShapeHit{distance, glm::normalize(ray.GetPoint(distance) - sphere.center)};
}

// Clamps the point's offset along each axis to the half size; a point inside the box comes back as
// itself, up to rounding.
vec3 ClosestPoint(const OrientedBox& box, vec3 point) {
  const vec3 offset = point - box.center;
  vec3 closest = box.center;
  for (int i = 0; i < 3; ++i)
    closest += box.axes[i] * glm::clamp(glm::dot(offset, box.axes[i]), -box.extents[i], box.extents[i]);
  return closest;
}

bool SpheresOverlap(const Sphere& a, const Sphere& b) {
  const vec3 between = a.center - b.center;
  const float reach = a.radius + b.radius;
  return glm::dot(between, between) <= reach * reach;
}

bool SphereOverlapsBox(const Sphere& sphere, const OrientedBox& box) {
  const vec3 gap = ClosestPoint(box, sphere.center) - sphere.center;
  return glm::dot(gap, gap) <= sphere.radius * sphere.radius;
}

// Separating axes: the three face normals of each box and the nine cross products of their edges.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b) {
  float rotation[3][3];
  float absolute[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Each entry is the cosine between an axis of a and one of b, which turns b's axes into a's
      // frame.
      rotation[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // When two edges are parallel their cross product is almost zero, and rounding alone could
      // then seem to separate the boxes. The small addition tips such cases towards overlap.
      absolute[i][j] = std::abs(rotation[i][j]) + kEpsilon;
    }
  const vec3 between = b.center - a.center;
  const vec3 t{glm::dot(between, a.axes[0]), glm::dot(between, a.axes[1]), glm::dot(between, a.axes[2])};
  const vec3& ea = a.extents;
  const vec3& eb = b.extents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absolute[i][0] + eb[1] * absolute[i][1] + eb[2] * absolute[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absolute[0][j] + ea[1] * absolute[1][j] + ea[2] * absolute[2][j];
    const float tb = t[0] * rotation[0][j] + t[1] * rotation[1][j] + t[2] * rotation[2][j];
    if (std::abs(tb) > ra + eb[j]) return false;
  }
  // The axis here is the cross product of a's edge i and b's edge j. It is not of unit length, but
  // both sides of the comparison scale with it, so no square root is needed.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absolute[i2][j] + ea[i2] * absolute[i1][j];
      const float rb = eb[j1] * absolute[i][j2] + eb[j2] * absolute[i][j1];
      const float tl = t[i2] * rotation[i1][j] - t[i1] * rotation[i2][j];
      if (std::abs(tl) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

// Reads each axis and its scale from a matrix column. A column (0, 0, 2) with size 3 gives the
// axis (0, 0, 1) and the extent 3 * 0.5 * 2 = 3.
OrientedBox PlaceBox(const mat4& toWorld, vec3 center, vec3 size) {
  OrientedBox box;
  box.center = vec3(toWorld * vec4(center, 1));
  for (int i = 0; i < 3; ++i) {
    const vec3 axis(toWorld[i]);
    const float stretch = glm::length(axis);
    // A scale of zero would divide by zero; the default axis stays and the extent becomes 0, a
    // flat box.
    if (stretch > 0) box.axes[i] = axis / stretch;
    box.extents[i] = size[i] * 0.5f * stretch;
  }
  return box;
}

std::optional<ShapeHit> Intersect(const Ray& ray, const Shape& shape) {
  return std::visit(Overloaded{[&](const OrientedBox& box) { return IntersectBox(ray, box); },
                               [&](const Sphere& sphere) { return IntersectSphere(ray, sphere); }},
                    shape);
}

bool Overlaps(const Shape& a, const Shape& b) {
  return std::visit(Overloaded{[](const OrientedBox& x, const OrientedBox& y) { return BoxesOverlap(x, y); },
                               [](const OrientedBox& x, const Sphere& y) { return SphereOverlapsBox(y, x); },
                               [](const Sphere& x, const OrientedBox& y) { return SphereOverlapsBox(x, y); },
                               [](const Sphere& x, const Sphere& y) { return SpheresOverlap(x, y); }},
                    a, b);
}

Bounds BoundsOf(const Shape& shape) {
  return std::visit(Overloaded{[](const OrientedBox& box) {
                                 vec3 extents{0};
                                 // Adds up how far each half edge reaches along the world axes. A
                                 // unit box turned by 45 degrees about y reaches 0.707 * 0.5
                                 // twice, about 0.707, along x and z.
                                 for (int i = 0; i < 3; ++i) extents += glm::abs(box.axes[i]) * box.extents[i];
                                 return Bounds{box.center, extents};
                               },
                               [](const Sphere& sphere) {
                                 return Bounds{sphere.center, vec3(sphere.radius)};
                               }},
                    shape);
}

}  // namespace engine
