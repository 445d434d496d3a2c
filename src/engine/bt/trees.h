// Runs every behaviour tree of the scene in the frame's tree step.
#pragma once

namespace engine {

class Engine;

class Trees {
 public:
  explicit Trees(Engine& engine) : engine_(&engine) {}
  ~Trees();
  Trees(const Trees&) = delete;

  void Step();

 private:
  Engine* engine_;
};

}  // namespace engine
