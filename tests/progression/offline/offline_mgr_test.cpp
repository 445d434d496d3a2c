/*
 * Simulates absences by pausing the game, moving a fixed clock and resuming, then reads the time
 * and the reward from the offline window. Closing that window collects the reward; until then
 * further absences add to it. The remaining tests look at the saved date of leaving, which has to
 * survive a second pause and cope with unreadable text.
 */
#include "progression/offline/offline_mgr.h"

#include <chrono>

#include "../progression_test.h"
#include "progression/offline/offline_module.h"
#include "screens/offline/offline_window.h"

namespace game {
namespace {

using framework::LocalSave;
using framework::WindowMgr;

class OfflineMgrTest : public testing::ProgressionTest {
 protected:
  OfflineMgrTest() { Boot(); }

  void Boot() {
    StartGame();
    // The window is registered before any time is played, so the delayed look at the start's
    // reward would find it.
    AddBareWindow<OfflineWindow>();
    Play(0.1);  // the start-up's own reward is looked at a frame later
  }
  // Away from the game for that long: focus lost, the clock moves on, focus back.
  static void Away(int seconds) {
    OfflineModule::Instance().OnPause(true);
    MoveClock(seconds);
    OfflineModule::Instance().OnPause(false);
  }
  static void MoveClock(int seconds) {
    // The reference cast throws if the engine runs on another host, so a wrong set-up fails at
    // once. Only the clock moves; no frames are played.
    dynamic_cast<engine::FixedHost&>(engine::Engine::Current().host()).MoveClock(std::chrono::seconds(seconds));
  }
  static bool Shown() { return WindowMgr::Instance().IsOpen("OfflineWindow"); }
  static OfflineWindow& Window() { return *OfflineWindow::Instance(); }
  static void Collect() { WindowMgr::Instance().CloseWindow<OfflineWindow>(); }
  // What the train earns away in that many seconds: a fifth of its income for every bed.
  static double Earned(double seconds) {
    // With an income of 300 and 2 beds, 60 seconds away give 300 * 2 / 60 / 5 * 60 = 120.
    return Carriages().GetAllIncome() * Carriages().HasBedNum() / 60 / 5 * seconds;
  }
};

TEST_F(OfflineMgrTest, TimeAwayPaysAFifthOfTheIncomeUpToTheCapThatManagersRaise) {
  ASSERT_FALSE(Shown()) << "a first start has been away for no time";
  // With no income the reward comparisons below would hold for 0 and prove nothing.
  ASSERT_GT(Earned(1), 0);
  Away(179);
  EXPECT_FALSE(Shown());
  const struct {
    int away;
    double paid;
  } cases[] = {{180, 180}, {600, 600}, {36000, 3600}};
  // 180 seconds is the shortest absence that pays, one more than the 179 above; 36000 is cut to
  // the cap of 3600. Each round collects, or the next would add to it.
  for (const auto& [away, paid] : cases) {
    Away(away);
    ASSERT_TRUE(Shown()) << away;
    EXPECT_DOUBLE_EQ(Window().logAllTime, paid) << away;
    EXPECT_NEAR(Window().LogReward, Earned(paid), 1e-6) << away;
    Collect();
  }
  RewardMgr::Instance().AddReward(RewardItemType::Manager, 100000);  // a manager boost doubles it
  Away(600);
  EXPECT_NEAR(Window().LogReward, 2 * Earned(600), 1e-6);
  Collect();

  auto& offline = OfflineMgr::Instance();
  offline.AdNewManager("OfflineManager_1");
  offline.AdNewManager("OfflineManager_3");
  offline.AdNewManager("OfflineManager_3");
  // The third hire repeats a key and is not counted. The two managers together raise the cap from
  // one hour to five, so 36000 seconds away now pay 18000.
  EXPECT_EQ(offline.HasBuyKey.size(), 2u);
  EXPECT_FLOAT_EQ(offline.GetMaxOfflineTime(), 5 * 3600);
  EXPECT_FALSE(offline.isAllUnlock());
  Away(36000);
  EXPECT_DOUBLE_EQ(Window().logAllTime, 5 * 3600);
}

TEST_F(OfflineMgrTest, ASecondAbsenceBeforeCollectingAddsToTheFirst) {
  Away(1000);
  Away(500);
  EXPECT_DOUBLE_EQ(Window().logAllTime, 1500);
  // Hiring a manager recomputes the reward for the time already shown.
  OfflineMgr::Instance().GetOfflineReward(static_cast<float>(Window().logAllTime));
  // The time handed in replaces the time shown; added to it, the window would say 3000.
  EXPECT_DOUBLE_EQ(Window().logAllTime, 1500);
  Away(5000);
  // 1500 + 5000 = 6500, so the cap applies to the sum and not to each absence.
  EXPECT_DOUBLE_EQ(Window().logAllTime, 3600) << "still up to the cap";
  Collect();
  Away(400);
  EXPECT_DOUBLE_EQ(Window().logAllTime, 400) << "collected: a new absence starts afresh";
}

TEST_F(OfflineMgrTest, AQuitWhileInTheBackgroundKeepsTheMomentThePlayerLeft) {
  OfflineModule::Instance().OnPause(true);  // to the background
  const int64_t left = OfflineModule::Instance().OfflineDate();
  MoveClock(100);
  // No resume came between the two pauses, so the second must not move the date; otherwise the
  // first 100 seconds would be lost.
  OfflineModule::Instance().OnPause(true);  // quit from there
  EXPECT_EQ(OfflineModule::Instance().OfflineDate(), left);
  EXPECT_EQ(LocalSave::GetString("OfflineDate", ""), std::to_string(left));
  MoveClock(900);
  // 100 + 900 seconds, counted from the first pause.
  EXPECT_EQ(OfflineModule::Instance().CountOffTime(), 1000);
}

TEST_F(OfflineMgrTest, AnUnreadableDateCountsAsNeverWithAWarning) {
  LocalSave::SetString("OfflineDate", "yesterday");
  // Far above the 180 seconds that pay, so a start that took the bad text for a recent date would
  // show up as time away.
  MoveClock(5000);
  RestartGame();
  EXPECT_EQ(OfflineModule::Instance().OpenGameOfflineTime, 0);
  EXPECT_EQ(Logged(engine::LogLevel::Warning, "OfflineDate"), 1);
  EXPECT_NE(LocalSave::GetString("OfflineDate", ""), "yesterday") << "now written in its place";
}

}  // namespace
}  // namespace game
