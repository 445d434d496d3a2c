// The ride cycle in the whole game: its content, tables and managers, with the first tutorial taken as done.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "support/temp_folder.h"
#include "train/world/world_mgr.h"

namespace app {
namespace {

using framework::SendType;

class RideTest : public ::testing::Test {
 protected:
  ~RideTest() override {
    engine.reset();
    host.reset();
  }

  // Starts the game in the world given, past its first tutorial.
  void Start(int world) {
    host = std::make_unique<engine::FixedHost>(folder.path());
    engine = std::make_unique<engine::Engine>(*host);
    engine->log().SetConsoleLevel(engine::LogLevel::Error);
    framework::Send::Instance().SetObserver([this](SendType type, const framework::Payload&) {
      heard.push_back({type, engine->time().time()});
    });
    ASSERT_EQ(StartGame(*engine, "main"), std::nullopt);
    // The game reads its keys on its first frame.
    framework::LocalSave::SetInt("GuideFirstCustomer", 1);
    framework::LocalSave::SetInt(game::WorldMgr::CurIndex_SAVE_KEY, world);
    engine->Frame();
  }
  // The time of the next message of the type after the last one found, within the limit.
  std::optional<double> Next(SendType type, double seconds) {
    const double end = engine->time().time() + seconds;
    for (;;) {
      for (; cursor < heard.size(); ++cursor)
        if (heard[cursor].type == type) return heard[cursor++].at;
      if (engine->time().time() >= end) return std::nullopt;
      engine->Frame();
    }
  }

  struct Heard {
    SendType type;
    double at;
  };
  testing_support::TempFolder folder{"app-ride-test"};
  std::unique_ptr<engine::FixedHost> host;
  std::unique_ptr<engine::Engine> engine;
  std::vector<Heard> heard;
  size_t cursor = 0;
};

// A new train in each world model leaves once its first stop is over, rides for its length, enters the next
// station and stands there while the cleaners work, after which reception opens again.
TEST_F(RideTest, TheTrainRidesToTheNextStationInEveryWorldModel) {
  for (const int world : {1, 2, 3}) {
    Start(world);
    EXPECT_EQ(game::WorldMgr::Instance().ModelIndex(), world);
    const auto departed = Next(SendType::TrackDriveOut, 300);
    ASSERT_TRUE(departed) << world;
    const float ride = game::WorldMgr::Instance().TrainArrivalTime();
    const auto entered = Next(SendType::EnterStation, ride + 5);
    ASSERT_TRUE(entered) << world;
    EXPECT_GE(*entered - *departed, ride - 0.05) << world;
    ASSERT_TRUE(Next(SendType::TrainArrival, 60)) << world;
    ASSERT_TRUE(Next(SendType::CleanerOverEvent, 120)) << world;
    EXPECT_TRUE(game::WorldMgr::Instance().InReception) << world;
    engine.reset();
    host.reset();
    heard.clear();
    cursor = 0;
  }
}

}  // namespace
}  // namespace app
