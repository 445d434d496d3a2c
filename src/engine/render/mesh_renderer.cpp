/*
 * Tells the engine's renderer which meshes and outlines are enabled, and works out a mesh's bounds
 * in the world. Joining on enable is paired with leaving on disable, and both do nothing in an
 * engine without a renderer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace engine {

Bounds Transformed(const Bounds& bounds, const mat4& transform) {
  const glm::mat3 axes{transform};
  // Absolute axes add up the furthest reach in each direction: extents (1, 1, 0) turned 45 degrees
  // about z become (1.41, 1.41, 0).
  const glm::mat3 reach{glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])};
  return {vec3{transform * vec4{bounds.center, 1}}, reach * bounds.extents};
}

Bounds MeshRenderer::worldBounds() const {
  const mat4& world = transform().localToWorld();
  if (!mesh) return {vec3{world[3]}, vec3{0}};
  return Transformed(mesh->bounds, world);
}

void MeshRenderer::OnEnable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Join(*this);
}

void MeshRenderer::OnDisable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Leave(*this);
}

void Outline::OnEnable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Join(*this);
}

void Outline::OnDisable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Leave(*this);
}

}  // namespace engine
