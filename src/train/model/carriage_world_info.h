// One world's train: its carriages by type, bought or not, and whether the world itself is unlocked.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/bus/payload.h"
#include "framework/tables/ref_rows.h"
#include "train/model/carriage_info.h"

namespace game {

class CarriageWorldInfo {
 public:
  static constexpr std::string_view kUnlockKeyBase = "WorldIsUnlock_SAVE_KEY_W";
  using CarriageList = std::vector<std::unique_ptr<CarriageInfo>>;

  CarriageWorldInfo() = default;
  CarriageWorldInfo(const CarriageWorldInfo&) = delete;
  CarriageWorldInfo& operator=(const CarriageWorldInfo&) = delete;

  // Builds the carriages from the tables and the saved keys, and listens for upgrades. World 1 is always open.
  void Init(int world);

  [[nodiscard]] bool WorldIsUnlock() const { return _WorldIsUnlock; }
  // Saves.
  void SetWorldIsUnlock(bool unlocked);

  [[nodiscard]] bool CheckIsUnlock(framework::CarriageType type) const;
  // Lines of type Bed or Bed2 bought in bought carriages.
  [[nodiscard]] int HasUnlockBedNum() const;
  [[nodiscard]] int HasUnlockReceptionistNum() const;
  [[nodiscard]] int HasUnlockCarriageNum() const;
  [[nodiscard]] int MaxCarriageNum() const;
  // New lists, grouped by type in table order.
  [[nodiscard]] std::vector<CarriageInfo*> GetUnlockCarriageInfo() const;
  [[nodiscard]] std::vector<CarriageInfo*> GetLockCarriageInfo() const;
  // The carriages of a type, how many are bought, and the next to buy (null when all are).
  [[nodiscard]] std::span<const std::unique_ptr<CarriageInfo>> GetCarriageInfoData(framework::CarriageType type,
                                                                                   int& HasUnlockNum,
                                                                                   CarriageInfo*& NextUnlockInfo) const;
  void SetChooseUpgrade(CarriageUpgradeInfo* line);
  [[nodiscard]] CarriageUpgradeInfo* ChooseUpgradeInfo() const { return chooseUpgradeInfo_; }
  // Null, after a logged error, when the carriage or the line is missing.
  [[nodiscard]] CarriageUpgradeInfo* GetCarriageUpgradeInfo(framework::CarriageType type,
                                                            framework::CarriageUpgradeType upgradeType, int CarriageSID,
                                                            std::string_view ID) const;
  // Null for a type the world lacks (silently) or an unknown SID (logged).
  [[nodiscard]] CarriageInfo* GetCarriageInfo(framework::CarriageType type, int CarriageSID) const;
  [[nodiscard]] std::span<const std::unique_ptr<CarriageInfo>> Carriages(framework::CarriageType type) const;
  [[nodiscard]] const std::vector<std::pair<framework::CarriageType, CarriageList>>& CarriageDic() const {
    return carriageDic_;
  }
  // Every carriage bought and every line at its top.
  void ChestAllUnlock();
  [[nodiscard]] bool IsCanUnlock() const;
  [[nodiscard]] bool IsInCanUnlockWorld() const;
  // The management screen's progress: cleaners, platform level and carriages bought, out of their maximum.
  [[nodiscard]] float ManageUpgradeRate() const;
  void CalIncome();
  void Reset();

  void OnCarriageUpgrade(const framework::Payload& objs);
  void OnCheatAddCarriage(const framework::Payload& objs);

  int WorldIndex = 0;
  double LogIncome = 0;  // every line of every carriage, bought or not, staff included

 private:
  void InitData();
  [[nodiscard]] bool IsCurrent() const;

  bool _WorldIsUnlock = false;
  std::vector<std::pair<framework::CarriageType, CarriageList>> carriageDic_;
  std::map<framework::CarriageType, std::vector<const framework::RefCarriageUpgrade*>> CarriageUpgradeDataDic;
  CarriageUpgradeInfo* chooseUpgradeInfo_ = nullptr;
};

}  // namespace game
