// A particle effect: it emits small camera-facing quads from a shape, at a rate and in bursts, and moves them
// with their speed and gravity until their life ends. It is simulated in the frame's animation step, which
// fills `mesh` (in the object's space) for the renderer.
//
// An effect that does not loop ends by itself: once its duration has passed and its last particle has died it
// calls `onStopped` and, with StopAction::Disable, deactivates its object, ready for a pool. Disabling the
// object clears the particles; enabling it plays again when `playOnAwake` is set. Stepping a stopped system
// costs nothing; a warm one allocates nothing. Shapes, speeds and sizes are in the object's units, so scaling
// the object scales the effect; gravity is in world units.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/controller.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct Material;

// A value picked at random between two ends for each particle; one value when both ends are the same.
struct FloatRange {
  FloatRange(float value = 0) : min(value), max(value) {}  // NOLINT(google-explicit-constructor): a constant
  FloatRange(float min, float max) : min(min), max(max) {}
  float min;
  float max;
};

struct ColorRange {
  ColorRange(Color value = Color{1}) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
  ColorRange(Color min, Color max) : min(min), max(max) {}
  Color min;
  Color max;
};

struct ParticleBurst {
  float time = 0;  // seconds into each run of the duration
  int count = 0;
};

enum class EmitShape {
  Cone,    // from a disc of `radius` across +z, spreading up to `angle` degrees from +z
  Sphere,  // from inside a ball of `radius`, straight outwards
  Box,     // from inside a box of `size`, along +z
};

struct ParticleShape {
  EmitShape type = EmitShape::Cone;
  float angle = 25;
  float radius = 1;
  vec3 size{1};
};

enum class SimulationSpace {
  Local,  // particles move with the object
  World,  // particles stay where they were emitted
};

enum class StopAction { None, Disable };

class ParticleSystem final : public Component {
 public:
  ParticleSystem();
  // A copy has the same settings, but particles and a mesh of its own.
  ParticleSystem(const ParticleSystem& other);

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startDelay = 0;
  FloatRange startLifetime{5};
  FloatRange startSpeed{5};
  FloatRange startSize{1};
  ColorRange startColor;
  float gravity = 0;  // in multiples of the earth's, pulling down the world's y
  int maxParticles = 1000;
  SimulationSpace space = SimulationSpace::Local;
  StopAction stopAction = StopAction::None;
  bool unscaledTime = false;
  float rateOverTime = 10;  // particles a second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape;
  // Over each particle's life (key times 0 to 1), multiplying its start colour and size; empty: unchanged.
  std::vector<Key<Color>> colorOverLifetime;
  std::vector<Key<float>> sizeOverLifetime;
  std::function<void()> onStopped;
  // How the renderer draws `mesh`: unlit, vertex colours, blended by alpha.
  std::shared_ptr<Material> material;

  // Starts emitting from the beginning of the duration; a playing system goes on.
  void Play(bool withChildren = true);
  // Stops emitting; live particles finish their lives unless `clear` is set.
  void Stop(bool withChildren = true, bool clear = false);
  // Removes every live particle.
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  // Emitting or with live particles, counting the systems below this one when `withChildren` is set.
  [[nodiscard]] bool IsAlive(bool withChildren = true) const;
  [[nodiscard]] bool isEmitting() const { return emitting_; }
  [[nodiscard]] int particleCount() const { return static_cast<int>(particles_.size()); }
  // Quads facing the camera, rebuilt every step the system runs.
  [[nodiscard]] const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

  // One step of `seconds`, facing quads towards `view` (a world rotation), as the animation step does.
  void Simulate(float seconds, quat view);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Animation;
  struct Particle {
    vec3 position{0};
    vec3 velocity{0};
    Color color{1};
    float size = 1;
    float age = 0;
    float lifetime = 1;
  };

  void Move(float seconds);
  void EmitOverTime(float seconds);
  void Bursts(float from, float to);
  void Spawn();
  void CheckStopped();
  void BuildMesh(quat view);
  template <class F>
  void EachSystem(bool withChildren, F&& call);

  std::vector<Particle> particles_;
  std::shared_ptr<Mesh> mesh_;
  float time_ = 0;  // into the current run of the duration, after the delay
  float delayLeft_ = 0;
  float owed_ = 0;  // the fraction of a particle the rate has built up
  bool emitting_ = false;
  bool alive_ = false;  // as of the last step, to see it end
  bool fresh_ = false;  // a run just began: bursts at time 0 are due
  bool meshEmpty_ = true;
  RosterSlot slot_;
};

}  // namespace engine
