// Animators and particle systems, advanced after the tweens. Each enabled one is on a roster; a disabled one
// costs nothing, a stopped particle system next to nothing.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/physics/roster.h"

namespace engine {

class Animator;
class Engine;
class ParticleSystem;

class Animation {
 public:
  explicit Animation(Engine& engine) : engine_(&engine) {}
  ~Animation();
  Animation(const Animation&) = delete;

  // The world rotation of the camera that particle quads face. Whoever moves the main camera sets it; the
  // quads built in a frame face the rotation it held at the animation step.
  quat viewRotation{1, 0, 0, 0};

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // Enabled particle systems, for the renderer: each one's mesh, in its object's space.
  [[nodiscard]] const std::vector<ParticleSystem*>& particleSystems() const { return particles_.members(); }

  void Step();

 private:
  Engine* engine_;
  Roster<Animator> animators_;
  Roster<ParticleSystem> particles_;
  // The members as the step began, walked so that a step may enable or disable anything, itself included.
  std::vector<Animator*> animatorWalk_;
  std::vector<ParticleSystem*> particleWalk_;
};

}  // namespace engine
