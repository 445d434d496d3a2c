// Plays particle effects from the object pool: the upgrade burst sized to a freshly upgraded model, and the
// effects of "Prefab/Particles/" by name (the emoji bursts over passengers), which return to the pool by
// themselves once they have played.
#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/singleton.h"

namespace framework {

class ParticleMgr : public Singleton<ParticleMgr> {
 public:
  static constexpr std::string_view UPGRADE_EFFECT_PATH = "Particles/HealOnce";
  static constexpr float UPGRADE_EFFECT_RECYCLE_TIME = 1.5f;
  static constexpr float UPGRADE_EFFECT_DOWN_OFFSET = 0.2f;
  static constexpr std::string_view kParticleFolder = "Particles";

  // A burst as wide as the model's largest size, just below its lowest point. Throws, before anything is taken
  // from the pool, when the model shows no mesh.
  void PlayCarriageUpgradeEffect(engine::Object& model, engine::Object& effectParent);
  // The effect "Prefab/Particles/" + type at `spawnPos` under `parent`, playing; null when its template is missing.
  engine::Object* CreateParticle(std::string_view type, engine::Object* parent, engine::vec3 spawnPos);
};

}  // namespace framework
