/*
 * Checks the game's own data tables through the model that is built from them, so that a bad row
 * shows up as a carriage that cannot be bought, used or raised to its top. The tests go from the
 * rows (order, numbers, prices) to the state of a new world, and then to a full play-through that
 * buys everything. Carriages() and World() answer for WorldMgr's CurWorldIndex, so tests that
 * cover several worlds set it before they ask. Errors() closes most of them, because a broken
 * reference between tables is logged and need not change a value.
 */
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "../train_test.h"
#include "train/world/world_save_key.h"

namespace game {
namespace {

using framework::CarriageType;
using framework::CarriageUpgradeType;

class ShippedTablesTest : public testing::TrainTest {
 protected:
  ShippedTablesTest() { Start(); }

  static CarriageInfo& Carriage(CarriageType type, int copy = 0) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    return *Carriages().GetCarriageInfoData(type, bought, next)[copy];
  }
  // A set, so several beds in one carriage count as one kind. The limits on the number of kinds
  // are therefore not limits on the number of lines.
  static std::set<CarriageUpgradeType> KindsOf(const CarriageInfo& carriage) {
    std::set<CarriageUpgradeType> kinds;
    for (const auto& line : carriage.UpgradeInfosList()) kinds.insert(line->upgradeType);
    return kinds;
  }
};

TEST_F(ShippedTablesTest, ThirteenCarriagesFromReceptionToStaffLeaveRoomForEveryCopy) {
  std::vector<int> ids;
  for (const auto& [id, row] : framework::RefCarriage::cacheMap()) ids.push_back(row.CarriageID);
  // The rows are gathered in the order of the map, which is the order the train is built in.
  // Unsorted ids would put carriages in the wrong place.
  EXPECT_TRUE(std::ranges::is_sorted(ids));
  const auto& rows = framework::RefCarriage::cacheMap();
  const auto& first = rows.begin()->second;
  EXPECT_EQ(first.CarriageType, CarriageType::Reception);
  EXPECT_EQ(first.SID, 0);
  EXPECT_EQ(std::next(rows.begin())->second.CarriageType, CarriageType::Sleeper);
  const auto& last = std::prev(rows.end())->second;
  EXPECT_EQ(last.CarriageType, CarriageType::Waiter);
  EXPECT_EQ(last.SID, 14);

  std::set<int> sids;
  int carriages = 0;
  for (const auto& [type, list] : World().CarriageDic())
    for (const auto& carriage : list) {
      ++carriages;
      // Each copy takes the next number after its row's SID, so a row must leave as many numbers
      // free as it has copies. The sleepers start at 1 and have two copies, 1 and 2, so the next
      // row may not start below 3. An insert that fails is a number used twice.
      EXPECT_TRUE(sids.insert(carriage->CarriageSID).second) << carriage->CarriageSID;
    }
  EXPECT_EQ(carriages, 13);
  EXPECT_EQ(Carriage(CarriageType::Sleeper).RefCarriage->CarriageCount, 2);
  EXPECT_EQ(Carriage(CarriageType::SleeperPlus).RefCarriage->CarriageCount, 2);
}

TEST_F(ShippedTablesTest, ANewWorldHasReceptionASleeperAndDiningWithOneAttendantAndOneBed) {
  for (int world = 1; world <= 9; ++world) {
    // Only the index is switched and no world is opened: the starting carriages are there in a
    // locked world too.
    WorldMgr::Instance().CurWorldIndex = world;
    std::vector<CarriageType> bought;
    for (const auto* carriage : Carriages().GetUnlockCarriageInfo()) bought.push_back(carriage->carriageType);
    // The order is compared as well and is that of the table.
    EXPECT_EQ(bought, (std::vector{CarriageType::Reception, CarriageType::Sleeper, CarriageType::Dining})) << world;
    EXPECT_EQ(Carriages().HasBedNum(), 1);
    EXPECT_EQ(Carriages().HasReceptionistNum(), 1);
  }
  // Back to world 1, because Carriage() below looks in the current world.
  WorldMgr::Instance().CurWorldIndex = 1;
  const auto& sleeper = Carriage(CarriageType::Sleeper);
  const auto& secondBed = *sleeper.UpgradeInfosList()[1];
  EXPECT_EQ(secondBed.upgradeType, CarriageUpgradeType::Bed);
  EXPECT_EQ(secondBed.Level(), 0);
  EXPECT_LE(secondBed.GetCost(), 600);
  // Found by all four keys: both kinds, the carriage's SID and the line's SID. The null check has
  // to stop the test, as the lines after it read through the pointer.
  const CarriageUpgradeInfo* waiter =
      Carriages().GetCarriageUpgradeInfo(CarriageType::Waiter, CarriageUpgradeType::Waiter, 14, "14_0");
  ASSERT_TRUE(waiter);
  EXPECT_EQ(waiter->Level(), 0);
  EXPECT_EQ(waiter->refCarriageUpgrade->MaxLevel, 4);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ShippedTablesTest, EveryComplaintTargetIsALineAndEveryCarriageHasThreeToFiveKinds) {
  // Each pair is a carriage and the kind of line a complaint may point to. If the table lacked
  // one, the search for that complaint would have no line to return.
  const std::pair<CarriageType, CarriageUpgradeType> targets[] = {
      {CarriageType::Toilet, CarriageUpgradeType::WC},
      {CarriageType::Dining, CarriageUpgradeType::DiningTable},
      {CarriageType::Dining, CarriageUpgradeType::Food},
      {CarriageType::Dining, CarriageUpgradeType::Drink},
      {CarriageType::Sleeper, CarriageUpgradeType::Bed},
      {CarriageType::Sleeper, CarriageUpgradeType::AC},
      {CarriageType::SleeperPlus, CarriageUpgradeType::Bed},
      {CarriageType::SleeperPlus, CarriageUpgradeType::Toilet},
      {CarriageType::Lobby, CarriageUpgradeType::Bed2},
      {CarriageType::Lobby, CarriageUpgradeType::TV},
      {CarriageType::Bathroom, CarriageUpgradeType::Bath},
      {CarriageType::Bathroom, CarriageUpgradeType::Towel},
      {CarriageType::Bar, CarriageUpgradeType::Stools},
      {CarriageType::Bar, CarriageUpgradeType::Liquor},
      {CarriageType::Cybercafe, CarriageUpgradeType::GameSeat},
      {CarriageType::Cybercafe, CarriageUpgradeType::ComputerDesk},
      {CarriageType::Cybercafe, CarriageUpgradeType::AC},
      {CarriageType::Cinema, CarriageUpgradeType::MovieSeat},
      {CarriageType::Cinema, CarriageUpgradeType::Screen},
      {CarriageType::Reception, CarriageUpgradeType::Attendant},
      {CarriageType::Reception, CarriageUpgradeType::Table},
      {CarriageType::Reception, CarriageUpgradeType::Decoration},
      {CarriageType::Waiter, CarriageUpgradeType::Waiter},
      {CarriageType::Waiter, CarriageUpgradeType::CleaningStick},
  };
  for (const auto& [carriage, line] : targets)
    EXPECT_FALSE(Carriage(carriage).GetCarriageUpgradeInfo(line).empty())
        << framework::EnumName(carriage) << " " << framework::EnumName(line);
  for (const auto& [type, list] : World().CarriageDic()) {
    // The first copy stands for its type, since copies are built from the same row.
    const auto kinds = KindsOf(*list.front());
    EXPECT_GE(kinds.size(), 3u) << framework::EnumName(type);
    EXPECT_LE(kinds.size(), 5u) << framework::EnumName(type);
  }
}

TEST_F(ShippedTablesTest, EveryCarriageButTheStaffsIsUsableWhenBought) {
  for (const auto& [type, list] : World().CarriageDic()) {
    // The staff carriage is left out because its first line, the waiter 14_0, starts at level 0
    // and has to be hired.
    if (type == CarriageType::Waiter) continue;
    for (const auto& carriage : list) {
      const auto& first = *carriage->UpgradeInfosList().front();
      // Staff may come first only at the reception. Elsewhere the first line must be a thing
      // passengers can use.
      EXPECT_FALSE(first.refCarriageUpgrade->Employee && type != CarriageType::Reception) << first.SID;
      // This holds for locked carriages too: the level is there before the purchase, so the
      // carriage works from the moment it is bought.
      EXPECT_GE(first.Level(), 1) << framework::EnumName(type) << ": its first line comes bought";
    }
  }
}

// The measure of the tables: each world model's train, every carriage bought and every line taken through
// every level with the player's own buttons, without one error; prices and incomes stay finite and rise.
TEST_F(ShippedTablesTest, EveryCarriageOfEachWorldModelTakesEveryLevelWithoutAnError) {
  for (int world : {1, 2, 3}) {
    WorldMgr::Instance().CurWorldIndex = world;
    Carriages().UnlockWorld(world);
    // The money is set anew in each pass, after the switch of world. Diamonds are needed because
    // waiters after the first cost 30 each: a waiter line with a top level of 4 takes 3 x 30 = 90.
    SetCoins(1e12);
    Wallet().SetDiamond(1'000'000);
    const double startIncome = Carriages().GetAllIncome();
    // Carriages first: the loop below visits only the lines of carriages already bought.
    for (CarriageInfo* carriage : Carriages().GetLockCarriageInfo()) ASSERT_TRUE(carriage->TryUpgrade());
    // The player buys whatever the screens offer, one level at a time, until nothing is offered: every
    // precondition ladder must lead to the top.
    for (bool bought = true; bought;) {
      bought = false;
      for (const auto* carriage : Carriages().GetUnlockCarriageInfo())
        for (const auto& line : carriage->UpgradeInfosList()) {
          if (line->IsMax() || !line->ReachReachContinue()) continue;
          // This stops the test when the money runs out, as the loop counts the purchase below
          // without looking at its result.
          ASSERT_TRUE(line->IsEnoughCurrent()) << line->SID;
          const double price = line->GetCost();
          ASSERT_TRUE(std::isfinite(price) && price > 0) << line->SID;
          // Price and income are read before the purchase, since afterwards both belong to the
          // next level.
          const double income = line->GetIncome();
          line->TryUpgrade();
          EXPECT_GT(line->GetIncome(), income) << line->SID;
          bought = true;
        }
    }
    for (const auto* carriage : Carriages().GetUnlockCarriageInfo())
      for (const auto& line : carriage->UpgradeInfosList()) {
        // A line below its top here is one whose condition could never be met.
        EXPECT_TRUE(line->IsMax()) << line->SID;
        const auto ladder = line->GetNexUpgradeCost();
        EXPECT_TRUE(ladder.empty()) << line->SID;
      }
    EXPECT_TRUE(Carriages().GetLockCarriageInfo().empty());
    EXPECT_GT(Carriages().GetAllIncome(), 2 * startIncome);
    // Twenty beds in all, the same in each of the three worlds.
    EXPECT_EQ(Carriages().HasBedNum(), 2 * 4 + 2 * 2 + 8) << world;
    EXPECT_EQ(Errors(), 0) << world;
  }
}

TEST_F(ShippedTablesTest, EveryWorldHasARowAndEachCostsMoreThanTheLast) {
  // Starting below 0 lets the first world be free, while every later one must still cost more than
  // the one before.
  int last = -1;
  for (int world = 1; world <= 9; ++world) {
    // Stops at a missing row, before its price is asked for.
    ASSERT_TRUE(framework::RefWorld::cacheMap().Find(world)) << world;
    EXPECT_GT(Carriages().GetWorldUnlockPrice(world), last) << world;
    last = Carriages().GetWorldUnlockPrice(world);
  }
  for (CarriageType type : {CarriageType::Sleeper, CarriageType::SleeperPlus, CarriageType::Lobby, CarriageType::Dining,
                            CarriageType::Bar, CarriageType::Toilet, CarriageType::Cybercafe, CarriageType::Cinema,
                            CarriageType::Bathroom, CarriageType::Waiter})
    EXPECT_TRUE(framework::RefManageWindowData::GetRef(type)) << framework::EnumName(type);
  EXPECT_GE(framework::RefCustomerTask::cacheMap().size(), 3u);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ShippedTablesTest, EachLaterWorldCostsMoreThanTheOneBefore) {
  // Starting from 0 at the second world means that every world after the first must have a real
  // price. The loop runs on the world constants, so it follows a change in the number of worlds.
  int previous = 0;
  for (int world = kFirstWorld + 1; world <= kWorldCount; ++world) {
    const int price = Carriages().GetWorldUnlockPrice(world);
    EXPECT_GT(price, previous) << world;
    previous = price;
  }
}

}  // namespace
}  // namespace game
