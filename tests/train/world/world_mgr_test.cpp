/*
 * Checks world selection and what is stored per world, by writing saves or state and reading the
 * managers back. The startup test goes through a restart, while the save tests switch worlds in
 * place: they set CurWorldIndex first, then send WorldChange_Info with the same number, and only
 * then read the managers.
 */
#include "../train_test.h"

namespace game {
namespace {

using engine::LogLevel;
using framework::LocalSave;

class WorldMgrTest : public testing::TrainTest {
 protected:
  WorldMgrTest() { Start(); }
};

TEST_F(WorldMgrTest, ASavedWorldOutsideOneToNineLoadsWorldOneWithAWarning) {
  const struct {
    int saved;
    int loaded;
    int warnings;
  } cases[] = {{5, 5, 0}, {9, 9, 0}, {0, 1, 1}, {10, 1, 1}, {-4, 1, 1}};
  for (const auto& [saved, loaded, warnings] : cases) {
    // Saved before the restart, because the index under test is the one picked up at startup.
    LocalSave::SetInt(WorldMgr::CurIndex_SAVE_KEY, saved);
    Restart();
    EXPECT_EQ(WorldMgr::Instance().CurWorldIndex, loaded) << saved;
    // An exact count per case: 0, 10 and -4 each expect one warning, so counts must not add up
    // across restarts.
    EXPECT_EQ(Logged(LogLevel::Warning, "is not a world"), warnings) << saved;
    EXPECT_EQ(Errors(), 0) << saved;
  }
}

TEST_F(WorldMgrTest, WorldsCycleThroughTheThreeModels) {
  const struct {
    int world;
    int model;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {6, 3}, {8, 2}, {9, 3}};
  // The expected models follow (world - 1) % 3 + 1: world 6 gives 5 % 3 + 1 = 3, world 8 gives 7 %
  // 3 + 1 = 2.
  for (const auto& [world, model] : cases) {
    WorldMgr::Instance().CurWorldIndex = world;
    EXPECT_EQ(WorldMgr::Instance().ModelIndex(), model) << world;
  }
}

// The fault: a level held to the range in memory alone warned and kept another copy of the save at every start.
TEST_F(WorldMgrTest, ASavedPlatformLevelOutOfRangeIsHeldToItAndWrittenBack) {
  const struct {
    int saved;
    int held;
  } cases[] = {{99999, UpgradeMgr::MaxLv}, {-3, UpgradeMgr::DefaultLV}};
  for (const auto& [saved, held] : cases) {
    LocalSave::SetInt(UpgradeMgr::GetRewardPlusLv_SAVE_KEY(2), saved);
    WorldMgr::Instance().CurWorldIndex = 2;
    // In the second case world 2 is already current, so the message must reload the level even
    // without a change of index.
    framework::Send::SendMsg(framework::SendType::WorldChange_Info, {2});
    EXPECT_EQ(UpgradeMgr::Instance().RewardPlusLv(), held) << saved;
    EXPECT_EQ(LocalSave::GetInt(UpgradeMgr::GetRewardPlusLv_SAVE_KEY(2), 0), held) << saved;
  }
}

TEST_F(WorldMgrTest, EachWorldKeepsItsOwnCoinsTrainAndPlatform) {
  SetCoins(1234);
  UpgradeMgr::Instance().SetRewardPlusLv(3);
  // Neither the level nor this unlock may take coins, since 1234 is expected back at the end.
  World().Carriages(framework::CarriageType::Toilet)[0]->Unlock();
  WorldMgr::Instance().CurWorldIndex = 2;
  framework::Send::SendMsg(framework::SendType::WorldChange_Info, {2});
  EXPECT_EQ(Wallet().GetCoin(), 0);
  EXPECT_EQ(UpgradeMgr::Instance().RewardPlusLv(), 0);
  EXPECT_FALSE(Carriages().CheckCarriageIsUnlock(framework::CarriageType::Toilet));
  // Returning shows that world 2's empty state did not overwrite world 1's.
  WorldMgr::Instance().CurWorldIndex = 1;
  framework::Send::SendMsg(framework::SendType::WorldChange_Info, {1});
  EXPECT_EQ(Wallet().GetCoin(), 1234);
  EXPECT_EQ(UpgradeMgr::Instance().RewardPlusLv(), 3);
  EXPECT_TRUE(Carriages().CheckCarriageIsUnlock(framework::CarriageType::Toilet));
}

}  // namespace
}  // namespace game
