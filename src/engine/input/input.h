// Touches, mouse, wheel and keys of this frame, fed by the platform or a play-test.
#pragma once

namespace engine {

class Engine;

class Input {
 public:
  explicit Input(Engine& engine) : engine_(&engine) {}
  ~Input();
  Input(const Input&) = delete;

  void BeginFrame();
  void EndFrame();

 private:
  Engine* engine_;
};

}  // namespace engine
