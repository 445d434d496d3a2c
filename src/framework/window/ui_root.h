// The UI root: the four canvases windows live on, by window type, and the UI camera. It finds its canvases by
// name below itself ("NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel") and outlives scene loads.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/singleton.h"
#include "framework/window/window_info.h"

namespace engine {
class Camera;
}

namespace framework {

class UIRootTwoD : public SingletonMonoBehavior<UIRootTwoD> {
 public:
  static constexpr int MaxRate = 60;
  static constexpr std::string_view kCanvasNames[] = {"NormalPanel", "ModalPanel", "TipsPanel", "SystemPanel"};

  void Awake() override;
  void InitCanvas();
  // Moves the window under the canvas of its type, keeping its local placement.
  void SortWindow(engine::Object& window, WindowType type);
  // The canvas of a window type, found first when not yet known; null for a type without one.
  [[nodiscard]] engine::Object* CanvasOf(WindowType type);
  // The lower of 60 and the screen's refresh rate.
  [[nodiscard]] static int TargetFrameRate(int refreshRate);

  engine::Handle<engine::Object> normalCanvas;
  engine::Handle<engine::Object> modalCanvas;
  engine::Handle<engine::Object> tipCanvas;
  engine::Handle<engine::Object> systemCanvas;
  engine::Handle<engine::Camera> UICamera;
};

// The hit test of a canvas: the widgets' own, nearest first, with no physics in the way. It keeps the camera
// events are seen through, the default one unless one is set.
class BVGraphicRaycaster : public engine::Component {
 public:
  void Awake() override;

  engine::Handle<engine::Camera> TargetCamera;
  engine::Handle<engine::Object> canvas;
};

}  // namespace framework
