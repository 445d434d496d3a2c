// The quality settings that the renderer obeys.
#pragma once

namespace engine {

class Engine;

class Quality {
 public:
  explicit Quality(Engine& engine) : engine_(&engine) {}
  ~Quality();
  Quality(const Quality&) = delete;

  void Apply();

 private:
  Engine* engine_;
};

}  // namespace engine
