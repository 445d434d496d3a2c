#include "content/figures/figure_body.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace content {

namespace {
// How far a pose may reach beyond the bounds of the last one built, and the camera move between this late step
// and the drawing: a figure coming into view is posed in the frame it shows.
constexpr float kPoseReach = 1;
}  // namespace

FigureBody::FigureBody(const FigureBody& other)
    : engine::Component(other), pieces(other.pieces), bare(other.bare), skin(other.skin) {}

void FigureBody::Awake() {
  mesh_ = std::make_shared<engine::Mesh>();
  mesh_->dynamic = true;
  size_t vertices = 0;
  size_t indices = 0;
  for (const Piece& piece : pieces) {
    vertices += piece.mesh->vertices.size();
    indices += piece.mesh->indices.size();
  }
  mesh_->vertices.resize(vertices);
  mesh_->indices.reserve(indices);
  uint32_t base = 0;
  for (const Piece& piece : pieces) {
    for (uint32_t index : piece.mesh->indices) mesh_->indices.push_back(base + index);
    base += static_cast<uint32_t>(piece.mesh->vertices.size());
  }
  if (auto* renderer = object().Get<engine::MeshRenderer>()) renderer->mesh = mesh_;
  Rebuild();
}

// A figure no camera sees keeps its last pose: a full train's staff and passengers are mostly out of view, and
// posing them all every frame was half of it.
void FigureBody::LateUpdate() {
  const engine::Renderer* drawing = engine::Engine::Current().renderer();
  const auto* renderer = object().Get<engine::MeshRenderer>();
  if (!drawing || !renderer) return;
  engine::Bounds reach = renderer->worldBounds();
  reach.extents += engine::vec3(kPoseReach);
  if (drawing->InView(reach, object().layer())) Rebuild();
}

void FigureBody::Rebuild() {
  const auto* renderer = object().Get<engine::MeshRenderer>();
  const bool undressed = bare && renderer && renderer->material == bare;
  const engine::mat4 toModel = object().transform().worldToLocal();
  size_t at = 0;
  for (const Piece& piece : pieces) {
    const engine::Object* bone = piece.bone.get();
    const engine::mat4 place = bone ? toModel * bone->transform().localToWorld() : engine::mat4(1);
    const glm::mat3 turn(place);
    for (const engine::Vertex& source : piece.mesh->vertices) {
      engine::Vertex& vertex = mesh_->vertices[at++];
      vertex.position = engine::vec3(place * engine::vec4(source.position, 1));
      vertex.normal = turn * source.normal;  // bones only turn and move: lengths stay
      vertex.uv = source.uv;
      vertex.color = undressed && piece.clothes ? skin : source.color;
    }
  }
  mesh_->RecomputeBounds();
  ++mesh_->version;
}

}  // namespace content
