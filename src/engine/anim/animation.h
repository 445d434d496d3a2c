// Animators and particle systems, advanced after the tweens.
#pragma once

namespace engine {

class Engine;

class Animation {
 public:
  explicit Animation(Engine& engine) : engine_(&engine) {}
  ~Animation();
  Animation(const Animation&) = delete;

  void Step();

 private:
  Engine* engine_;
};

}  // namespace engine
