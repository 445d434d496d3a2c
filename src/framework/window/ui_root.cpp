/*
 * Caps the frame rate, finds the window canvases and hands out the one for a window type. Both
 * Awake and CanvasOf go through InitCanvas, so a canvas can be asked for before the root has
 * woken.
 */
#include "framework/window/ui_root.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace framework {

int UIRootTwoD::TargetFrameRate(int refreshRate) { return std::min(MaxRate, refreshRate); }

void UIRootTwoD::Awake() {
  SingletonMonoBehavior<UIRootTwoD>::Awake();
  // The base Awake may have removed this object; it must then not be kept across scene loads.
  if (removed()) return;
  engine::Engine::Current().scene().KeepOnClear(object());
  InitCanvas();
}

void UIRootTwoD::InitCanvas() {
  engine::Engine& engine = engine::Engine::Current();
  if (engine::Platform* platform = engine.platform())
    platform->SetTargetFrameRate(TargetFrameRate(platform->refreshRate()));
  // The frame rate is set on each call, the canvases are searched for only while normalCanvas is
  // unset.
  if (normalCanvas) return;
  // Paired by position with kCanvasNames, so both lists must keep the same order.
  engine::Handle<engine::Object>* canvases[] = {&normalCanvas, &modalCanvas, &tipCanvas, &systemCanvas};
  for (size_t i = 0; i < std::size(kCanvasNames); ++i) *canvases[i] = object().Find(kCanvasNames[i]);
}

void UIRootTwoD::SortWindow(engine::Object& window, WindowType type) {
  if (engine::Object* canvas = CanvasOf(type)) window.SetParent(canvas, false);
}

engine::Object* UIRootTwoD::CanvasOf(WindowType type) {
  InitCanvas();
  switch (type) {
    case WindowType::Normal:
      return normalCanvas.get();
    case WindowType::Modal:
      return modalCanvas.get();
    case WindowType::Tips:
      return tipCanvas.get();
    case WindowType::System:
      return systemCanvas.get();
  }
  return nullptr;
}

void BVGraphicRaycaster::Awake() {
  if (engine::Canvas* found = object().GetInParent<engine::Canvas>()) canvas = found->object().handle();
  // A camera already set is kept; otherwise the first one found in the scene is used.
  if (!TargetCamera) TargetCamera = engine::Engine::Current().scene().FindFirst<engine::Camera>();
}

}  // namespace framework
