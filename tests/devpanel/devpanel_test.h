// The real engine without a window, for the developer tools.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"

namespace devpanel::testing {

class DevpanelTest : public ::testing::Test {
 protected:
  DevpanelTest() { engine.log().SetConsoleLevel(engine::LogLevel::Error); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame();
  }
  // Presses the button at that path from the scene's top as a finger would: at its centre on screen, through the
  // real input and hit tests. Fails when the button is off screen or something else would take the press.
  void Click(std::string_view path) {
    engine::Object* object = engine.scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    Click(*object);
  }
  void Click(engine::Object& button) {
    const std::string path = button.path();
    ASSERT_NE(button.Get<engine::Button>(), nullptr) << path;
    Frames(1);  // lays out what the last press changed
    const std::optional<engine::Rect> rect = engine.ui().ScreenRect(button);
    ASSERT_TRUE(rect) << path << " is not on screen";
    const engine::vec2 at = rect->center();
    const engine::Object* hit = engine.ui().HitTest(at);
    while (hit && hit != &button) hit = hit->parent();
    ASSERT_NE(hit, nullptr) << "something covers " << path;
    engine.input().InjectPointer(engine::PointerPhase::Down, at);
    Frames(1);
    engine.input().InjectPointer(engine::PointerPhase::Up, at);
    Frames(1);
  }
  // The `index`-th shown button of a list's content, counted from 0, in the order drawn.
  [[nodiscard]] engine::Object& Item(std::string_view content, size_t index) {
    engine::Object* list = engine.scene().Find(content);
    if (!list) throw std::out_of_range("no list " + std::string(content));
    size_t shown = 0;
    for (size_t i = 0; i < list->childCount(); ++i)
      if (list->child(i).activeSelf() && shown++ == index) return list->child(i);
    throw std::out_of_range(fmt::format("no item {} in {}", index, content));
  }
  void ClickItem(std::string_view content, size_t index) { Click(Item(content, index)); }

  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
};

}  // namespace devpanel::testing
