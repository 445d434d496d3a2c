// Widgets: canvases, layout and the pointer events of widgets.
#pragma once

namespace engine {

class Engine;

class Ui {
 public:
  explicit Ui(Engine& engine) : engine_(&engine) {}
  ~Ui();
  Ui(const Ui&) = delete;

  void DispatchPointer();
  void Layout();

 private:
  Engine* engine_;
};

}  // namespace engine
