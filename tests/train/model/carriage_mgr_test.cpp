/*
 * Checks how the carriages and worlds of a running game are opened, paid for, counted and saved.
 * The tests act through Carriages(), through one CarriageInfo or through a bus message, then read
 * the outcome from the model, the wallet and the recorded messages. Restart() in the middle of a
 * test tells what was saved from what was only held in memory. Queries without a world number
 * answer for the loaded world, which is world 1 here, while GetCarriageWorldInfo() and
 * Wallet().GetInfo() reach the others.
 */
#include "../train_test.h"
#include "agents/staff/cleaner_mgr.h"
#include "progression/rewards/reward_mgr.h"

namespace game {
namespace {

using engine::LogLevel;
using framework::CarriageType;
using framework::LocalSave;
using framework::SendType;

class CarriageMgrTest : public testing::TrainTest {
 protected:
  CarriageMgrTest() { Start(); }

  // The copy counts from 0 within its type and is not checked against the number of copies, so the
  // type must have that many in the loaded world. The count of bought copies and the next one for
  // sale are required outputs of the query and are dropped here. Tests call this again after
  // Restart() instead of keeping the reference.
  static CarriageInfo& Carriage(CarriageType type, int copy) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(type, bought, next)[copy];
  }
};

TEST_F(CarriageMgrTest, AFreshSaveOpensWorldOneAndTheCarriagesThatComeBought) {
  EXPECT_TRUE(LocalSave::GetBool("WorldIsUnlock_SAVE_KEY_W1", false));
  for (int world = 2; world <= 9; ++world) EXPECT_FALSE(Carriages().IsWorldUnlock(world)) << world;
  for (const auto& [type, carriages] : World().CarriageDic())
    for (const auto& carriage : carriages)
      EXPECT_EQ(carriage->IsUnlcok(), carriage->InSameTypeIndex < carriage->RefCarriage->DefaultCount)
          << framework::EnumName(type) << " " << carriage->InSameTypeIndex;
  EXPECT_EQ(Errors(), 0);
}

TEST_F(CarriageMgrTest, BuyingACarriageSpendsItsPriceAndIsKept) {
  CarriageInfo& toilet = Carriage(CarriageType::Toilet, 0);
  const double price = toilet.GetCost();
  // One coin short must fail for every carriage on sale, so this also requires that no locked
  // carriage is cheaper than the toilet. The exact price must then be enough, which fixes the
  // comparison as inclusive.
  SetCoins(price - 1);
  EXPECT_FALSE(Carriages().HasAnyCarriageCanUpgrade());
  EXPECT_FALSE(toilet.TryUpgrade());
  SetCoins(price);
  EXPECT_TRUE(Carriages().HasAnyCarriageCanUpgrade());
  // Cleared after the coins are set, so that the counts below hold only what the purchase sends.
  messages.clear();
  EXPECT_TRUE(toilet.TryUpgrade());
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 0);
  EXPECT_FALSE(toilet.TryUpgrade()) << "bought once";
  EXPECT_EQ(Heard(SendType::CarriageUnlcok).size(), 1u);
  // A bought carriage reports each of its lines, not just itself.
  EXPECT_EQ(Heard(SendType::UploadCarriageUpgrade).size(), toilet.UpgradeInfosList().size());
  EXPECT_TRUE(Carriages().CheckCarriageIsUnlock(CarriageType::Toilet));
  Restart();
  EXPECT_TRUE(Carriage(CarriageType::Toilet, 0).IsUnlcok());
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 0);
}

TEST_F(CarriageMgrTest, LaterCopiesCostMoreAndSleeperPlusByTheSquare) {
  const double sleeper = Carriage(CarriageType::Sleeper, 0).RefCarriage->StartCost;
  const double plus = Carriage(CarriageType::SleeperPlus, 0).RefCarriage->StartCost;
  // The factor is the copy's place counted from 1: the second sleeper costs 2 x the start cost,
  // the second sleeper-plus 2 x 2 = 4 times it.
  EXPECT_DOUBLE_EQ(Carriage(CarriageType::Sleeper, 1).GetCost(), 2 * sleeper);
  EXPECT_DOUBLE_EQ(Carriage(CarriageType::SleeperPlus, 0).GetCost(), plus);
  EXPECT_DOUBLE_EQ(Carriage(CarriageType::SleeperPlus, 1).GetCost(), 4 * plus);
}

TEST_F(CarriageMgrTest, CountsAndProgressCoverTheBoughtCarriagesOnly) {
  EXPECT_EQ(Carriages().MaxTruckNum(), 3);
  EXPECT_EQ(World().MaxCarriageNum(), 13);
  EXPECT_EQ(Carriages().GetUnlockCarriageInfo().size() + Carriages().GetLockCarriageInfo().size(), 13u);
  // One ratio of two sums, not an average of separate ratios: the 3 bought carriages stand above,
  // all 13 below. The casts keep the division from being done in integers, where it would give 0.
  EXPECT_FLOAT_EQ(World().ManageUpgradeRate(),
                  float(CleanerMgr::Instance().HasUnlockClearNum() + 0 + 3) / float(CleanerMgr::MAX_COUNT + 13 + 12));
  // A bed in a carriage not yet bought is no bed.
  Carriage(CarriageType::Sleeper, 1).UpgradeInfosList()[1]->SetLevel(1);
  EXPECT_EQ(Carriages().HasBedNum(), 1);
  Carriage(CarriageType::Sleeper, 1).Unlock();
  // One bed of the first sleeper and two of the second: its first line, which comes bought with
  // the carriage, and the line raised above while the carriage was still locked.
  EXPECT_EQ(Carriages().HasBedNum(), 3);
  EXPECT_EQ(Carriages().MaxTruckNum(), 4);
}

TEST_F(CarriageMgrTest, BackgroundWorldsEarnAQuarterOfTheirRateWhileTheLoadedOneEarnsNothing) {
  Carriages().UnlockWorld(2);
  // Read before time runs, as the amount of each payment is worked out from it.
  const double rate = Carriages().GetCarriageWorldInfo(2)->LogIncome;
  ASSERT_GT(rate, 0) << "lines not yet bought count their base income";
  messages.clear();
  RunFor(2);
  // One payment each 0.2 s, each a twentieth of the rate; none for the loaded world or a locked one.
  const auto earned = Heard(SendType::MissionValueAdd);
  // Five payments a second of rate / 20 make rate / 4: at a rate of 100, each brings 5 and a
  // second brings 25. Two seconds give 10 payments, with one either way allowed for where the
  // frames fall.
  EXPECT_NEAR(static_cast<double>(earned.size()), 10, 1);
  // The vectors are compared exactly, and the last number is the world that was paid, so one
  // payment to another world fails here.
  for (const auto& payment : earned) EXPECT_EQ(payment.numbers, (std::vector<double>{5, rate / 20, 2}));
  EXPECT_GT(Wallet().GetInfo(2)->Gold(), 0);
  EXPECT_EQ(Wallet().GetCoin(), 0);
  EXPECT_EQ(Wallet().GetInfo(3)->Gold(), 0) << "locked";
}

TEST_F(CarriageMgrTest, WorldsOpenInOrderAndTheMapGrowsPastItsFirstThree) {
  const framework::RefWorld* next = nullptr;
  ASSERT_TRUE(Carriages().HasAnyWorldCanUnlock(next));
  ASSERT_TRUE(next);
  EXPECT_EQ(next->WorldIndex, 2);
  EXPECT_EQ(Carriages().GetWorldUnlockPrice(2), next->UnlockNeedMoney);
  // World 3 stays closed to buying as long as world 2 before it is not open.
  EXPECT_FALSE(Carriages().GetCarriageWorldInfo(3)->IsCanUnlock());

  messages.clear();
  Carriages().UnlockWorld(2);
  Carriages().UnlockWorld(3);
  // The map already shows three worlds, so opening the second and third changes nothing on it. The
  // fourth is the first to make it grow.
  EXPECT_TRUE(Heard(SendType::WorldUnlockNumChange).empty());
  Carriages().UnlockWorld(4);
  EXPECT_EQ(WorldSwitchMgr::Instance().HasShowWorldNum(), 4);
  EXPECT_EQ(Heard(SendType::WorldUnlockNumChange).size(), 1u);
  ASSERT_TRUE(Carriages().HasAnyWorldCanUnlock(next));
  EXPECT_EQ(next->WorldIndex, 5);
  EXPECT_FALSE(Carriages().isAllWorldUnlockToMax());
  // The check names the world that holds it back, here 5, since 1 to 4 are open.
  EXPECT_EQ(Logged(LogLevel::Info, "世界5没有全解锁"), 1);

  // There is no tenth world: the call logs an error and opens nothing.
  Carriages().UnlockWorld(10);
  EXPECT_EQ(Logged(LogLevel::Error, "没有找到需要解锁的世界"), 1);
  for (int world = 5; world <= 9; ++world) Carriages().UnlockWorld(world);
  EXPECT_TRUE(Carriages().isAllWorldUnlockToMax());
  EXPECT_FALSE(Carriages().HasAnyWorldCanUnlock(next));
  EXPECT_FALSE(WorldSwitchMgr::Instance().HasNextUnlockWorld());
  Restart();
  EXPECT_TRUE(Carriages().IsWorldUnlock(9));
  EXPECT_EQ(WorldSwitchMgr::Instance().HasShowWorldNum(), 9);
}

TEST_F(CarriageMgrTest, ChoosingALineTellsTheNewAndThePrevious) {
  auto* first = Carriage(CarriageType::Sleeper, 0).UpgradeInfosList()[0].get();
  auto* second = Carriage(CarriageType::Dining, 0).UpgradeInfosList()[0].get();
  Carriages().SetChooseUpgrade(first);
  Carriages().SetChooseUpgrade(second);
  EXPECT_EQ(Carriages().ChooseUpgradeInfo(), second);
  // One message for each choice, with the second line replacing the first without a deselection in
  // between.
  EXPECT_EQ(Heard(SendType::ChooseSelectChange).size(), 2u);
}

TEST_F(CarriageMgrTest, TheCheatOpensEveryCarriageAtItsTopAndAResetUndoesIt) {
  // Taken before the cheat, as the measure both for the rise and for the exact return after the
  // reset.
  const double startIncome = Carriages().GetAllIncome();
  Carriages().CheatAllUnlock();
  EXPECT_TRUE(Carriages().GetLockCarriageInfo().empty());
  for (const auto* carriage : Carriages().GetUnlockCarriageInfo()) {
    EXPECT_FLOAT_EQ(carriage->GetUpgradeProgress(), 1);
    for (const auto& line : carriage->UpgradeInfosList()) EXPECT_TRUE(line->IsMax()) << line->SID;
  }
  EXPECT_GT(Carriages().GetAllIncome(), 2 * startIncome);
  Carriages().Reset();
  EXPECT_DOUBLE_EQ(Carriages().GetAllIncome(), startIncome);
  EXPECT_EQ(Carriages().MaxTruckNum(), 3);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(CarriageMgrTest, TheAddCarriageCheatOpensTheNextCarriageOfTheLoadedWorldOnly) {
  framework::Send::SendMsg(SendType::CheatAddCarriage);
  EXPECT_EQ(Carriages().MaxTruckNum(), 4);
  EXPECT_TRUE(Carriage(CarriageType::Sleeper, 1).IsUnlcok()) << "the first locked one in table order";
  // World 2 keeps the three carriages that come bought, though it has not been opened itself.
  EXPECT_EQ(Carriages().GetCarriageWorldInfo(2)->HasUnlockCarriageNum(), 3);
}

TEST_F(CarriageMgrTest, AnAdLevelIsOfferedWhileTheAdRewardCoversThePrice) {
  // Five times the income for each bed owned. With the single bed of a fresh save that is 5 x the
  // income.
  const double reward = Carriages().GetAllIncome() * Carriages().HasBedNum() * 5;
  EXPECT_DOUBLE_EQ(RewardMgr::Instance().GetFlyRewardGold(), reward);
  for (const auto* carriage : Carriages().GetUnlockCarriageInfo())
    for (const auto& line : carriage->UpgradeInfosList())
      EXPECT_EQ(line->CanADUpgrade(), !line->IsMax() && reward >= line->GetCost()) << line->SID;
  auto& bed = *Carriage(CarriageType::Sleeper, 0).UpgradeInfosList()[1];
  ASSERT_TRUE(bed.CanADUpgrade()) << "a second bed is within an ad's reach at the start";
  bed.ForceUpgrade();
  EXPECT_EQ(bed.Level(), 1);
  EXPECT_EQ(Wallet().GetCoin(), 0) << "no payment";
}

}  // namespace
}  // namespace game
