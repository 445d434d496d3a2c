// Animators and particle systems, advanced after the tweens. Each enabled one is on a roster; a disabled one
// costs nothing, a stopped particle system next to nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Animator;
class Engine;
class ParticleSystem;

// Components that step every frame, by slot. Removing one while the roster is walked leaves a hole that is
// closed after the walk, so a step may disable anything, itself included.
template <class T>
class Roster {
 public:
  void Add(T& item) {
    if (item.slot_ >= 0) return;
    item.slot_ = static_cast<int>(items_.size());
    items_.push_back(&item);
  }
  void Remove(T& item) {
    if (item.slot_ < 0) return;
    items_[static_cast<size_t>(item.slot_)] = nullptr;
    item.slot_ = -1;
    holes_ = true;
    if (!walking_) Close();
  }
  // Walks the items there were when it began.
  template <class F>
  void ForEach(F&& step) {
    walking_ = true;
    const size_t count = items_.size();
    for (size_t i = 0; i < count; ++i)
      if (T* item = items_[i]) step(*item);
    walking_ = false;
    Close();
  }
  [[nodiscard]] size_t size() const { return items_.size(); }
  [[nodiscard]] std::span<T* const> items() const { return items_; }

 private:
  void Close() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->slot_ = static_cast<int>(i);
    holes_ = false;
  }
  std::vector<T*> items_;
  bool walking_ = false;
  bool holes_ = false;
};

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
  [[nodiscard]] std::span<ParticleSystem* const> particleSystems() const { return particles_.items(); }

  void Step();

 private:
  Engine* engine_;
  Roster<Animator> animators_;
  Roster<ParticleSystem> particles_;
};

}  // namespace engine
