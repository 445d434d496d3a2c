// The real engine without a window, for the developer tools.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace devpanel::testing {

class DevpanelTest : public ::testing::Test {
 protected:
  DevpanelTest() { engine.log().SetConsoleLevel(engine::LogLevel::Error); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame();
  }
  // Clicks the button at that path from the scene's top.
  void Click(std::string_view path) {
    engine::Object* object = engine.scene().Find(path);
    ASSERT_NE(object, nullptr) << path;
    ASSERT_NE(object->Get<engine::Button>(), nullptr) << path;
    object->Get<engine::Button>()->Click();
  }

  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
};

}  // namespace devpanel::testing
