// The components that give a pooled effect back to the pool once it is done. AutoRecycleFX returns it when its
// particle system stops by itself (and can keep the effect's world orientation whatever its parent does);
// RecycleParticle plays it and returns it after the particles' run; RecycleProxy returns it after a set time.
#pragma once

#include "engine/anim/particles.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace framework {

class AutoRecycleFX : public engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  bool fixedAngle = false;
  engine::vec3 defaultAngle{0};
};

class RecycleParticle : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Plays the system and returns the object to the pool under its root after duration + start lifetime.
  void Play();

  engine::Handle<engine::ParticleSystem> ps;

 private:
  void StopSystem();
  engine::RoutineHandle returning_;
};

class RecycleProxy : public engine::Component {
 public:
  static constexpr float kDefaultWait = 1.5f;

  void OnEnable() override;
  void Update() override;

  float waitTime = kDefaultWait;
  float curTime = 0;
};

}  // namespace framework
