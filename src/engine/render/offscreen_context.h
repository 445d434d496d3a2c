// A hidden window with a current OpenGL ES 3 context, for drawing without a display (tests, benchmarks). The
// renderer only needs a current context; the platform's window provides one in the game.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

class OffscreenContext {
 public:
  // Null when there is no GLES 3 to be had; `error` then says why. `samples` asks for a multisampled screen.
  static std::unique_ptr<OffscreenContext> Create(ivec2 size, std::string& error, int samples = 0);
  OffscreenContext() = default;
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;

 private:
  void* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
