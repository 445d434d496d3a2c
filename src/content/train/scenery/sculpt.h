// A model written as a list of kit primitives, each placed and coloured, and merged into one mesh on one object
// (one draw, and the triangle count of the parts alone).
//
//   Sculpt tree;
//   tree.Cylinder(0.3f, 2, {0, 1, 0}, kBark).Ball(1.6f, {0, 3, 0}, kLeaves);
//   tree.Into(object, look, true);
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kit.h"

namespace engine {
class Object;
class MeshRenderer;
}  // namespace engine

namespace content::scenery {

using engine::Color;
using engine::vec2;
using engine::vec3;

class Sculpt {
 public:
  Sculpt& Box(vec3 size, vec3 at, Color color, float radius = 0.08f, vec3 euler = vec3{0});
  Sculpt& Cylinder(float radius, float height, vec3 at, Color color, int segments = 8, vec3 euler = vec3{0});
  Sculpt& Cone(float radius, float height, vec3 at, Color color, int segments = 8, vec3 euler = vec3{0});
  // A sphere, squashed or stretched by `scale`.
  Sculpt& Ball(float radius, vec3 at, Color color, vec3 scale = vec3{1}, int segments = 8);
  Sculpt& Capsule(float radius, float height, vec3 at, Color color, vec3 euler = vec3{0}, int segments = 8);
  Sculpt& Lathe(std::vector<vec2> profile, vec3 at, Color color, int segments = 8);
  // A flat patch lying on the ground, facing up.
  Sculpt& Patch(vec2 size, vec3 at, Color color, float turn = 0);
  // The same, a square of 2 * `radius` a side with its corners cut off, for a round thing drawn in its texture.
  Sculpt& Disc(float radius, vec3 at, Color color);

  // Puts the merged mesh on `object`.
  engine::MeshRenderer& Into(engine::Object& object, std::shared_ptr<engine::Material> look,
                             bool blobShadow = false) const;

 private:
  Sculpt& Add(engine::Mesh mesh, const engine::mat4& place);

  std::deque<engine::Mesh> meshes_;  // a deque: parts point at them
  std::vector<engine::kit::Part> parts_;
};

// Lightens (amount > 0) or darkens (< 0) a colour toward white or black.
[[nodiscard]] Color Shade(Color color, float amount);

}  // namespace content::scenery
