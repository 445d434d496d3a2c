/*
 * Plays pooled effects in two ways: one fits a burst to a model's bounds in world space, the other
 * starts a named effect at a local position. Both take the object from ObjectPool and give it the
 * component that sends it back, RecycleProxy after a fixed time or RecycleParticle after the
 * system's own length, so callers need not return it.
 */
#include "framework/pool/particle_mgr.h"

#include <algorithm>

#include "engine/anim/particles.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/recycle_fx.h"
#include "framework/random/bounds_tool.h"
#include "framework/tools/util.h"

namespace framework {

void ParticleMgr::PlayCarriageUpgradeEffect(engine::Object& model, engine::Object& effectParent) {
  // A line whose model is hidden (its carriage not yet on show, or several lines bought in one frame) has nothing
  // to frame; the purchase itself must not fail for it.
  const std::optional<engine::Bounds> found = BoundsTool::FindModelBounds(model);
  if (!found) return;
  const engine::Bounds& bounds = *found;
  engine::Object* original = LocalAssetMgr::Instance().Load_Prefab(UPGRADE_EFFECT_PATH);
  if (!original) return;
  const auto* shape = original->Get<engine::ParticleSystem>();
  const float radius = shape && shape->shape.radius > 0 ? shape->shape.radius : 1;
  const engine::vec3 size = bounds.extents * 2.0f;
  // Extents are half sizes, hence the doubling above. A model 4 wide, 2 high and 3 deep with a
  // shape radius of 0.5 gives s = 4 / 1 = 4, and the burst then sits 0.2 * 4 = 0.8 below the
  // model's lowest point.
  const float s = std::max({size.x, size.y, size.z}) / (2 * radius);

  engine::Object* fx = ObjectPool::Instance().Get(UPGRADE_EFFECT_PATH, &effectParent, false);
  if (!fx) return;
  auto* system = fx->Get<engine::ParticleSystem>();
  if (system) system->Stop(true, true);
  fx->transform().SetPosition({bounds.center.x, bounds.min().y - UPGRADE_EFFECT_DOWN_OFFSET * s, bounds.center.z});
  // Read from the template because a reused copy still has the rotation and scale of its last use;
  // the scale below is likewise set outright, not multiplied.
  fx->transform().SetRotation(original->transform().localRotation());
  const float parentScale = effectParent.transform().lossyScale().x;
  // Divides out the parent's scale so that the world size comes to s: with s = 4 under a parent
  // scaled by 2, the local scale is 2. A parent scale of zero counts as 1 to avoid dividing by it.
  fx->transform().SetLocalScale(engine::vec3(s / (parentScale != 0 ? parentScale : 1)));
  // Covers the systems on child objects too, since one left looping would never finish its burst.
  fx->Visit([](engine::Object& below) {
    for (const auto& component : below.components())
      if (auto* each = dynamic_cast<engine::ParticleSystem*>(component.get())) each->loop = false;
    return true;
  });
  Util::AddMissingComponent<RecycleProxy>(*fx).waitTime = UPGRADE_EFFECT_RECYCLE_TIME;
  if (system) system->Play(true);
}

engine::Object* ParticleMgr::CreateParticle(std::string_view type, engine::Object* parent, engine::vec3 spawnPos) {
  engine::Object* fx = ObjectPool::Instance().Get(kParticleFolder, type, parent, false);
  if (!fx) return nullptr;
  fx->transform().SetLocalPosition(spawnPos);
  Util::AddMissingComponent<RecycleParticle>(*fx).Play();
  return fx;
}

}  // namespace framework
