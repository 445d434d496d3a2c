// The window, its OpenGL ES 3 context, the event pump and the sound device, on SDL2. Only this folder may
// speak to the operating system's windowing and sound.
#pragma once

namespace engine {

class Platform {
 public:
  Platform();
  ~Platform();
  Platform(const Platform&) = delete;
};

}  // namespace engine
