/*
 * Swaps the material on the model's mesh and toggles the cap to match, with both looks going
 * through one shared routine.
 */
#include "agents/passengers/people_skin.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace game {
namespace {
constexpr size_t kFirstMesh = 1;
constexpr size_t kMeshes = 1;
}  // namespace

void PeopleSkin::ToDefaul() {
  if (engine::Object* cap = Cap.get()) cap->SetActive(true);
  Wear(unifiedMat);
}

void PeopleSkin::ToBath() {
  if (engine::Object* cap = Cap.get()) cap->SetActive(false);
  Wear(SkinMat);
}

void PeopleSkin::Wear(const std::shared_ptr<engine::Material>& material) {
  for (size_t i = kFirstMesh; i < kFirstMesh + kMeshes; ++i) {
    // The child count is checked before the index is used; a model without that child or its
    // renderer is logged and keeps its material.
    engine::MeshRenderer* mesh = i < object().childCount() ? object().child(i).Get<engine::MeshRenderer>() : nullptr;
    if (!mesh) {
      engine::Engine::Current().log().Error("{} has no skinned mesh at child {}", object().path(), i);
      continue;
    }
    mesh->material = material;
  }
}

}  // namespace game
