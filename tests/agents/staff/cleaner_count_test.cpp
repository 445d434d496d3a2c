/*
 * Checks the number of hired cleaners: its save key per world, the range it is held to on loading,
 * the price of each hire, and what reset and the cheat do to it. Init reads the saved count, so a
 * test that plants a value has to write it and restart before calling Init; the others begin with
 * StartCleaners. Hiring takes coins from the wallet and must leave them untouched when refused.
 */
#include <gtest/gtest.h>

#include "../../train/train_test.h"
#include "agents/staff/cleaner_mgr.h"
#include "framework/save/local_save.h"

namespace game::testing {
namespace {

class CleanerCountTest : public TrainTest {
 protected:
  static CleanerMgr& Cleaners() { return CleanerMgr::Instance(); }
  void StartCleaners() {
    Start();
    Cleaners().Init();
  }
};

TEST_F(CleanerCountTest, SaveKeyIsBareInTheFirstWorldAndNumberedInTheOthers) {
  EXPECT_EQ(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(1), "HasUnlockClearNum_SAVE_KEY");
  EXPECT_EQ(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(2), "HasUnlockClearNum_SAVE_KEY_W2");
  EXPECT_EQ(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(9), "HasUnlockClearNum_SAVE_KEY_W9");
}

TEST_F(CleanerCountTest, SavedCountOutsideOneToFourIsHeldToTheRangeWithAWarning) {
  // The ends of the range, 1 and 4, load without a warning; 0 and -2 are raised to 1, and 7 is
  // lowered to 4.
  const struct {
    int saved;
    int loaded;
    bool warned;
  } cases[] = {{1, 1, false}, {3, 3, false}, {4, 4, false}, {0, 1, true}, {-2, 1, true}, {7, 4, true}};
  for (const auto& [saved, loaded, warned] : cases) {
    Start();
    framework::LocalSave::SetInt("HasUnlockClearNum_SAVE_KEY", saved);
    Restart();
    Cleaners().Init();
    EXPECT_EQ(Cleaners().HasUnlockClearNum(), loaded) << saved;
    EXPECT_EQ(Logged(engine::LogLevel::Warning, "cleaner count") > 0, warned) << saved;
    // The corrected count is saved as well, so 7 becomes 4 on disk. The fallback of 0 is no valid
    // count, so a missing key fails too.
    EXPECT_EQ(framework::LocalSave::GetInt("HasUnlockClearNum_SAVE_KEY", 0), loaded) << saved;
  }
}

TEST_F(CleanerCountTest, AWorldNeverPlayedHasOneCleanerAndTheCountSurvivesARestart) {
  StartCleaners();
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), 1);
  ASSERT_FALSE(Heard(framework::SendType::UploadClearnerNum).empty());
  EXPECT_EQ(Heard(framework::SendType::UploadClearnerNum).back().numbers, (std::vector<double>{1, 1}));
  SetCoins(2000);
  ASSERT_TRUE(Cleaners().TryUpgrade());
  Restart();
  Cleaners().Init();
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), 2);
}

TEST_F(CleanerCountTest, EachCleanerCostsMoreAndAFullCrewBuysNothing) {
  StartCleaners();
  // The price is 2000 times the square of the cleaners already hired: 1, 4 and 9 times 2000.
  const double prices[] = {2000, 8000, 18000};
  for (double price : prices) {
    EXPECT_EQ(Cleaners().GetCost(), price);
    // One coin short must be refused without charge; five coins over must leave exactly 5.
    SetCoins(price - 1);
    EXPECT_FALSE(Cleaners().HasAnyCanUpgrade());
    EXPECT_FALSE(Cleaners().TryUpgrade());
    EXPECT_EQ(Wallet().GetCoin(), price - 1);
    SetCoins(price + 5);
    EXPECT_TRUE(Cleaners().HasAnyCanUpgrade());
    EXPECT_TRUE(Cleaners().TryUpgrade());
    EXPECT_EQ(Wallet().GetCoin(), 5);
  }
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), 4);
  EXPECT_EQ(Heard(framework::SendType::CleanerNumUp).size(), 3u);
  // With money no obstacle, only the full crew can be the reason for refusing.
  SetCoins(1e9);
  EXPECT_FALSE(Cleaners().NoReachMax());
  EXPECT_FALSE(Cleaners().HasAnyCanUpgrade());
  EXPECT_FALSE(Cleaners().TryUpgrade());
  EXPECT_EQ(Wallet().GetCoin(), 1e9);
}

TEST_F(CleanerCountTest, ResetHiresOneCleanerInEveryWorldAndTheCheatHiresAll) {
  StartCleaners();
  for (int world = 1; world <= 9; ++world)
    framework::LocalSave::SetInt(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(world), 3);
  // Raises the current world to the maximum first, so the reset has to bring down both this count
  // and the 3 saved for the other worlds.
  Cleaners().CheatAllUnlock();
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), CleanerMgr::MAX_COUNT);
  Cleaners().Reset();
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), 1);
  for (int world = 1; world <= 9; ++world)
    EXPECT_EQ(framework::LocalSave::GetInt(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(world), 0), 1) << world;
}

}  // namespace
}  // namespace game::testing
