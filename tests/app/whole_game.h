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
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/save/local_save.h"
#include "framework/sound/sound_mgr.h"
#include "support/temp_folder.h"

namespace app::testing {

class WholeGameTest : public ::testing::Test {
 protected:
  // How far a timed end may fall from its figure: three frames.
  static constexpr double kFrames = 3.0 / 60;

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
  [[nodiscard]] double Now() const { return engine->time().time(); }
  // Presses and releases at a screen point through the real input, a frame each.
  void TapAt(engine::vec2 at) {
    engine->input().InjectPointer(engine::PointerPhase::Down, at);
    engine->Frame();
    engine->input().InjectPointer(engine::PointerPhase::Up, at);
    engine->Frame();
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
  // The effect players now sounding the clip `name`, one for each time it is heard.
  [[nodiscard]] std::vector<const engine::AudioSource*> Sounding(std::string_view name) const {
    const auto clip = framework::LocalAssetMgr::Instance().Load_Music(name);
    std::vector<const engine::AudioSource*> players;
    for (const engine::AudioSource* player : All<engine::AudioSource>())
      if (player->object().name() == framework::SoundMgr::kPlayerObject && player->clip == clip)
        players.push_back(player);
    return players;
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
