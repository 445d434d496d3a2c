// Walking graphs, seekers and avoidance: path answers come in the frame's path step.
#pragma once

namespace engine {

class Engine;

class Navigation {
 public:
  explicit Navigation(Engine& engine) : engine_(&engine) {}
  ~Navigation();
  Navigation(const Navigation&) = delete;

  void Step();

 private:
  Engine* engine_;
};

}  // namespace engine
