/*
 * Checks the wallet: how coins are rounded, boosted, announced, saved and reset for each world,
 * and how diamonds are held within int. The tests act through the wallet, then compare three
 * things that must agree on each change: the amount in memory, the text in the local save and the
 * messages sent. Clearing the messages after the setup leaves just those of the step under test,
 * and Restart shows what a later session would load.
 */
#include <fmt/format.h>

#include <limits>

#include "../train_test.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "progression/rewards/reward_mgr.h"

namespace game {
namespace {

using engine::LogLevel;
using framework::LocalSave;
using framework::SendType;

class CurrencyMgrTest : public testing::TrainTest {
 protected:
  CurrencyMgrTest() { Start(); }

  // AddReward adds to the time that is left, so the difference is passed: the boost ends up with
  // exactly these seconds, and 0 takes it away.
  static void SetBoost(RewardItemType type, float seconds) {
    auto& rewards = RewardMgr::Instance();
    rewards.AddReward(type, seconds - rewards.GetReawrdTime(type));
  }
  // The world's score follows its open complaints: 100 less 10 for each.
  static void SetOpenComplaints(int world, int count) {
    // Records left at their defaults count as open complaints, so the length of the list alone
    // sets the score.
    std::vector<PassengerComplaintRecord> records(static_cast<size_t>(count));
    LocalSave::SetList(fmt::format("PASSENGER_COMPLAINT_RECORDS_W{}", world), records);
  }
};

// The two roundings differ at a half: 2.5 goes to the even 2 in memory but to 3 in the save, so
// the restart loads 3. GoldChange carries the unrounded amount and then the new total.
TEST_F(CurrencyMgrTest, HalfCoinsRoundToEvenInMemoryButSaveAwayFromZero) {
  messages.clear();
  Wallet().AddCoin_Abs(2.5);
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 2);
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "3");
  const auto changes = Heard(SendType::GoldChange);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].numbers, (std::vector<double>{2.5, 2}));
  Restart();
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 3);
}

TEST_F(CurrencyMgrTest, EarningsGetTheBoostsAndPassengersTheSatisfactionFactor) {
  SetBoost(RewardItemType::IncomeUp, 10);
  SetBoost(RewardItemType::ProfitUp, 10);
  messages.clear();
  Wallet().AddCoin(10);
  // Both boosts double, and they multiply: 10 * 2 * 2 = 40.
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 40);
  const auto earned = Heard(SendType::MissionValueAdd);
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0].numbers, (std::vector<double>{5, 40, 1}));  // Earn, amount, world

  SetBoost(RewardItemType::IncomeUp, 0);
  SetBoost(RewardItemType::ProfitUp, 0);
  const struct {
    int world;
    int open;
    double paid;
  } cases[] = {{2, 2, 11}, {3, 3, 10}, {4, 6, 10}, {5, 7, 9}, {6, 10, 9}, {7, 0, 11}};
  for (const auto& [world, open, paid] : cases) {
    SetOpenComplaints(world, open);
    Wallet().AddPassengerCoin(10, world);
    EXPECT_NEAR(Wallet().GetInfo(world)->Gold(), paid, 1e-9) << open;
  }
  float shown = 0;
  SetBoost(RewardItemType::IncomeUp, 1);
  // World 6 still has its ten complaints, so the result is 0.9 * 2 = 1.8, while the shown
  // multiplier is the boost alone.
  EXPECT_FLOAT_EQ(Wallet().GetPassengerIncomeMultiplier(6, shown), 1.8f);
  EXPECT_FLOAT_EQ(shown, 2);
}

TEST_F(CurrencyMgrTest, SpendingIsNoEarningAndBackgroundWorldsEarnQuietly) {
  SetCoins(100);
  messages.clear();
  Wallet().MinusCoin(30);
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 70);
  EXPECT_TRUE(Heard(SendType::MissionValueAdd).empty());
  // World 4 is not the loaded one: its coins and the mission message come through, but no
  // GoldChange.
  Wallet().AddCoin(5, 4);
  EXPECT_DOUBLE_EQ(Wallet().GetInfo(4)->Gold(), 5);
  EXPECT_EQ(Heard(SendType::GoldChange).size(), 1u) << "only the spend in the loaded world";
  ASSERT_EQ(Heard(SendType::MissionValueAdd).size(), 1u);
  EXPECT_EQ(Heard(SendType::MissionValueAdd)[0].numbers[2], 4);
  // Worlds the map does not know receive nothing.
  Wallet().AddCoin(5, 10);
  Wallet().AddPassengerCoin(5, 0);
  EXPECT_EQ(Wallet().GetInfo(10), nullptr);
  EXPECT_EQ(Heard(SendType::MissionValueAdd).size(), 1u);
}

// Text too big for a double is held at OVERFLOW_GOLD and text too small becomes 0, both without a
// warning. Anything negative, even an overflowing one, loads as 0 with one warning, as does text
// that is no number.
TEST_F(CurrencyMgrTest, SavedCoinsThatAreNoNumberLoadAsNothingAndHugeOnesAsTheOverflowAmount) {
  const struct {
    const char* saved;
    double loaded;
    int warnings;
  } cases[] = {
      {"12345", 12345, 0},
      {"1e400", CurrencyInfo::OVERFLOW_GOLD, 0},
      {"Infinity", CurrencyInfo::OVERFLOW_GOLD, 0},
      {"1e-400", 0, 0},
      {"lots", 0, 1},
      {"NaN", 0, 1},
      {"", 0, 1},
      {"-250", 0, 1},
      {"-1e400", 0, 1},
      {"-Infinity", 0, 1},
  };
  for (const auto& [saved, loaded, warnings] : cases) {
    LocalSave::SetString("Gold_W2", saved);
    Restart();
    EXPECT_DOUBLE_EQ(Wallet().GetInfo(2)->Gold(), loaded) << saved;
    EXPECT_EQ(Logged(LogLevel::Warning, "saved coins of world 2"), warnings) << saved;
  }
  LocalSave::SetString("Gold_W2", "1e400");
  Restart();
  EXPECT_EQ(framework::ParseDouble(LocalSave::GetString("Gold_W2", "")), CurrencyInfo::OVERFLOW_GOLD)
      << "written back so that it reads";
}

// A slip in the tables (an income of NaN) carried through a sum must not take the coins with it, nor their save.
TEST_F(CurrencyMgrTest, AmountsThatAreNoNumberNeverReachTheWalletOrTheSave) {
  SetCoins(100);
  Wallet().GetInfo(3)->SetGold(7);
  messages.clear();
  // NaN fails every ordinary comparison, so a plain range check would not stop it, and a sum with
  // it stays NaN. Infinity is refused here too, unlike on loading, where it becomes the overflow
  // amount.
  for (const double amount : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()}) {
    Wallet().AddCoin(amount);
    Wallet().AddPassengerCoin(amount);
    Wallet().AddCoin_Abs(amount);
    Wallet().MinusCoin(amount);
    Wallet().AddCoin(amount, 3);
    Wallet().GetInfo(3)->SetGold(amount);
  }
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), 100);
  EXPECT_DOUBLE_EQ(Wallet().GetInfo(3)->Gold(), 7);
  EXPECT_EQ(LocalSave::GetString("Gold", ""), "100");
  EXPECT_EQ(LocalSave::GetString("Gold_W3", ""), "7");
  EXPECT_TRUE(Heard(SendType::MissionValueAdd).empty());
  EXPECT_TRUE(Heard(SendType::GoldChange).empty());
  // Eighteen refused calls, twelve for world 1 and six for world 3, may log just two errors.
  EXPECT_EQ(Logged(LogLevel::Error, "which is no amount"), 2) << "once for each world";
}

// Adding 10 to kMax - 5 would overflow a signed int, which is undefined in C++, so the sum has to
// be held at the limit. The held change is still announced, once.
TEST_F(CurrencyMgrTest, DiamondsStopAtTheEndsOfInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  Wallet().AddDiamond(kMax - 5);
  messages.clear();
  Wallet().AddDiamond(10);
  EXPECT_EQ(Wallet().Diamond(), kMax);
  EXPECT_EQ(Heard(SendType::DiamondChange).size(), 1u);
  Wallet().SetDiamond(std::numeric_limits<int>::min() + 1);
  Wallet().MinusDiamond(10);
  EXPECT_EQ(Wallet().Diamond(), std::numeric_limits<int>::min());
  Wallet().SetDiamond(7);
  Restart();
  EXPECT_EQ(Wallet().Diamond(), 7);
}

TEST_F(CurrencyMgrTest, AResetEmptiesEveryWorldAndKeepsTheDiamonds) {
  SetCoins(500);
  Wallet().AddCoin(300, 5);
  Wallet().AddDiamond(9);
  Wallet().Reset();
  // Worlds are numbered from 1 to 9. The coins belong to one world each, while the single count of
  // diamonds outlives the reset.
  for (int world = 1; world <= 9; ++world) EXPECT_EQ(Wallet().GetInfo(world)->Gold(), 0) << world;
  EXPECT_EQ(LocalSave::GetString("Gold_W5", ""), "0");
  EXPECT_EQ(Wallet().Diamond(), 9);
}

}  // namespace
}  // namespace game
