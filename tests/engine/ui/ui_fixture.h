// A real engine without a window, a screen canvas at the reference size (one canvas pixel to a screen pixel)
// and helpers to build widgets and press the pointer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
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
  void Post(PointerSample::Kind kind, vec2 at, vec2 wheel = vec2(0)) {
    PointerSample sample;
    sample.kind = kind;
    sample.position = at;
    sample.wheel = wheel;
    engine.ui().Post(sample);
  }
  // Press, move in steps of one frame each, release.
  void Drag(vec2 from, vec2 to, int steps = 5) {
    Post(PointerSample::Kind::Down, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Post(PointerSample::Kind::Move, glm::mix(from, to, static_cast<float>(i) / steps));
      Frame();
    }
    Post(PointerSample::Kind::Up, to);
    Frame();
  }
  void Tap(vec2 at) { Drag(at, at, 0); }

  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& canvasObject = engine.scene().Create("Canvas");
  Canvas* canvas = nullptr;
};

}  // namespace engine::testing
