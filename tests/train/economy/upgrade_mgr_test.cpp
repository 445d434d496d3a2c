/*
 * Checks the platform level: its price, its upgrade, the number of passengers it brings and its
 * save. The level belongs to the loaded world and is held from 0 to 12; the tests set it directly
 * or through the save, then read prices and counts derived from it. An upgrade also goes through
 * the wallet and sends a message.
 */
#include <fmt/format.h>

#include <set>
#include <utility>

#include "../train_test.h"

namespace game {
namespace {

using engine::LogLevel;
using framework::LocalSave;
using framework::SendType;

class UpgradeMgrTest : public testing::TrainTest {
 protected:
  UpgradeMgrTest() { Start(); }
  static UpgradeMgr& Platform() { return UpgradeMgr::Instance(); }
};

TEST_F(UpgradeMgrTest, PlatformPricesFollowTheTruncatedPower) {
  const struct {
    int level;
    int cost;
  } cases[] = {{0, 1000}, {1, 1000}, {2, 1500}, {3, 2500}, {11, 281 * 500 + 500}};
  for (const auto& [level, cost] : cases) {
    Platform().SetRewardPlusLv(level);
    EXPECT_EQ(Platform().GetCost(), cost) << level;
  }
}

TEST_F(UpgradeMgrTest, RaisingThePlatformPaysSavesAndStopsAtTwelve) {
  Platform().SetRewardPlusLv(11);
  const int cost = Platform().GetCost();
  SetCoins(cost - 1);
  EXPECT_FALSE(Platform().HasAnyCanUpgrade());
  EXPECT_FALSE(Platform().TryUpgrade());
  SetCoins(cost);
  messages.clear();
  EXPECT_TRUE(Platform().TryUpgrade());
  EXPECT_EQ(Platform().RewardPlusLv(), 12);
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 0);
  ASSERT_EQ(Heard(SendType::PlatformLvUp).size(), 1u);
  EXPECT_EQ(Heard(SendType::PlatformLvUp)[0].numbers, (std::vector<double>{12, 1}));
  // With far more coins than any price, a refusal can come from the level limit alone.
  SetCoins(1e12);
  EXPECT_FALSE(Platform().NoReachMax());
  EXPECT_FALSE(Platform().TryUpgrade());
  Restart();
  EXPECT_EQ(Platform().RewardPlusLv(), 12);
}

TEST_F(UpgradeMgrTest, AStationBringsThreePlusTheLevelGiveOrTakeOne) {
  for (int level : {0, 12}) {
    Platform().SetRewardPlusLv(level);
    const int fixed = 3 + level;
    EXPECT_EQ(Platform().PreTimeCustomerFixedNum(), fixed);
    EXPECT_EQ(Platform().GetPreTimeCustomerNum(), fmt::format("{}~{}", fixed - 1, fixed + 1));
    std::set<float> seen;
    // 200 draws are plenty to see all three values, so the exact set can be compared: 2, 3, 4 at
    // level 0 and 14, 15, 16 at level 12.
    for (int draw = 0; draw < 200; ++draw) seen.insert(Platform().PreTimeCustomerNum());
    EXPECT_EQ(seen, (std::set<float>{float(fixed - 1), float(fixed), float(fixed + 1)})) << level;
  }
}

TEST_F(UpgradeMgrTest, EachWorldHasItsOwnLevelLoadedOnAWorldChange) {
  Platform().SetRewardPlusLv(4);
  EXPECT_EQ(LocalSave::GetInt("RewardPlusLv_SAVE_KEY", -1), 4);
  LocalSave::SetInt("RewardPlusLv_SAVE_KEY_W2", 7);
  // The index has to change before the message, since the handler loads the level of the current
  // world. World 1 has the key without a suffix.
  WorldMgr::Instance().CurWorldIndex = 2;
  framework::Send::SendMsg(SendType::WorldChange_Info, {2});
  EXPECT_EQ(Platform().RewardPlusLv(), 7);
  Platform().Reset();
  // The default of -1 tells a level saved as 0 from a key that was not written.
  for (int world = 1; world <= 9; ++world)
    EXPECT_EQ(LocalSave::GetInt(UpgradeMgr::GetRewardPlusLv_SAVE_KEY(world), -1), 0) << world;
  EXPECT_EQ(Platform().RewardPlusLv(), 0);
}

TEST_F(UpgradeMgrTest, ASavedLevelOutsideTheRangeIsHeldToItWithAWarning) {
  for (const auto& [saved, loaded] : {std::pair{40, 12}, std::pair{-2, 0}}) {
    LocalSave::SetInt("RewardPlusLv_SAVE_KEY", saved);
    Restart();
    EXPECT_EQ(Platform().RewardPlusLv(), loaded) << saved;
    EXPECT_EQ(Logged(LogLevel::Warning, "platform level"), 1) << saved;
  }
}

}  // namespace
}  // namespace game
