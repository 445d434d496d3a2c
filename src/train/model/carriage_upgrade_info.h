// One buyable, levelled item of a carriage: a piece of equipment, a decoration, or a member of staff. It holds
// the saved level and derives from it the price of the next levels, the income per second it adds to its
// carriage, and how long one use takes. Lines are made by their carriage; call RefreshData once made.
//
// Income counts from level 0: a line not yet bought still adds its base income to its carriage's rate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "framework/tables/ref_rows.h"
#include "train/model/i_trade.h"

namespace game {

class CarriageInfo;

class CarriageUpgradeInfo : public ITrade, public engine::Live {
 public:
  static constexpr std::string_view kSaveKeyBase = "CARRIAGE_UPGRADE_LEVEL_KEY_";
  static constexpr int kDiamondsPerWaiterLevel = 30;

  // Where a line stands: its carriage, its table row and its place among the carriage's lines.
  struct Placement {
    int world = 0;
    int CarriageSID = 0;
    const framework::RefCarriageUpgrade* row = nullptr;
    std::string SID;
    int thisIndex = 0;
    int InSameTypeIndex = 0;
    bool defaultLevel1 = false;
    CarriageInfo* carriage = nullptr;
  };

  // Reads the saved level (held to the row's range); a line that starts bought is at least at level 1.
  explicit CarriageUpgradeInfo(const Placement& placement);

  [[nodiscard]] int Level() const { return m_level; }
  // Saves; a line of a bought carriage that leaves level 0 is reported.
  void SetLevel(int level);
  [[nodiscard]] std::string GetSaveKey() const;
  [[nodiscard]] std::string Icon() const;
  // The name of the line's model node.
  [[nodiscard]] std::string_view ModleName() const;

  // The line that must be bought (or raised) before this one is offered; computed once.
  [[nodiscard]] CarriageUpgradeInfo* PreCondition();
  // May the line be offered yet.
  [[nodiscard]] bool ReachReachContinue();
  [[nodiscard]] bool IsUnlock() const { return m_level > 0; }
  [[nodiscard]] virtual bool IsMax() const;
  // Waiters after the first are paid in diamonds.
  [[nodiscard]] bool isColsDiamond() const;

  [[nodiscard]] double GetCost() const override { return cost; }
  [[nodiscard]] double GetIncome() const override { return income; }
  bool TryUpgrade() override;

  [[nodiscard]] virtual double GetAddIncome() const;
  [[nodiscard]] double CalcCost(int addLevel) const;
  // Coins for the levels from `level` up, `addLevel` of them.
  [[nodiscard]] double CalcCost(int level, int addLevel) const;
  // The coin price of each single level from the present one to the top.
  [[nodiscard]] std::vector<double> GetNexUpgradeCost() const;
  [[nodiscard]] virtual double CalcIncomeSec(int level) const;
  [[nodiscard]] bool IsEnoughCurrent() const;
  // A level granted by an ad: no payment.
  void ForceUpgrade();
  // Straight to the top (developer panel).
  void ChestToMax();
  // Seconds one use takes.
  [[nodiscard]] float Duration() const;
  [[nodiscard]] bool CanADUpgrade() const;
  void OnCarriageUnlock();
  // Back to the starting level, with its cost and income.
  void Reset();
  virtual void RefreshData();

  int worldIndex;
  std::string SID;  // "<CarriageSID>_<running number>"
  int CarriageSID;
  framework::CarriageUpgradeType upgradeType;
  const framework::RefCarriageUpgrade* refCarriageUpgrade;
  double cost = 0;    // the next single level
  double income = 0;  // per second at the present level
  CarriageInfo* belongCarriageInfo;
  int InSameTypeIndex;
  bool isDefalutLv1;
  int thisIndex;

 protected:
  void SendUpgraded();

 private:
  [[nodiscard]] CarriageUpgradeInfo* FindPreCondition();
  [[nodiscard]] int LoadLevel() const;

  int m_level = 0;
  bool isInitLogPreCondition = false;
  CarriageUpgradeInfo* LogPreCondition = nullptr;
  const framework::RefCarriageUpgrade* ConditionRefCarriageUpgrade = nullptr;
};

// A member of staff. Its income is a work speed from the staff table, not coins.
class CarriageEmployeeInfo : public CarriageUpgradeInfo {
 public:
  // Logs when the staff table has no row of the line's type; the line then costs and earns 0.
  explicit CarriageEmployeeInfo(const Placement& placement);

  void RefreshData() override;
  [[nodiscard]] double CalcIncomeSec(int level) const override;
  [[nodiscard]] double GetAddIncome() const override;

  const framework::RefEmployee* RefEmployee = nullptr;
};

}  // namespace game
