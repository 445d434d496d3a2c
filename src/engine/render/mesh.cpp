#include "engine/render/mesh.h"

#include <glm/common.hpp>

namespace engine {

// A plain min and max over the positions: figures rebuild their meshes every frame, so this loop is hot.
void Mesh::RecomputeBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  vec3 low = vertices.front().position;
  vec3 high = low;
  for (const Vertex& vertex : vertices) {
    low = glm::min(low, vertex.position);
    high = glm::max(high, vertex.position);
  }
  bounds = {(low + high) * 0.5f, (high - low) * 0.5f};
}

}  // namespace engine
