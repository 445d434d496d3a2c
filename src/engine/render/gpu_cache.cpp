/*
 * Copies meshes and textures to OpenGL on demand. Get finds the entry for a CPU object, and Upload
 * runs only when the entry's version differs from the object's, so an unchanged object costs a map
 * lookup. Entries watch their owners through weak pointers, and Sweep deletes the GL objects of
 * those that have expired. A returned reference survives later insertions into the map but not the
 * Sweep that erases its entry.
 */
#include "engine/render/gpu_cache.h"

#include <cstddef>

#include "engine/render/shaders.h"

namespace engine::gl {
namespace {

void Free(GpuMesh& mesh) {
  glDeleteVertexArrays(1, &mesh.vao);
  glDeleteBuffers(1, &mesh.vertices);
  glDeleteBuffers(1, &mesh.indices);
  // Back to zero names and kNeverUploaded, so nothing can use or delete the old names again.
  mesh = {};
}

void Free(GpuTexture& texture) {
  glDeleteTextures(1, &texture.id);
  if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
  if (texture.depthStencil) glDeleteRenderbuffers(1, &texture.depthStencil);
  texture = {};
}

void Upload(const Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    // The vertex array records the index buffer binding and, through DescribeMeshVertices, the
    // vertex buffer behind each attribute, so it must be bound before either.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    DescribeMeshVertices();
  }
  glBindVertexArray(gpu.vao);
  const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;
  // GL_ARRAY_BUFFER is not part of the vertex array's state and needs binding again; the index
  // buffer came back with the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
               usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), usage);
  glBindVertexArray(0);
  gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu.version = mesh.version;
}

void Upload(Texture& texture, GpuTexture& gpu) {
  // Four bytes a pixel: a 2 by 2 texture needs at least 16.
  const bool hasPixels = texture.pixels.size() >= static_cast<size_t>(texture.width) * texture.height * 4;
  if (!hasPixels && !texture.renderTarget && gpu.id && gpu.width == texture.width && gpu.height == texture.height) {
    gpu.version = texture.version;  // its pixels were let go: the GPU's copy is all there is
    return;
  }
  if (!gpu.id) glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  const GLint filter = texture.filter == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // A new size needs new storage. Without pixels the storage is allocated with undefined contents,
  // as for a render target that is drawn into later.
  if (gpu.width != texture.width || gpu.height != texture.height || !hasPixels) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 hasPixels ? texture.pixels.data() : nullptr);
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    texture.pixels.data());
  }
  // The depth and stencil storage must match the colour texture's size, so it is remade with it.
  // The framebuffer is left bound on return.
  if (texture.renderTarget && (gpu.width != texture.width || gpu.height != texture.height || !gpu.framebuffer)) {
    if (!gpu.framebuffer) glGenFramebuffers(1, &gpu.framebuffer);
    if (!gpu.depthStencil) glGenRenderbuffers(1, &gpu.depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.width, texture.height);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.id, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depthStencil);
  }
  // Recorded last, because the checks above compare the old size with the new one.
  gpu.width = texture.width;
  gpu.height = texture.height;
  gpu.version = texture.version;
  // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
  if (texture.releaseAfterUpload && hasPixels) std::vector<uint8_t>().swap(texture.pixels);
}

}  // namespace

void DescribeMeshVertices() {
  const auto attribute = [](GLuint slot, GLint size, size_t offset) {
    glEnableVertexAttribArray(slot);
    // The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER at this call.
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(kPosition, 3, offsetof(Vertex, position));
  attribute(kNormal, 3, offsetof(Vertex, normal));
  attribute(kUv, 2, offsetof(Vertex, uv));
  attribute(kColor, 4, offsetof(Vertex, color));
}

GpuCache::~GpuCache() {
  for (auto& [key, mesh] : meshes_) Free(mesh);
  for (auto& [key, texture] : textures_) Free(texture);
}

GpuMesh& GpuCache::Get(const std::shared_ptr<Mesh>& mesh) {
  GpuMesh& gpu = meshes_[mesh.get()];
  if (gpu.owner.expired()) {  // new, or an old entry whose mesh is gone and whose address came back
    gpu.owner = mesh;
    // Forces an upload even if the new mesh has the same version number as the old one, say 3 and
    // 3.
    gpu.version = kNeverUploaded;
  }
  if (gpu.version != mesh->version) Upload(*mesh, gpu);
  return gpu;
}

GpuTexture& GpuCache::Get(const std::shared_ptr<Texture>& texture) {
  GpuTexture& gpu = textures_[texture.get()];
  if (gpu.owner.expired()) {
    gpu.owner = texture;
    gpu.version = kNeverUploaded;
  }
  if (gpu.version != texture->version) Upload(*texture, gpu);
  return gpu;
}

namespace {

template <class Map>
void SweepMap(Map& entries) {
  for (auto entry = entries.begin(); entry != entries.end();) {
    if (entry->second.owner.expired()) {
      Free(entry->second);
      // erase returns the next entry; the erased iterator can't be advanced.
      entry = entries.erase(entry);
    } else {
      ++entry;
    }
  }
}

}  // namespace

void GpuCache::Sweep() {
  SweepMap(meshes_);
  SweepMap(textures_);
}

}  // namespace engine::gl
