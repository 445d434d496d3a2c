#include "engine/render/mesh.h"

namespace engine {

void Mesh::RecomputeBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  bounds = {vertices.front().position, vec3(0)};
  for (const Vertex& vertex : vertices) bounds.Encapsulate(vertex.position);
}

}  // namespace engine
