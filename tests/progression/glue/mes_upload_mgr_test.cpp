/*
 * Checks which progress events reach the event file, in what order, and that repeats are held
 * back, also across a restart. Each test finds the game already started by the fixture, sends
 * messages or calls the manager directly, then reads the file back through Progress(). The events
 * sent while the game starts are therefore part of what every test sees, and come first in the
 * list. Repeats are recognised from saved state, so a restart has to keep the store for the counts
 * to mean anything.
 */
#include "sdk/glue/mes_upload_mgr.h"
#include "app/launch.h"

#include "../../sdk/sdk_test.h"
#include "framework/bus/send.h"
#include "framework/tables/ref_data_mgr.h"
#include "sdk/analytics/analytics_manager.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::Send;
using framework::SendType;

// The game's progress events as the game-analytics service writes them to the event file.
class MesUploadMgrTest : public sdk::testing::SdkTest {
 protected:
  // The start's own events are sent here, before the test body, so a body can only add to them.
  MesUploadMgrTest() { StartGame(); }

  void StartGame() {
    StartSdk();
    framework::RefDataMgr::Instance().InitBasic();
    using app::StartStep;
    app::Launch::InitOnly(
        {StartStep::MesUploadMgr, StartStep::CurrencyMgr, StartStep::CurWorldIndex, StartStep::CarriageMgr});
  }
  // Flushing before Boot is what carries the marks of events already sent into the next run;
  // without them the start would report world 1 and its carriages a second time.
  void Restart() {
    engine->store().Flush();
    Boot();
    StartGame();
  }
  // The design events so far, once the service has started and written what waited for it.
  std::vector<std::string> Progress() {
    // The wait is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // On a timeout the test is marked failed and the list is still returned.
    EXPECT_TRUE(RunUntil([] { return sdk::AnalyticsManager::IsGameStatsInitialized(); }, 90));
    std::vector<std::string> names;
    for (const auto& event : Events("game_analytics")) {
      const std::string name = event["name"];
      // The same service writes other events too, so the list keeps just the two families under
      // test and exact comparisons stay possible.
      if (name.starts_with("UploadMsgNew") || name.starts_with("GuideMes")) names.push_back(name);
    }
    return names;
  }
};

TEST_F(MesUploadMgrTest, AFirstStartReportsWorldOneOnceAndOnlyNewWorldsAfterIt) {
  // World 2 is announced twice and world 1 was already reported by the start, so these three
  // messages add one world: its own event and its platform at level 0.
  Send::SendMsg(SendType::WorldUnlock, {2});
  Send::SendMsg(SendType::WorldUnlock, {2});
  Send::SendMsg(SendType::WorldUnlock, {1});
  // The start reports the carriages and lines a new game comes with, as it loads them.
  const std::vector<std::string> expected{"UploadMsgNew:Wolrd:1",
                                          "UploadMsgNew:World1:Platform:0",
                                          "UploadMsgNew:World1:UnlockCarriage:Reception1",
                                          "UploadMsgNew:World1:Upgrade:Attendant_1",
                                          "UploadMsgNew:World1:Upgrade:Table_1",
                                          "UploadMsgNew:World1:UnlockCarriage:Sleeper1",
                                          "UploadMsgNew:World1:Upgrade:Bed_1",
                                          "UploadMsgNew:World1:UnlockCarriage:Dining1",
                                          "UploadMsgNew:World1:Upgrade:DiningTable_1",
                                          "UploadMsgNew:World1:Upgrade:Food_1",
                                          "UploadMsgNew:Wolrd:2",
                                          "UploadMsgNew:World2:Platform:0"};
  EXPECT_EQ(Progress(), expected);
  Restart();
  // World 1's platform goes to level 1. It is sent last and given two seconds to be written, so it
  // must be the last entry.
  Send::SendMsg(SendType::PlatformLvUp, {1, 1});
  RunFor(2);
  auto after = Progress();
  // The file still holds the first run's events, so a count of 1 means the second start added
  // none.
  EXPECT_EQ(std::ranges::count(after, "UploadMsgNew:Wolrd:1"), 1) << "not again after a restart";
  EXPECT_EQ(std::ranges::count(after, "UploadMsgNew:World1:Upgrade:Bed_1"), 1) << "not again after a restart";
  EXPECT_EQ(after.back(), "UploadMsgNew:World1:Platform:1") << "every platform level goes out";
}

TEST_F(MesUploadMgrTest, LinesCarriagesCleanersAndTutorialStepsGoOutOncePerInstall) {
  // Equals the number of world 1 entries at the head of the list in the test above; if a new game
  // comes with other carriages or lines, both change together.
  constexpr std::ptrdiff_t kFirstStartEvents = 10;  // world 1, its platform, and the carriages a game begins with
  auto& world = CarriageMgr::Instance().GetCurCarriageWorldInfo();
  CarriageInfo& sleeper = *world.Carriages(framework::CarriageType::Sleeper)[0];
  // Index 1 is the second bed, reported as Bed_2; Bed_1 already went out with the start.
  CarriageUpgradeInfo& bed = *sleeper.GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed)[1];
  Send::SendMsg(SendType::UploadCarriageUpgrade, {std::string_view(bed.SID), &bed});  // level 0: nothing
  // Two upgrades take the line from level 0 to level 2, yet the list below has a single Bed_2: the
  // purchase is reported, later levels are not.
  bed.ForceUpgrade();
  bed.ForceUpgrade();
  CarriageInfo& bar = *world.Carriages(framework::CarriageType::Bar)[0];
  bar.Unlock();
  Send::SendMsg(SendType::UploadCarriageUnlcok, {&bar});
  // The first number is the count of cleaners, the second the world. Repeats are judged by the
  // count: 2, 2, 1 gives CleanerNum:2 and CleanerNum:1, so a lower number still goes out if it is
  // new.
  Send::SendMsg(SendType::UploadClearnerNum, {2, 1});
  Send::SendMsg(SendType::UploadClearnerNum, {2, 1});
  Send::SendMsg(SendType::UploadClearnerNum, {1, 1});
  auto& events = MesUploadMgr::Instance();
  events.UploadGuideFirstCustomerStart();
  events.UploadGuideFirstCustomerStart();
  // The sleeper leaves no entry in the expected list; the dining carriage gives UnlockDining.
  events.UploadGuideFirstCustomerFakeUnlock(framework::CarriageType::Sleeper, false);
  events.UploadGuideFirstCustomerFakeUnlock(framework::CarriageType::Dining, false);
  const auto progress = Progress();
  const std::vector<std::string> tail(progress.begin() + kFirstStartEvents, progress.end());
  // The bar comes with three lines bought, each reported; its unlock goes out once though two messages told it.
  const std::vector<std::string> expected{
      "UploadMsgNew:World1:Upgrade:Bed_2",     "UploadMsgNew:World1:UnlockCarriage:Bar1",
      "UploadMsgNew:World1:Upgrade:Stools_1",  "UploadMsgNew:World1:Upgrade:Liquor_1",
      "UploadMsgNew:World1:Upgrade:Counter_1", "UploadMsgNew:World1:CleanerNum:2",
      "UploadMsgNew:World1:CleanerNum:1",      "GuideMes:GuideFirst:GuideStart",
      "GuideMes:GuideFirst:UnlockDining"};
  EXPECT_EQ(tail, expected);
}

}  // namespace
}  // namespace game
