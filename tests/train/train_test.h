// The train's model on the real framework: a headless engine, the real store in a fresh folder, the tables, and
// the managers started in the game's order. A test can restart the game on the same folder, and write tables of
// its own to show a rule on a few rows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/tables/ref_rows.h"
#include "support/temp_folder.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_switch_mgr.h"

namespace game::testing {

class TrainTest : public ::testing::Test {
 protected:
  // A bus message as heard: its id and its numbers (ints, floats, doubles and enumerations; others read 0).
  struct Message {
    framework::SendType type;
    std::vector<double> numbers;
  };
  struct Line {
    engine::LogLevel level;
    std::string text;
  };

  TrainTest() { std::filesystem::create_directories(folder_); }
  ~TrainTest() override { game_.reset(); }

  // Starts the game on the shipped tables.
  void Start() {
    Boot();
    framework::RefDataMgr::Instance().InitBasic();
    InitManagers();
  }
  // Starts the game on tables written by the test (the other tables stay empty).
  void StartWithTables(const std::map<std::string, std::string>& tables) {
    const auto dir = root_.path() / "refdata";
    std::filesystem::create_directories(dir);
    for (const auto& [name, text] : tables) std::ofstream(dir / (name + ".tsv")) << text;
    Boot();
    auto& loader = framework::RefDataMgr::Instance();
    loader.SetDirectory(dir);
    if (tables.contains("carriage")) loader.LoadGeneric<framework::RefCarriage>();
    if (tables.contains("carriageupgrade")) loader.LoadGeneric<framework::RefCarriageUpgrade>();
    if (tables.contains("employee")) loader.LoadGeneric<framework::RefEmployee>();
    if (tables.contains("world")) loader.LoadGeneric<framework::RefWorld>();
    InitManagers();
  }
  // Flushes, ends the game and starts it again on the same folder and tables.
  void Restart() {
    framework::LocalSave::SaveAll();
    const auto tables = root_.path() / "refdata";
    const bool own = std::filesystem::exists(tables);
    game_.reset();
    lines.clear();
    messages.clear();
    if (own) {
      std::map<std::string, std::string> texts;
      for (const auto& file : std::filesystem::directory_iterator(tables)) {
        std::ifstream in(file.path());
        texts[file.path().stem().string()] = std::string(std::istreambuf_iterator<char>(in), {});
      }
      StartWithTables(texts);
    } else {
      Start();
    }
  }

  [[nodiscard]] int Logged(engine::LogLevel level, std::string_view part = "") const {
    int count = 0;
    for (const auto& line : lines)
      if (line.level == level && line.text.find(part) != std::string::npos) ++count;
    return count;
  }
  [[nodiscard]] int Errors() const { return Logged(engine::LogLevel::Error); }
  [[nodiscard]] std::vector<Message> Heard(framework::SendType type) const {
    std::vector<Message> found;
    for (const auto& message : messages)
      if (message.type == type) found.push_back(message);
    return found;
  }

  // Runs whole frames for that many seconds of game time, with the main loop's call of the model after each.
  void RunFor(double seconds) {
    auto& engine = game_->engine;
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) {
      engine.Frame();
      CarriageMgr::Instance().Update();
    }
  }

  static CarriageMgr& Carriages() { return CarriageMgr::Instance(); }
  static CurrencyMgr& Wallet() { return CurrencyMgr::Instance(); }
  static CarriageWorldInfo& World() { return CarriageMgr::Instance().GetCurCarriageWorldInfo(); }
  static void SetCoins(double coins) { Wallet().GetInfo(WorldMgr::Instance().CurWorldIndex)->SetGold(coins); }

  std::vector<Line> lines;
  std::vector<Message> messages;

 private:
  struct Game {
    explicit Game(const std::filesystem::path& folder) : host(folder), engine(host) {}
    engine::FixedHost host;
    engine::Engine engine;
  };

  void Boot() {
    game_.emplace(folder_);
    auto& engine = game_->engine;
    engine.log().SetConsoleLevel(engine::LogLevel::Error);
    engine.log().AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
    ASSERT_FALSE(engine.store().Open(folder_));
    framework::Send::Instance().SetObserver([this](framework::SendType type, const framework::Payload& objs) {
      Message message{type, {}};
      for (const auto& value : objs.values()) message.numbers.push_back(Number(value));
      messages.push_back(std::move(message));
    });
  }

  // The managers of the model, in the start-up order.
  static void InitManagers() {
    using app::StartStep;
    app::Launch::InitOnly({StartStep::CurrencyMgr, StartStep::WorldSwitchMgr, StartStep::CurWorldIndex,
                           StartStep::CarriageMgr, StartStep::UpgradeMgr});
  }

  static double Number(const framework::Value& value) {
    return std::visit(
        [](const auto& data) -> double {
          using T = std::decay_t<decltype(data)>;
          if constexpr (std::is_arithmetic_v<T>) {
            return static_cast<double>(data);
          } else if constexpr (std::is_same_v<T, framework::EnumValue>) {
            return static_cast<double>(data.value);
          } else {
            return 0;
          }
        },
        value.data());
  }

  // A folder of its own, even when another run of the same test is going on beside it.
  testing_support::TempFolder root_{[] {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string("train-") + test->test_suite_name() + "-" + test->name();
  }()};
  std::filesystem::path folder_ = root_.path() / "data";
  std::optional<Game> game_;
};

// The header lines of the tables a test writes.
inline constexpr std::string_view kCarriageHeader =
    "notes\nCarriageID\tCarriageType\tCarriageCount\tStartCost\tDefaultCount\tName\tSID\n";
inline constexpr std::string_view kUpgradeHeader =
    "notes\nCarriageUpgradeID\tCarriageUpgradeType\tCarriageType\tEmployee\tMaxLevel\tCount\tDefaultCount\t"
    "BaseIncome\tStartCost\tCostMultFactor\tName\tDes\tStartUpgradeSID\tModleTogetherShow\tIcon\tPreCondition\n";
inline constexpr std::string_view kEmployeeHeader =
    "notes\nEmployeeID\tCarriageUpgradeType\tCarriageType\tBaseSpeed\tAddSpeed\tWorkTime\n";

}  // namespace game::testing
