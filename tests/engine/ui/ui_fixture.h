// A real engine without a window, a screen canvas at the reference size (one canvas pixel to a screen pixel)
// and helpers to build widgets and press the pointer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine.ui().SetScreenSize({750, 1334});
    canvasObject.Add<RectTransform>();
    canvas = &canvasObject.Add<Canvas>();
  }

  // A widget at `rect` (canvas pixels, lower left and size) under `parent`, anchored at the parent's lower left.
  RectTransform& Widget(std::string name, Rect rect, Object* parent = nullptr) {
    Object& object = engine.scene().Create(std::move(name), parent ? parent : &canvasObject);
    auto& widget = object.Add<RectTransform>();
    widget.anchorMin = widget.anchorMax = widget.pivot = vec2(0);
    widget.anchoredPosition = rect.min();
    widget.sizeDelta = {rect.width, rect.height};
    return widget;
  }
  Image& Picture(std::string name, Rect rect, Object* parent = nullptr) {
    return Widget(std::move(name), rect, parent).object().Add<Image>();
  }

  void Frame() { engine.Frame(); }
  // The pointer, through the real input: each waits for the next frame.
  void Press(vec2 at) { engine.input().InjectPointer(PointerPhase::Down, at); }
  void MoveTo(vec2 at) { engine.input().InjectPointer(PointerPhase::Moved, at); }
  void Release(vec2 at) { engine.input().InjectPointer(PointerPhase::Up, at); }
  void Wheel(vec2 at, float steps) { engine.input().InjectWheel(steps, at); }
  // Press, move in steps of one frame each, release.
  void Drag(vec2 from, vec2 to, int steps = 5) {
    Press(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      MoveTo(glm::mix(from, to, static_cast<float>(i) / steps));
      Frame();
    }
    Release(to);
    Frame();
  }
  void Tap(vec2 at) { Drag(at, at, 0); }

  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& canvasObject = engine.scene().Create("Canvas");
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
