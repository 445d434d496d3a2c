// Tweens and sequences, advanced in the frame's tween step.
#pragma once

namespace engine {

class Engine;

class Tweens {
 public:
  explicit Tweens(Engine& engine) : engine_(&engine) {}
  ~Tweens();
  Tweens(const Tweens&) = delete;

  void Step();

 private:
  Engine* engine_;
};

}  // namespace engine
