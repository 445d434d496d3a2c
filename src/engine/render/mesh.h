// A triangle mesh on the CPU, uploaded by the renderer when first drawn and again whenever `version` moves on.
// Content builds meshes once per template and shares them; particles rebuild theirs every frame.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Vertex {
  vec3 position{0};
  vec3 normal{0, 1, 0};
  vec2 uv{0};
  Color color{1};
};

struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three a triangle
  Bounds bounds;                  // in the mesh's own space; RecomputeBounds after editing
  uint64_t version = 0;           // bump after editing
  bool dynamic = false;           // rewritten often: kept in a stream buffer

  void RecomputeBounds();
  [[nodiscard]] size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace engine
