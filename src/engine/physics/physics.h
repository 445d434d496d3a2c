// Box and sphere colliders with layers: rays, triggers and the pointer events of colliders.
#pragma once

namespace engine {

class Engine;

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(&engine) {}
  ~Physics();
  Physics(const Physics&) = delete;

  void StepTriggers();
  void DispatchPointer();

 private:
  Engine* engine_;
};

}  // namespace engine
