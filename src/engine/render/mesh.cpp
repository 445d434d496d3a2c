#include "engine/render/mesh.h"

namespace engine {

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
