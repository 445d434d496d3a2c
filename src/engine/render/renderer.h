// Draws the scene's cameras and then the widgets' canvases with OpenGL ES 3.
#pragma once

namespace engine {

class Engine;
class Platform;

class Renderer {
 public:
  Renderer(Engine& engine, Platform& platform) : engine_(&engine), platform_(&platform) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;

  void Draw();

 private:
  Engine* engine_;
  Platform* platform_;
};

}  // namespace engine
