// The wallet: coins for each world, each with its own economy, and diamonds shared by all. Every earning and
// spending goes through here, and earnings get the boosts and, for passengers' payments, the world's
// satisfaction factor. Nothing here checks the balance: callers test GetCoin() or Diamond() before they spend.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/singleton.h"

namespace game {

// One world's coins. They are saved as a whole number of text at every change.
class CurrencyInfo {
 public:
  static constexpr std::string_view GOLD = "Gold";
  // Half the largest double: what a saved amount too large to read becomes.
  static constexpr double OVERFLOW_GOLD = 8.988465674311579e307;

  explicit CurrencyInfo(int world) : worldID(world) {}

  [[nodiscard]] double Gold() const { return m_gold; }
  // Holds the value rounded half to even and saves it rounded half away from zero; tells the screens when this
  // is the loaded world. A value that is not finite (a table's slip carried through a sum) is refused and logged.
  void SetGold(double value);
  // Adds as it is; a gain counts towards the earning missions. Refuses what SetGold refuses.
  void AddCoin(double value);
  [[nodiscard]] std::string GetSaveKey() const;
  void LoadGold();

  int worldID;

 private:
  // Logs the first refused amount of the run; one slip in the tables would otherwise log every payment.
  void RefuseAmount(double value);

  double m_gold = 0;
  bool refusedAmount_ = false;
};

class CurrencyMgr : public framework::Singleton<CurrencyMgr> {
 public:
  static constexpr std::string_view DIAMOND_KEY = "Diamond";

  void Init();

  [[nodiscard]] int Diamond() const { return m_diamond; }
  // Saves and tells the screens.
  void SetDiamond(int value);

  // Null for a world the map does not know.
  [[nodiscard]] CurrencyInfo* GetInfo(int world);
  [[nodiscard]] double GetCoin();

  // The timed boosts: income times profit.
  [[nodiscard]] float GetIncomeMultiplier() const;
  // The boosts times the world's satisfaction factor; `showMultiplier` gets the boosts alone.
  [[nodiscard]] float GetPassengerIncomeMultiplier(int world, float& showMultiplier) const;

  // Drinks, rubbish, the idle income of other worlds: boosted.
  void AddCoin(double value);
  void AddCoin(double value, int world);
  // What passengers pay: a gain is boosted and scaled by satisfaction.
  void AddPassengerCoin(double value);
  void AddPassengerCoin(double value, int world);
  // Rewards, added as they are.
  void AddCoin_Abs(double value);
  void MinusCoin(double value);
  // Diamonds stop at the ends of int rather than wrap round.
  void AddDiamond(int count);
  void MinusDiamond(int count);
  // Every world's coins to 0; diamonds stay.
  void Reset();

 private:
  int m_diamond = 0;
  std::map<int, CurrencyInfo> infoDic;
};

}  // namespace game
