// The whole game for a test: the real engine without a window, its content, its tables from refdata/ and its store
// in a fresh folder. One host serves every start, so its wall clock runs on between a quit and the next start, as a
// phone's does.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/launch.h"
#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/save/local_save.h"
#include "support/temp_folder.h"

namespace app::testing {

class WholeGameTest : public ::testing::Test {
 protected:
  WholeGameTest() : host(std::make_unique<engine::FixedHost>(folder)) {}
  ~WholeGameTest() override {
    engine.reset();
    host.reset();
  }

  // `beforeFirstFrame` may write saved keys: the game reads them on its first frame. Managers reached before a
  // restart are gone after it: take them again.
  void Start(const std::function<void()>& beforeFirstFrame = {}) {
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    engine->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.emplace_back(text);
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    ASSERT_EQ(StartGame(*engine, "main"), std::nullopt);
    if (beforeFirstFrame) beforeFirstFrame();
    engine->Frame();
  }
  // The first start of a player past the tutorials and the rate prompt, none of which then stands in front of the
  // train or the screens.
  void StartPastTheGuides() {
    Start([] {
      framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1);
      for (const char* done : {"GuideUnlockBed", "GuideClickRichMan", "HasShowRate_SAVE_KEY"})
        framework::LocalSave::SetInt(done, 1);
    });
  }
  void Quit() {
    engine->Quit();
    engine.reset();
  }
  // Runs frames until `done`, for at most `seconds`; counted unscaled, as an ad's card holds game time.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double end = engine->time().unscaledTime() + seconds;
    while (!done()) {
      if (engine->time().unscaledTime() >= end) return false;
      engine->Frame();
    }
    return true;
  }
  void Run(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  // Runs frames until the sound `name` is made. Sounds are made on a thread of their own, so this waits by the
  // wall clock: a loaded machine may take longer than any number of game seconds run flat out.
  [[nodiscard]] bool RunUntilTheSoundIsMade(std::string_view name) {
    constexpr auto kNap = std::chrono::milliseconds(10);
    constexpr auto kLongest = std::chrono::seconds(60);
    const auto deadline = std::chrono::steady_clock::now() + kLongest;
    while (!framework::LocalAssetMgr::Instance().Load_Music(name)) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(kNap);
      engine->Frame();
    }
    return true;
  }
  // Every component of a kind in the scene.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    engine->scene().FindAll(found);
    return found;
  }

  // A folder of its own: tests run side by side, and a save folder takes one game at a time.
  testing_support::TempFolder folderOwner{"app-game-test"};
  std::filesystem::path folder = folderOwner.path();
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> lines;  // every log line since the first start
  std::vector<std::string> errors;
};

}  // namespace app::testing
