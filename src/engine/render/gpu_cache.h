// The GPU's copies of meshes and textures, made when first drawn and made again when their `version` moves on.
// Entries are keyed by the CPU object and hold it weakly: one that is gone is dropped by Sweep, and a new object
// at the same address is never taken for the old one.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

inline constexpr uint64_t kNeverUploaded = ~0ull;

struct GpuMesh {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  uint64_t version = kNeverUploaded;
  std::weak_ptr<const Mesh> owner;
};

struct GpuTexture {
  GLuint id = 0;
  GLuint framebuffer = 0, depthStencil = 0;  // render targets only
  int width = 0, height = 0;
  uint64_t version = kNeverUploaded;
  std::weak_ptr<const Texture> owner;
};

class GpuCache {
 public:
  GpuCache() = default;
  GpuCache(const GpuCache&) = delete;
  ~GpuCache();  // with the context current

  GpuMesh& Get(const std::shared_ptr<Mesh>& mesh);
  // A texture to sample; a render target gets its framebuffer too.
  GpuTexture& Get(const std::shared_ptr<Texture>& texture);
  // Frees what belongs to objects that are gone.
  void Sweep();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::unordered_map<const Texture*, GpuTexture> textures_;
};

// The vertex array of a mesh's layout, over the buffers bound to it.
void DescribeMeshVertices();

}  // namespace engine::gl
