#include "framework/random/bounds_tool.h"

#include <glm/common.hpp>

#include "engine/core/object.h"

namespace framework {

std::array<engine::vec3, 8> BoundsTool::GetBoundsvertex(const engine::Bounds& bounds) {
  const engine::vec3 min = bounds.min();
  const engine::vec3 max = bounds.max();
  std::array<engine::vec3, 8> corners;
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
  for (unsigned i = 0; i < corners.size(); ++i)
    corners[i] = center + ((i & 4) ? -forward : forward) + ((i & 1) ? right : -right) + ((i & 2) ? up : -up);
  return corners;
}

engine::Bounds FixedBound::GetBounds() const {
  const auto corners = BoundsTool::GetBoundsvertex(transform().position() + LocalCenter, transform(), LocalBoundSize);
  engine::vec3 min = corners[0];
  engine::vec3 max = corners[0];
  for (const auto& corner : corners) {
    min = glm::min(min, corner);
    max = glm::max(max, corner);
  }
  return {(min + max) / 2.0f, (max - min) / 2.0f};
}

}  // namespace framework
