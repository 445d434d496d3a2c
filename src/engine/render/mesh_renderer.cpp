#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace engine {

Bounds MeshRenderer::worldBounds() const {
  const mat4& world = transform().localToWorld();
  if (!mesh) return {vec3{world[3]}, vec3{0}};
  const glm::mat3 axes{world};
  const glm::mat3 reach{glm::abs(axes[0]), glm::abs(axes[1]), glm::abs(axes[2])};
  return {vec3{world * vec4{mesh->bounds.center, 1}}, reach * mesh->bounds.extents};
}

void MeshRenderer::OnEnable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Track(*this);
}

void Outline::OnEnable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Track(*this);
}

}  // namespace engine
