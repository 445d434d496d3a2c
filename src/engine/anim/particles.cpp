/*
 * Simulates particles on the CPU and turns the live ones into a quad mesh. A step ages and moves
 * the existing particles, emits what the elapsed time owes, rebuilds the mesh and then checks
 * whether the effect has ended. Play sets up the timeline that later steps advance, while Emit
 * adds particles at once. emitting_ covers the timeline alone; alive_ stays set until the end has
 * been noticed, so the two differ while the last particles die out.
 */
#include "engine/anim/particles.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/anim/animation.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
namespace {

constexpr float kEarthGravity = 9.81f;
constexpr uint32_t kCornersPerQuad = 4;
constexpr uint32_t kIndicesPerQuad = 6;
// Corners of a quad, wound counter-clockwise as the camera sees them, with their texture coordinates.
constexpr vec2 kCorners[kCornersPerQuad] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
constexpr vec2 kCornerUv[kCornersPerQuad] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// Two triangles share the diagonal from corner 0 to corner 2. BuildMesh adds the quad's first
// vertex, so the second quad uses 4, 5, 6, 4, 6, 7.
constexpr uint32_t kQuadIndices[kIndicesPerQuad] = {0, 1, 2, 0, 2, 3};

// Keys must be sorted by time. Outside their range the end values hold, which also guarantees a
// key on both sides for the search below. With values 1 at time 0 and 3 at time 0.5, t = 0.25 is
// halfway and a linear mix gives 2.
template <class T, class Mix>
T OverLife(const std::vector<Key<T>>& keys, float t, T none, Mix mix) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), t, [](float at, const Key<T>& key) { return at < key.time; });
  const auto before = after - 1;
  const float span = after->time - before->time;
  return mix(before->value, after->value, span > 0 ? (t - before->time) / span : 0);
}

std::shared_ptr<Mesh> NewMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->dynamic = true;
  return mesh;
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_(NewMesh()) {}

// Timers, flags and particles are left at their defaults, so a copy starts idle. A new setting
// must be added to this list, or copies silently get its default.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      duration(other.duration),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      startDelay(other.startDelay),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravity(other.gravity),
      maxParticles(other.maxParticles),
      space(other.space),
      stopAction(other.stopAction),
      unscaledTime(other.unscaledTime),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      onStopped(other.onStopped),
      material(other.material),
      mesh_(NewMesh()) {}

void ParticleSystem::OnEnable() {
  // Room for the most particles at once, so a warm system never allocates.
  const auto most = static_cast<size_t>(std::max(0, maxParticles));
  particles_.reserve(most);
  mesh_->vertices.reserve(most * kCornersPerQuad);
  mesh_->indices.reserve(most * kIndicesPerQuad);
  Engine::Current().animation().Add(*this);
  // Starts this system alone; one below follows its own playOnAwake when its own OnEnable runs.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Engine::Current().animation().Remove(*this);
  emitting_ = false;
  alive_ = false;
  particles_.clear();
  // With no particles left the view has no effect; the call empties the mesh the renderer holds.
  BuildMesh(quat{1, 0, 0, 0});
}

template <class F>
void ParticleSystem::EachSystem(bool withChildren, F&& call) {
  if (!withChildren) {
    call(*this);
    return;
  }
  object().Visit([&](Object& below) {
    for (const auto& component : below.components())
      if (auto* system = dynamic_cast<ParticleSystem*>(component.get()); system && !system->removed()) call(*system);
    return true;
  });
}

void ParticleSystem::Play(bool withChildren) {
  EachSystem(withChildren, [](ParticleSystem& system) {
    if (system.emitting_) return;
    system.emitting_ = true;
    system.alive_ = true;
    system.time_ = 0;
    system.owed_ = 0;
    // Stays set through the start delay, so bursts at time 0 wait until the delay is over.
    system.fresh_ = true;
    system.delayLeft_ = std::max(0.0f, system.startDelay);
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  EachSystem(withChildren, [clear](ParticleSystem& system) {
    system.emitting_ = false;
    // alive_ is left set, so the next step still finds the effect ended and calls onStopped, even
    // after a clear.
    if (clear) system.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  EachSystem(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  const_cast<ParticleSystem*>(this)->EachSystem(withChildren, [&](const ParticleSystem& system) {
    alive = alive || system.emitting_ || !system.particles_.empty();
  });
  return alive;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  // Lets a system that was never played report its end too, once the emitted particles have died.
  alive_ = alive_ || !particles_.empty();
}

// --- simulation

void ParticleSystem::Simulate(float seconds, quat view) {
  if (!alive_ && particles_.empty()) {
    if (!meshEmpty_) BuildMesh(view);
    return;
  }
  // Moving comes before emitting, so new particles are first drawn where they spawned, and places
  // freed by dead ones count towards maxParticles in the same step.
  Move(seconds);
  if (emitting_) EmitOverTime(seconds);
  BuildMesh(view);
  CheckStopped();
}

void ParticleSystem::Move(float seconds) {
  vec3 pull{0, -gravity * kEarthGravity, 0};
  // In local space the pull is measured in the object's units, so a scaled-up effect falls as fast as any.
  if (space == SimulationSpace::Local) pull = vec3(transform().worldToLocal() * vec4(pull, 0));
  for (size_t i = 0; i < particles_.size();) {
    Particle& particle = particles_[i];
    particle.age += seconds;
    if (particle.age >= particle.lifetime) {
      particle = particles_.back();  // order does not matter: every quad faces the camera
      particles_.pop_back();
      // The index stays put because this slot now holds the former last particle, which has not
      // been stepped yet.
      continue;
    }
    // Velocity changes first, so the move uses the new speed: from rest, a pull of -10 over 0.1 s
    // gives -1 and a move of -0.1.
    particle.velocity += pull * seconds;
    particle.position += particle.velocity * seconds;
    ++i;
  }
}

void ParticleSystem::EmitOverTime(float seconds) {
  if (delayLeft_ > 0) {
    delayLeft_ -= seconds;
    if (delayLeft_ > 0) return;
    // The part of the step beyond the delay still emits: with 0.05 s left and a step of 0.08 s,
    // 0.03 s remain.
    seconds = -delayLeft_;
  }
  if (fresh_) {
    Bursts(0, 0);
    fresh_ = false;
  }
  // The floor keeps the loop below finite when duration is zero or negative.
  const float length = std::max(duration, 1e-3f);
  float from = time_;
  float to = time_ + seconds;
  // Each pass over the end of the duration fires that run's remaining bursts and begins the next run.
  while (to >= length) {
    Bursts(from, length);
    if (!loop) {
      owed_ += rateOverTime * (length - from);
      for (; owed_ >= 1; owed_ -= 1) Spawn();
      emitting_ = false;
      time_ = length;
      return;
    }
    // With duration 5, rate 10, time_ 4.75 and a step of 0.5, this pass owes 2.5 and spawns 2. The
    // 0.25 s left in the next run add 2.5 to the kept 0.5, so 3 more spawn.
    owed_ += rateOverTime * (length - from);
    for (; owed_ >= 1; owed_ -= 1) Spawn();
    to -= length;
    from = 0;
    Bursts(0, 0);
  }
  Bursts(from, to);
  owed_ += rateOverTime * (to - from);
  // Each whole particle is paid off even when Spawn refuses it, so a full system does not catch up
  // later.
  for (; owed_ >= 1; owed_ -= 1) Spawn();
  time_ = to;
}

// Bursts due in (from, to]; (0, 0) means those at the very start.
void ParticleSystem::Bursts(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    // The open lower end keeps a burst on a step boundary from firing in both steps: time 1
    // belongs to (0.5, 1], not (1, 1.5]. A burst later than the duration does not fire.
    const bool due = to == 0 ? burst.time <= 0 : burst.time > from && burst.time <= to;
    if (due)
      for (int i = 0; i < burst.count; ++i) Spawn();
  }
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Random& random = Engine::Current().random();
  vec3 position{0};
  vec3 direction = kForward;
  switch (shape.type) {
    case EmitShape::Cone: {
      const vec2 across = random.insideUnitCircle();
      // The clamp keeps the tangent finite and positive, as it grows without bound towards 90
      // degrees.
      const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
      position = vec3(across * shape.radius, 0);
      // The same disc point sets position and tilt, so paths fan out without crossing: at the
      // centre straight ahead, at the rim the full angle.
      direction = glm::normalize(vec3(across * spread, 1));
      break;
    }
    case EmitShape::Sphere: {
      direction = random.onUnitSphere();
      // The cube root spreads particles evenly through the volume instead of crowding the centre:
      // a draw of 0.125 lands at half the radius, which encloses an eighth of the ball.
      position = direction * shape.radius * std::cbrt(random.value());
      break;
    }
    case EmitShape::Box:
      position = (vec3(random.value(), random.value(), random.value()) - 0.5f) * shape.size;
      break;
  }
  Particle particle;
  particle.velocity = direction * random.Range(startSpeed.min, startSpeed.max);
  particle.position = position;
  if (space == SimulationSpace::World) {
    particle.position = transform().TransformPoint(position);
    particle.velocity = vec3(transform().localToWorld() * vec4(particle.velocity, 0));
  }
  particle.size = random.Range(startSize.min, startSize.max);
  particle.color = glm::mix(startColor.min, startColor.max, random.value());
  // The floor also keeps BuildMesh from dividing by a zero lifetime.
  particle.lifetime = std::max(1e-3f, random.Range(startLifetime.min, startLifetime.max));
  particles_.push_back(particle);
}

void ParticleSystem::CheckStopped() {
  if (!alive_ || emitting_ || !particles_.empty()) return;
  alive_ = false;
  if (onStopped) Engine::Current().Guard("particles stopped", onStopped);
  if (stopAction == StopAction::Disable) object().SetActive(false);
}

// Quads face the camera: its right and up, turned once into the object's space, span every quad there. Sizes
// are in the object's units, so a scaled effect draws bigger quads.
void ParticleSystem::BuildMesh(quat view) {
  Mesh& mesh = *mesh_;
  mesh.vertices.clear();
  mesh.indices.clear();
  const bool world = space == SimulationSpace::World;
  const mat4 toLocal = transform().worldToLocal();
  const glm::mat3 turn(toLocal);
  // Normalising takes the object's scale out of the axes, so size alone sets a quad's width in
  // object units.
  const vec3 right = glm::normalize(turn * (view * kRight));
  const vec3 up = glm::normalize(turn * (view * kUp));
  const vec3 facing = glm::normalize(turn * -(view * kForward));
  vec3 low{std::numeric_limits<float>::max()};
  vec3 high{std::numeric_limits<float>::lowest()};
  for (const Particle& particle : particles_) {
    const float life = particle.age / particle.lifetime;
    const Color color = particle.color * OverLife(colorOverLifetime, life, Color{1},
                                                  [](Color a, Color b, float t) { return glm::mix(a, b, t); });
    const float size = particle.size * OverLife(sizeOverLifetime, life, 1.0f,
                                                [](float a, float b, float t) { return a + (b - a) * t; });
    // World particles are brought back into the object's space on every rebuild, which is what
    // keeps them in place while the object moves.
    const vec3 centre = world ? vec3(toLocal * vec4(particle.position, 1)) : particle.position;
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t corner = 0; corner < kCornersPerQuad; ++corner) {
      const vec3 at = centre + (right * kCorners[corner].x + up * kCorners[corner].y) * size;
      low = glm::min(low, at);
      high = glm::max(high, at);
      mesh.vertices.push_back({at, facing, kCornerUv[corner], color});
    }
    for (uint32_t index : kQuadIndices) mesh.indices.push_back(first + index);
  }
  // Without particles low and high still hold their extreme starting values, so default bounds are
  // used. Otherwise corners from -1 to 3 on an axis give centre 1 and half-size 2.
  mesh.bounds = particles_.empty() ? Bounds{} : Bounds{(low + high) / 2.0f, (high - low) / 2.0f};
  ++mesh.version;
  meshEmpty_ = particles_.empty();
}

}  // namespace engine
