// The real engine without a window, with its store in a fresh folder, and the log lines it writes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace framework::testing {

class FrameworkTest : public ::testing::Test {
 protected:
  FrameworkTest() {
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    engine.log().AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }

  // Log lines of that level containing `part`.
  [[nodiscard]] int Logged(engine::LogLevel level, std::string_view part) const {
    return static_cast<int>(std::ranges::count_if(
        lines, [&](const Line& line) { return line.level == level && line.text.find(part) != std::string::npos; }));
  }
  [[nodiscard]] int Errors() const {
    return static_cast<int>(
        std::ranges::count_if(lines, [](const Line& line) { return line.level == engine::LogLevel::Error; }));
  }
  // Runs whole frames for that many seconds of game time.
  void RunFor(double seconds) {
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) engine.Frame();
  }

  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  testing_support::TempFolder folderOwner{FolderName()};
  std::filesystem::path folder = folderOwner.path();
  engine::FixedHost host{folder};
  engine::Engine engine{host};
  std::vector<Line> lines;

 private:
  static std::string FolderName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("framework-") + test->test_suite_name() + "-" + test->name();
  }
};

}  // namespace framework::testing
