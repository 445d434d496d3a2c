#include "content/figures/figure_body.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"

namespace content {

namespace {
// How far a pose may reach beyond the bounds of the last one built, and the camera move between this late step
// and the drawing: a figure coming into view is posed in the frame it shows.
constexpr float kPoseReach = 1;
// A figure shorter than this on screen, in pixels, is drawn from its far pieces; one taller than the second
// goes back to the near ones. The gap keeps a figure at the edge from flickering between the two.
constexpr float kFarBelow = 48;
constexpr float kNearAbove = 53;
}  // namespace

FigureBody::FigureBody(const FigureBody& other)
    : engine::Component(other), pieces(other.pieces), farPieces(other.farPieces), bare(other.bare), skin(other.skin) {}

std::shared_ptr<engine::Mesh> FigureBody::Prepare(const std::vector<Piece>& pieces) {
  auto made = std::make_shared<engine::Mesh>();
  engine::Mesh& mesh = *made;
  mesh.dynamic = true;
  size_t vertices = 0;
  size_t indices = 0;
  for (const Piece& piece : pieces) {
    vertices += piece.mesh->vertices.size();
    indices += piece.mesh->indices.size();
  }
  mesh.vertices.resize(vertices);
  mesh.indices.reserve(indices);
  uint32_t base = 0;
  for (const Piece& piece : pieces) {
    for (uint32_t index : piece.mesh->indices) mesh.indices.push_back(base + index);
    base += static_cast<uint32_t>(piece.mesh->vertices.size());
  }
  return made;
}

void FigureBody::Awake() {
  nearMesh_ = Prepare(pieces);
  if (!farPieces.empty()) farMesh_ = Prepare(farPieces);
  afar_ = false;
  if (auto* renderer = object().Get<engine::MeshRenderer>()) renderer->mesh = nearMesh_;
  Rebuild();
}

// A figure no camera sees keeps its last pose, and its animator leaves its bones alone meanwhile: a full train's
// staff and passengers are mostly out of view, and posing them all every frame was half of it.
void FigureBody::LateUpdate() {
  const engine::Renderer* drawing = engine::Engine::Current().renderer();
  auto* renderer = object().Get<engine::MeshRenderer>();
  if (!drawing || !renderer) return;
  const engine::Bounds bounds = renderer->worldBounds();
  engine::Bounds reach = bounds;
  reach.extents += engine::vec3(kPoseReach);
  const bool seen = drawing->InView(reach, object().layer());
  engine::Object* model = object().parent();
  if (auto* animator = model ? model->Get<engine::Animator>() : nullptr; animator && animator->posing != seen) {
    animator->posing = seen;
    if (seen) animator->PoseNow();
  }
  if (!seen) return;
  if (farMesh_) {
    const float pixels = drawing->PixelsAcross(bounds, object().layer());
    const bool afar = afar_ ? pixels < kNearAbove : pixels < kFarBelow;
    if (afar != afar_) {
      afar_ = afar;
      renderer->mesh = afar ? farMesh_ : nearMesh_;
    }
  }
  Rebuild();
}

void FigureBody::Rebuild() {
  const auto* renderer = object().Get<engine::MeshRenderer>();
  const bool undressed = bare && renderer && renderer->material == bare;
  const engine::mat4 toModel = object().transform().worldToLocal();
  engine::Mesh& mesh = afar_ ? *farMesh_ : *nearMesh_;
  size_t at = 0;
  for (const Piece& piece : afar_ ? farPieces : pieces) {
    const engine::Object* bone = piece.bone.get();
    const engine::mat4 place = bone ? toModel * bone->transform().localToWorld() : engine::mat4(1);
    const glm::mat3 turn(place);
    for (const engine::Vertex& source : piece.mesh->vertices) {
      engine::Vertex& vertex = mesh.vertices[at++];
      vertex.position = engine::vec3(place * engine::vec4(source.position, 1));
      vertex.normal = turn * source.normal;  // bones only turn and move: lengths stay
      vertex.uv = source.uv;
      vertex.color = undressed && piece.clothes ? skin : source.color;
    }
  }
  mesh.RecomputeBounds();
  ++mesh.version;
}

}  // namespace content
