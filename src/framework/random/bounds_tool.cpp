/*
 * Turns boxes into corner points, and corner points or meshes into world-axis boxes.
 * FixedBound::GetBounds passes its object's transform to the oriented GetBoundsvertex and folds
 * the eight corners into one box. GetModelBounds relies on FindModelBounds and turns its empty
 * result into an exception. No result is kept here between calls.
 */
#include "framework/random/bounds_tool.h"

#include <glm/common.hpp>
#include <optional>
#include <stdexcept>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace framework {

std::array<engine::vec3, 8> BoundsTool::GetBoundsvertex(const engine::Bounds& bounds) {
  const engine::vec3 min = bounds.min();
  const engine::vec3 max = bounds.max();
  std::array<engine::vec3, 8> corners;
  // Each bit of i picks one side: i = 5 (binary 101) gives max.x, min.y, max.z.
  for (unsigned i = 0; i < corners.size(); ++i)
    corners[i] = {(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
  return corners;
}

std::array<engine::vec3, 8> BoundsTool::GetBoundsvertex(engine::vec3 center, const engine::Transform& node,
                                                        engine::vec3 LocalSize) {
  const engine::vec3 scale = node.lossyScale();
  const engine::vec3 right = node.right() * (LocalSize.x * scale.x);
  const engine::vec3 up = node.up() * (LocalSize.y * scale.y);
  const engine::vec3 forward = node.forward() * (LocalSize.z * scale.z);
  std::array<engine::vec3, 8> corners;
  // Here i = 5 gives center - forward + right - up, so bit 2 runs opposite to the axis-aligned
  // overload.
  for (unsigned i = 0; i < corners.size(); ++i)
    corners[i] = center + ((i & 4) ? -forward : forward) + ((i & 1) ? right : -right) + ((i & 2) ? up : -up);
  return corners;
}

engine::Bounds FixedBound::GetBounds() const {
  const auto corners = BoundsTool::GetBoundsvertex(transform().position() + LocalCenter, transform(), LocalBoundSize);
  // Starting from a real corner instead of zero keeps the world origin out of a box that lies away
  // from it.
  engine::vec3 min = corners[0];
  engine::vec3 max = corners[0];
  for (const auto& corner : corners) {
    min = glm::min(min, corner);
    max = glm::max(max, corner);
  }
  // Centre and half size: corners from 2 to 6 on an axis give 4 and 2.
  return {(min + max) / 2.0f, (max - min) / 2.0f};
}

}  // namespace framework

namespace framework {

engine::Bounds BoundsTool::GetModelBounds(engine::Object& model) {
  const std::optional<engine::Bounds> bounds = FindModelBounds(model);
  if (!bounds) throw std::runtime_error("升级特效目标缺少可见模型：" + model.name());
  return *bounds;
}

std::optional<engine::Bounds> BoundsTool::FindModelBounds(engine::Object& model) {
  std::optional<engine::Bounds> bounds;
  model.Visit(
      [&](engine::Object& below) {
        for (const auto& component : below.components()) {
          auto* renderer = dynamic_cast<engine::MeshRenderer*>(component.get());
          if (!renderer || !renderer->isActiveAndEnabled() || !renderer->mesh || renderer->mesh->indices.empty())
            continue;
          // The empty optional marks the first box found, which is taken as it is; later ones only
          // widen it.
          if (bounds)
            bounds->Encapsulate(renderer->worldBounds());
          else
            bounds = renderer->worldBounds();
        }
        return true;
      },
      false);
  return bounds;
}

}  // namespace framework
