// One carriage of one world: its type, whether it is bought, and its upgrade lines. Copies made from one table
// row are told apart by CarriageSID, the row's SID plus the copy's index, so each has its own saved keys.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "framework/tables/ref_rows.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/model/i_trade.h"

namespace game {

class CarriageInfo : public ITrade, public engine::Live {
 public:
  static constexpr std::string_view kUnlockKeyBase = "CARRIAGE_UNLCOK_KEY_";
  static constexpr int SID_START = 0;

  // Reads the saved unlock (default: whether the copy comes bought) and builds the lines from `rows`, the upgrade
  // rows of the carriage's type in table order.
  CarriageInfo(int world, const framework::RefCarriage& row, int inSameTypeIndex,
               std::span<const framework::RefCarriageUpgrade* const> rows);

  [[nodiscard]] bool IsUnlcok() const { return m_isUnlcok; }
  // Saves; a bought carriage is reported.
  void SetIsUnlcok(bool unlocked);

  [[nodiscard]] double GetCost() const override;
  [[nodiscard]] double GetIncome() const override { return LogIncome; }
  // Buys the carriage with the loaded world's coins.
  bool TryUpgrade() override;
  void Unlock();
  [[nodiscard]] float GetUpgradeProgress() const;
  // Coins per second of the equipment, staff left out: what a passenger's use pays from.
  [[nodiscard]] double GetMoneyIncome() const;
  void RefreshIncome();
  // The lines of a type, in creation order; empty when the carriage has none.
  [[nodiscard]] std::span<CarriageUpgradeInfo* const> GetCarriageUpgradeInfo(
      framework::CarriageUpgradeType upgradeType) const;
  void Reset();
  [[nodiscard]] std::string GetSaveKey() const;

  [[nodiscard]] const std::vector<std::unique_ptr<CarriageUpgradeInfo>>& UpgradeInfosList() const {
    return upgradeInfosList;
  }

  int worldIndex;
  double LogIncome = 0;
  int CarriageSID;
  const framework::RefCarriage* RefCarriage;
  framework::CarriageType carriageType;
  float Duration = 10;
  int InSameTypeIndex;
  bool defaultUnlock;

 private:
  void SetUpgradeData(std::span<const framework::RefCarriageUpgrade* const> rows);

  bool m_isUnlcok = false;
  std::map<framework::CarriageUpgradeType, std::vector<CarriageUpgradeInfo*>> upgradeInfoDic;
  std::vector<std::unique_ptr<CarriageUpgradeInfo>> upgradeInfosList;
};

}  // namespace game
