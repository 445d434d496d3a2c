// The game's windows on their real templates: a headless engine, the real store in a fresh folder, the shipped
// tables, the managers the screens read, and the UI root. Taps go through the real input and hit tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/launch.h"
#include "content/screens/screens.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/lang/language_mgr.h"
#include "framework/pool/object_pool.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/time/ease.h"
#include "framework/window/window_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "support/temp_folder.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace content::testing {

class ScreensTest : public ::testing::Test {
 protected:
  ScreensTest() {
    host_ = std::make_unique<engine::FixedHost>(folder_.path());
    engine_ = std::make_unique<engine::Engine>(*host_);
    engine_->log().SetConsoleLevel(engine::LogLevel::Error);
    engine_->log().AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    framework::RefDataMgr::Instance().InitBasic();
    using app::StartStep;
    app::Launch::InitOnly({StartStep::LanguageMgr, StartStep::ObjectPool, StartStep::CurrencyMgr,
                           StartStep::WorldSwitchMgr, StartStep::CarriageMgr, StartStep::UpgradeMgr,
                           StartStep::MissionMgr});
    AddScreens(*engine_);
    engine_->resources().Instantiate(kUiRootTemplate);
    engine_->Frame();
  }
  ~ScreensTest() override {
    engine_.reset();
    host_.reset();
  }

  engine::Engine& engine() { return *engine_; }
  static framework::WindowMgr& Windows() { return framework::WindowMgr::Instance(); }

  // Runs frames for that much game time, with the eased animations the start-up component advances.
  void RunFor(double seconds) {
    const double end = engine_->time().time() + seconds;
    while (engine_->time().time() < end) {
      engine_->Frame();
      framework::EaseAnimMgr::Instance().Update();
    }
  }
  static void SetCoins(double coins) {
    game::CurrencyMgr::Instance().GetInfo(game::WorldMgr::Instance().CurWorldIndex)->SetGold(coins);
  }
  // The button at `path` below `root`, clicked as a tap would (nothing when it is not interactable).
  static void Click(engine::Object& root, std::string_view path) {
    engine::Object* found = root.Find(path);
    ASSERT_NE(found, nullptr) << path;
    auto* button = found->Get<engine::Button>();
    ASSERT_NE(button, nullptr) << path;
    button->Click();
  }
  // Counts the bus messages of one id from now on.
  int& Count(framework::SendType type) {
    counts_.push_back(std::make_unique<Counter>(type));
    return counts_.back()->count;
  }

  std::vector<std::string> errors;

 private:
  struct Counter {
    explicit Counter(framework::SendType type) : type(type) {
      framework::Send::RegisterMsg(type, framework::BroadcastCallBack::Of<&Counter::Heard>(*this));
    }
    void Heard(const framework::Payload& /*objs*/) { ++count; }
    framework::SendType type;
    int count = 0;
  };

  testing_support::TempFolder folder_{"screens-test"};
  std::unique_ptr<engine::FixedHost> host_;
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::unique_ptr<Counter>> counts_;
};

}  // namespace content::testing
