// Sound sources on the platform's sound device; silent without one.
#pragma once

namespace engine {

class Engine;

class Audio {
 public:
  explicit Audio(Engine& engine) : engine_(&engine) {}
  ~Audio();
  Audio(const Audio&) = delete;

  void Step();

 private:
  Engine* engine_;
};

}  // namespace engine
