/*
 * Checks the rules of a single upgrade line: its number and saved key, its price and income by
 * level, how it is paid for, and the condition that holds it back. LineTables() replaces the
 * game's tables with a few rows whose numbers are round enough to work out by hand. A carriage row
 * makes one or more copies, and each copy makes its own lines from the upgrade rows of its type,
 * so one row may stand behind many lines. The tests find a line by carriage SID, kind and place in
 * its row, and find it again after Restart(), which builds the model anew from the save.
 */
#include <string>

#include "../train_test.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using engine::LogLevel;
using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::SendType;
using testing::kCarriageHeader;
using testing::kEmployeeHeader;
using testing::kUpgradeHeader;

// A small train whose rows show the line rules: the reception's tables and attendants, a sleeper whose rows of 3
// and 2 lines have an empty row between them, three sleeper-plus copies whose TVs wait for their own carriage's
// bed, and a staff carriage with the waiter and a long row of buckets that waits for the storeroom's level.
std::map<std::string, std::string> LineTables() {
  // Each upgrade row starts at a cost of 100 and grows by 1.5 a level. The three numbers after the
  // staff flag are the top level, the number of lines and how many of them start bought: the
  // sleeper's Bed row reads 5, 3, 1. The last number is the id of the row whose line must come
  // first, or 0 for none: the TV names 20, the bed, and the bucket 31, the storeroom.
  return {
      {"carriage", std::string(kCarriageHeader) + "1\tReception\t1\t0\t1\tReception\t0\n"
                                                  "2\tSleeper\t2\t100\t1\tSleeper\t1\n"
                                                  "3\tSleeperPlus\t3\t100\t0\tSleeper plus\t3\n"
                                                  "4\tWaiter\t1\t100\t1\tStaff\t14\n"},
      {"carriageupgrade", std::string(kUpgradeHeader) +
                              "1\tTable\tReception\tFalse\t10\t3\t0\t10\t100\t1.5\t\t\t1\tFalse\t\t0\n"
                              "2\tAttendant\tReception\tTrue\t11\t2\t1\t0\t100\t1.5\t\t\t4\tFalse\t\t0\n"
                              "3\tDecoration\tReception\tFalse\t5\t7\t0\t1\t100\t1.5\t\t\t6\tTrue\tplant\t0\n"
                              "10\tBed\tSleeper\tFalse\t5\t3\t1\t2\t100\t1.5\t\t\t1\tFalse\t\t0\n"
                              "11\tAC\tSleeper\tFalse\t5\t0\t0\t1\t100\t1.5\t\t\t4\tFalse\t\t0\n"
                              "12\tCarpet\tSleeper\tFalse\t5\t2\t0\t1\t100\t1.5\t\t\t4\tFalse\t\t0\n"
                              "20\tBed\tSleeperPlus\tFalse\t5\t2\t0\t4\t100\t1.5\t\t\t1\tFalse\t\t0\n"
                              "21\tTV\tSleeperPlus\tFalse\t5\t2\t0\t2\t100\t1.5\t\t\t3\tFalse\t\t20\n"
                              "30\tWaiter\tWaiter\tTrue\t4\t1\t0\t0\t100\t1.5\t\t\t1\tFalse\t\t0\n"
                              "31\tStorage\tWaiter\tFalse\t5\t1\t0\t1\t100\t1.5\t\t\t2\tFalse\t\t0\n"
                              "32\tBucket\tWaiter\tFalse\t5\t12\t0\t1\t100\t1.5\t\t\t3\tFalse\t\t31\n"},
      {"employee", std::string(kEmployeeHeader) + "1\tAttendant\tReception\t1\t0.5\t8\n"
                                                  "2\tWaiter\tWaiter\t1\t0.25\t5\n"},
  };
}

class UpgradeLineTest : public testing::TrainTest {
 protected:
  UpgradeLineTest() { StartWithTables(LineTables()); }

  // The index is the place within the row, not the running number within the carriage. Carriage
  // and line must exist, as neither is checked.
  static CarriageUpgradeInfo& LineOf(CarriageType type, int carriageSID, CarriageUpgradeType upgradeType, int index) {
    return *Carriages().GetCarriageInfo(type, carriageSID)->GetCarriageUpgradeInfo(upgradeType)[index];
  }
};

TEST_F(UpgradeLineTest, LinesTakeRunningNumbersAcrossRowsAndSkipEmptyRows) {
  const CarriageInfo* sleeper = Carriages().GetCarriageInfo(CarriageType::Sleeper, 1);
  ASSERT_TRUE(sleeper);
  std::vector<std::string> sids;
  std::vector<int> indices;
  for (const auto& line : sleeper->UpgradeInfosList()) {
    sids.push_back(line->SID);
    indices.push_back(line->thisIndex);
  }
  // Three beds and two carpets give 0 to 4. The air conditioner's row has no lines and takes no
  // number, so the first carpet is 1_3. thisIndex counts the same lines from 1.
  EXPECT_EQ(sids, (std::vector<std::string>{"1_0", "1_1", "1_2", "1_3", "1_4"}));
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5}));
  // The last line, 1_4, is the second carpet, so it has place 1 in its own row.
  EXPECT_EQ(sleeper->GetCarriageUpgradeInfo(CarriageUpgradeType::Carpet)[1]->InSameTypeIndex, 1);
  EXPECT_TRUE(sleeper->GetCarriageUpgradeInfo(CarriageUpgradeType::AC).empty());
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UpgradeLineTest, CopiesOfOneRowHaveTheirOwnSidsAndSavedKeys) {
  int bought = 0;
  CarriageInfo* next = nullptr;
  const auto copies = Carriages().GetCarriageInfoData(CarriageType::SleeperPlus, bought, next);
  ASSERT_EQ(copies.size(), 3u);
  std::vector<int> sids;
  for (const auto& copy : copies) sids.push_back(copy->CarriageSID);
  // The row's SID is 3 and its three copies take 3, 4 and 5.
  EXPECT_EQ(sids, (std::vector<int>{3, 4, 5}));
  // None is bought yet, so the next one for sale is the first copy.
  EXPECT_EQ(next, copies[0].get());
  EXPECT_EQ(copies[1]->GetSaveKey(), "CARRIAGE_UNLCOK_KEY_4");
  EXPECT_EQ(copies[1]->UpgradeInfosList()[0]->GetSaveKey(), "CARRIAGE_UPGRADE_LEVEL_KEY_4_0");

  // Buying one copy and a line in it leaves the others as they were, after a restart too.
  copies[1]->Unlock();
  copies[1]->UpgradeInfosList()[0]->ForceUpgrade();
  Restart();
  const auto again = Carriages().GetCarriageInfoData(CarriageType::SleeperPlus, bought, next);
  EXPECT_EQ(bought, 1);
  EXPECT_FALSE(again[0]->IsUnlcok());
  EXPECT_TRUE(again[1]->IsUnlcok());
  EXPECT_EQ(again[0]->UpgradeInfosList()[0]->Level(), 0);
  EXPECT_EQ(again[1]->UpgradeInfosList()[0]->Level(), 1);
  // The next for sale is the first locked copy, not the one after the last bought.
  EXPECT_EQ(next, again[0].get());
}

TEST_F(UpgradeLineTest, PricesSumTheLevelsAndRiseFromLineToLine) {
  auto& second = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Table, 1);
  second.SetLevel(2);
  // With one argument the price starts from the current level, here 2. With two, the first is the
  // starting level and the second the number of levels.
  EXPECT_DOUBLE_EQ(second.CalcCost(1), 450);  // 100 x 1.5^2 x 2
  // Levels 2 and 3 together: 450 + 675 = 1125.
  EXPECT_DOUBLE_EQ(second.CalcCost(2, 2), 1125);
  const auto ladder = second.GetNexUpgradeCost();
  // One entry for each level still to be bought, each priced alone and not as a running sum.
  ASSERT_EQ(ladder.size(), 8u);  // levels 2 .. 9 of 10
  EXPECT_DOUBLE_EQ(ladder[0], 450);
  EXPECT_DOUBLE_EQ(ladder[1], 675);
  // A row of seven lines rises by 1.66 from line to line.
  const auto& third = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Decoration, 2);
  // The third line is two steps from the first, so the factor comes in twice: 100 x 1.66 x 1.66 =
  // 275.56. At level 0 the level adds no factor.
  EXPECT_NEAR(third.CalcCost(0, 1), 100 * 1.66 * 1.66, 1e-3);
}

TEST_F(UpgradeLineTest, IncomeGrowsFromBaseToThreeTimesBaseAndStaffEarnTheirWorkSpeed) {
  const auto& table = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Table, 0);
  const struct {
    int level;
    double income;
  } cases[] = {{0, 10}, {5, 20}, {10, 30}};
  for (const auto& [level, income] : cases) EXPECT_NEAR(table.CalcIncomeSec(level), income, 1e-5) << level;

  auto& attendant = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Attendant, 0);
  // Unlike a table, staff earn nothing before they are hired. The income comes from the staff row:
  // 1 at level 1, and 0.5 more with the next level.
  EXPECT_DOUBLE_EQ(attendant.CalcIncomeSec(0), 0);
  EXPECT_DOUBLE_EQ(attendant.GetIncome(), 1);  // starts hired
  EXPECT_DOUBLE_EQ(attendant.GetAddIncome(), 0.5);
  EXPECT_EQ(attendant.ModleName(), "Attendant");
  // A row without an icon of its own gets a name made from its kind, while the decoration's row
  // names "plant".
  EXPECT_EQ(attendant.Icon(), "upgrade_Attendant");
  EXPECT_EQ(LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Decoration, 0).Icon(), "plant");
}

TEST_F(UpgradeLineTest, CheckInsGetFasterWithTheAttendantsLevelAndOtherUsesTakeFiveSeconds) {
  auto& attendant = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Attendant, 0);
  // The time is the 8 of the staff row at level 1 and half of it at the top level, 11. The table
  // is no staff line and has no such row.
  EXPECT_FLOAT_EQ(attendant.Duration(), 8);
  attendant.SetLevel(11);
  EXPECT_FLOAT_EQ(attendant.Duration(), 4);
  EXPECT_FLOAT_EQ(LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Table, 0).Duration(), 5);
}

TEST_F(UpgradeLineTest, TheFirstWaiterCostsCoinsAndEveryLaterOneThirtyDiamonds) {
  auto& waiter = LineOf(CarriageType::Waiter, 14, CarriageUpgradeType::Waiter, 0);
  EXPECT_EQ(waiter.SID, "14_0");
  // The currency depends on the line's level: coins at level 0, diamonds from level 1 on.
  // GetCost() changes its unit with it, so a price must be read together with isColsDiamond().
  EXPECT_FALSE(waiter.isColsDiamond());
  EXPECT_DOUBLE_EQ(waiter.GetCost(), 100);
  SetCoins(100);
  ASSERT_TRUE(waiter.IsEnoughCurrent());
  waiter.TryUpgrade();
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 0);

  EXPECT_TRUE(waiter.isColsDiamond());
  EXPECT_DOUBLE_EQ(waiter.GetCost(), 30);
  // The coins were spent to the last one, and coins could not pay for this level anyway.
  EXPECT_FALSE(waiter.IsEnoughCurrent());
  Wallet().AddDiamond(45);
  ASSERT_TRUE(waiter.IsEnoughCurrent());
  waiter.TryUpgrade();
  EXPECT_EQ(Wallet().Diamond(), 15);
  EXPECT_EQ(waiter.Level(), 2);
  // The price list of the screens stays in coins.
  EXPECT_DOUBLE_EQ(waiter.GetNexUpgradeCost()[0], waiter.CalcCost(2, 1));
}

TEST_F(UpgradeLineTest, BuyingALevelPaysSavesAndTellsTheBus) {
  auto& bed = LineOf(CarriageType::Sleeper, 1, CarriageUpgradeType::Bed, 1);
  SetCoins(1000);
  const double price = bed.GetCost();
  // The second line of a row of three costs twice the first: 100 x 2 at level 0.
  EXPECT_DOUBLE_EQ(price, 200);
  const double worldIncome = World().LogIncome;
  // Read before the purchase, because afterwards it would be the gain of the level after.
  const double added = bed.GetAddIncome();
  messages.clear();
  EXPECT_TRUE(bed.TryUpgrade());
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 800);
  const auto upgraded = Heard(SendType::CarriageUpgrade);
  ASSERT_EQ(upgraded.size(), 1u);
  EXPECT_EQ(upgraded[0].numbers[0], 1);  // the carriage's SID
  EXPECT_EQ(Heard(SendType::UploadCarriageUpgrade).size(), 1u) << "a bed leaving level 0 is reported";
  // The world's income is brought up to date by the purchase itself, by just the gain the line
  // announced.
  EXPECT_NEAR(World().LogIncome, worldIncome + added, 1e-9);
  Restart();
  EXPECT_EQ(LineOf(CarriageType::Sleeper, 1, CarriageUpgradeType::Bed, 1).Level(), 1);
}

TEST_F(UpgradeLineTest, ALineThatStartsBoughtSavesItsFirstLevel) {
  // The fallback of -1 tells a key never written from a saved 0. World 1 uses the bare key and
  // world 2 adds its suffix, so the same line is saved once for each world.
  EXPECT_EQ(framework::LocalSave::GetInt("CARRIAGE_UPGRADE_LEVEL_KEY_1_0", -1), 1);
  EXPECT_EQ(framework::LocalSave::GetInt("CARRIAGE_UPGRADE_LEVEL_KEY_1_0_W2", -1), 1);
  EXPECT_EQ(framework::LocalSave::GetInt("CARRIAGE_UPGRADE_LEVEL_KEY_1_1", -1), 0);
}

TEST_F(UpgradeLineTest, LongRowsWaitForTheLevelOfTheirConditionLine) {
  auto& storage = LineOf(CarriageType::Waiter, 14, CarriageUpgradeType::Storage, 0);
  const struct {
    int d;
    int neededLevel;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {10, 5}, {11, 5}};
  for (const auto& [d, neededLevel] : cases) {
    auto& bucket = LineOf(CarriageType::Waiter, 14, CarriageUpgradeType::Bucket, d);
    // The storeroom has a single line, so every bucket waits for that same object. The addresses
    // are compared, not the values.
    EXPECT_EQ(bucket.PreCondition(), &storage) << d;
    for (int level = 0; level <= 5; ++level) {
      // The level starts again from 0 for each bucket, so the condition is read from the present
      // level and does not stay met once it was.
      storage.SetLevel(level);
      EXPECT_EQ(bucket.ReachReachContinue(), level >= neededLevel) << "line " << d << " at storeroom level " << level;
    }
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UpgradeLineTest, AConditionInTheSameCarriageTypeIsTheLineOfItsOwnCarriage) {
  for (int sid : {3, 4, 5}) {
    auto& tv = LineOf(CarriageType::SleeperPlus, sid, CarriageUpgradeType::TV, 1);
    auto& bed = LineOf(CarriageType::SleeperPlus, sid, CarriageUpgradeType::Bed, 1);
    EXPECT_EQ(tv.PreCondition(), &bed) << sid;
    // Still false for carriages 4 and 5 after the bed of carriage 3 was raised, which shows that
    // copies do not open each other's lines.
    EXPECT_FALSE(tv.ReachReachContinue());
    bed.SetLevel(1);
    EXPECT_TRUE(tv.ReachReachContinue());
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(UpgradeLineTest, FindingACarriageLogsNothingAndMissingOneLogsOnce) {
  EXPECT_TRUE(Carriages().GetCarriageInfo(CarriageType::SleeperPlus, 5));
  EXPECT_EQ(Errors(), 0);
  // A type without carriages is an ordinary answer and gives null without a log. A wrong SID in a
  // type that exists is an error, as is a line SID the carriage does not have.
  EXPECT_FALSE(Carriages().GetCarriageInfo(CarriageType::Bar, 7)) << "a type the world lacks";
  EXPECT_EQ(Errors(), 0);
  EXPECT_FALSE(Carriages().GetCarriageInfo(CarriageType::SleeperPlus, 9));
  EXPECT_EQ(Logged(LogLevel::Error, "没有找到SleeperPlus：9"), 1);
  EXPECT_FALSE(Carriages().GetCarriageUpgradeInfo(CarriageType::Sleeper, CarriageUpgradeType::Bed, 1, "1_7"));
  EXPECT_EQ(
      Logged(LogLevel::Error, "没有找到INfo carriageType：Sleeper;carriageUpgradeType：Bed;CarriageSID：1 ID:1_7"), 1);
  EXPECT_EQ(Errors(), 2);
}

TEST_F(UpgradeLineTest, AResetBringsBackTheCostAndIncomeOfTheStartingLevel) {
  auto& table = LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Table, 0);
  const double startCost = table.GetCost();
  const double startIncome = table.GetIncome();
  const double startWorld = World().LogIncome;
  // Raised to the top, so that cost, income and the world's total all have to move back.
  table.ChestToMax();
  ASSERT_GT(World().LogIncome, startWorld);
  Carriages().Reset();
  EXPECT_EQ(table.Level(), 0);
  EXPECT_DOUBLE_EQ(table.GetCost(), startCost);
  EXPECT_DOUBLE_EQ(table.GetIncome(), startIncome);
  EXPECT_DOUBLE_EQ(World().LogIncome, startWorld);
  EXPECT_FALSE(World().WorldIsUnlock()) << "the reset's world change opens world 1 again";
  // The reset goes back to the level the table gives and not to 0: the first attendant is hired
  // again.
  EXPECT_EQ(LineOf(CarriageType::Reception, 0, CarriageUpgradeType::Attendant, 0).Level(), 1);
}

TEST_F(UpgradeLineTest, ASavedLevelOutsideItsRangeIsHeldToItWithAWarning) {
  framework::LocalSave::SetInt("CARRIAGE_UPGRADE_LEVEL_KEY_1_0", 99);
  framework::LocalSave::SetInt("CARRIAGE_UPGRADE_LEVEL_KEY_1_1", -3);
  // The values are written past the model straight into the save, so they count only once the
  // restart reads them. 99 is held to the bed's top level of 5, and -3 to 0, with one warning for
  // each.
  Restart();
  EXPECT_EQ(LineOf(CarriageType::Sleeper, 1, CarriageUpgradeType::Bed, 0).Level(), 5);
  EXPECT_EQ(LineOf(CarriageType::Sleeper, 1, CarriageUpgradeType::Bed, 1).Level(), 0);
  EXPECT_EQ(Logged(LogLevel::Warning, "out of range"), 2);
}

// Starts nothing by itself, as its test has to bring its own tables.
class MissingStaffRowTest : public testing::TrainTest {};

TEST_F(MissingStaffRowTest, AStaffLineWithoutItsStaffRowCostsAndEarnsNothing) {
  // The chef is marked as staff and starts at level 1, but no staff table is given. The line is
  // still built and keeps its level, with a cost and income of 0.
  StartWithTables({{"carriage", std::string(kCarriageHeader) + "1\tDining\t1\t0\t1\tDining\t3\n"},
                   {"carriageupgrade",
                    std::string(kUpgradeHeader) + "1\tChef\tDining\tTrue\t5\t1\t1\t0\t100\t1.5\t\t\t1\tFalse\t\t0\n"}});
  const auto& chef =
      *Carriages().GetCarriageInfo(CarriageType::Dining, 3)->GetCarriageUpgradeInfo(CarriageUpgradeType::Chef)[0];
  EXPECT_EQ(chef.Level(), 1);
  EXPECT_EQ(chef.GetCost(), 0);
  EXPECT_EQ(chef.GetIncome(), 0);
  // Each of the nine worlds builds its own chef and logs once. Asking for cost and income above
  // adds no further errors.
  EXPECT_EQ(Logged(LogLevel::Error, "EmployeeDataDic Error: Chef"), 9) << "once in each world";
}

}  // namespace
}  // namespace game
