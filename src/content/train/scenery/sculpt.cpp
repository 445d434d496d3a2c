/*
 * Turns calls for primitives into a list of meshes with transforms, then merges that list into one
 * mesh on an object. The shape methods all go through Add and return the Sculpt, so calls can be
 * chained. Into leaves the list as it is, so the same model can be put on several objects.
 */
#include "content/train/scenery/sculpt.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace content::scenery {

namespace kit = engine::kit;

// Rounded edges take this many steps: enough to catch the light, few enough for a field of them.
constexpr int kEdgeSegments = 1;

Sculpt& Sculpt::Add(engine::Mesh mesh, const engine::mat4& place) {
  // The part keeps a pointer to the stored mesh, which stays valid because a deque does not move
  // its elements when it grows at the end. The tint is left at its default, as the primitive
  // already has its colour.
  parts_.push_back({.mesh = &meshes_.emplace_back(std::move(mesh)), .transform = place, .tint = {}});
  return *this;
}

Sculpt& Sculpt::Box(vec3 size, vec3 at, Color color, float radius, vec3 euler) {
  return Add(kit::RoundedBox(size, radius, radius > 0 ? kEdgeSegments : 0, color), kit::Place(at, euler));
}

Sculpt& Sculpt::Cylinder(float radius, float height, vec3 at, Color color, int segments, vec3 euler) {
  return Add(kit::Cylinder(radius, height, segments, color), kit::Place(at, euler));
}

Sculpt& Sculpt::Cone(float radius, float height, vec3 at, Color color, int segments, vec3 euler) {
  return Add(kit::Cone(radius, height, segments, color), kit::Place(at, euler));
}

Sculpt& Sculpt::Ball(float radius, vec3 at, Color color, vec3 scale, int segments) {
  return Add(kit::Sphere(radius, segments, color), kit::Place(at, vec3{0}, scale));
}

// Here `euler` comes before `segments`, the reverse of Cylinder and Cone.
Sculpt& Sculpt::Capsule(float radius, float height, vec3 at, Color color, vec3 euler, int segments) {
  return Add(kit::Capsule(radius, height, segments, color), kit::Place(at, euler));
}

Sculpt& Sculpt::Lathe(std::vector<vec2> profile, vec3 at, Color color, int segments) {
  return Add(kit::Lathe(profile, segments, color), kit::Place(at));
}

Sculpt& Sculpt::Patch(vec2 size, vec3 at, Color color, float turn) {
  return Add(kit::Plane(size, color), kit::Place(at, {0, turn, 0}));
}

Sculpt& Sculpt::Disc(float radius, vec3 at, Color color) { return Add(kit::Disc(radius, color), kit::Place(at)); }

engine::MeshRenderer& Sculpt::Into(engine::Object& object, std::shared_ptr<engine::Material> look,
                                   bool blobShadow) const {
  auto& renderer =
      object.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(kit::Merge(parts_)), std::move(look));
  renderer.castsBlobShadow = blobShadow;
  return renderer;
}

// Blends by the size of `amount`, which should stay within -1 to 1, and keeps alpha. A channel of
// 0.30 becomes 0.405 at 0.15 and 0.255 at -0.15; an amount of 0 changes nothing.
Color Shade(Color color, float amount) {
  const vec3 rgb{color.r, color.g, color.b};
  const vec3 goal = amount > 0 ? vec3{1} : vec3{0};
  const vec3 mixed = glm::mix(rgb, goal, std::abs(amount));
  return {mixed.r, mixed.g, mixed.b, color.a};
}

}  // namespace content::scenery
