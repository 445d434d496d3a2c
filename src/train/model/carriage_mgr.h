// The data model of the train for all nine worlds: which carriages exist and are bought, their upgrade lines, and
// which worlds are unlocked. Built once from the tables and the saved keys at start-up; nearly every query is
// about the loaded world. It also pays the idle income of the unlocked worlds not on screen.
//
// A reset or a world change works on the carriages and lines in place and never makes them anew: the carriage
// views and their equipment keep them by plain pointer, and the scene is destroyed before this singleton.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/tables/ref_rows.h"
#include "framework/time/update_timer.h"
#include "train/model/carriage_world_info.h"

namespace game {

class CarriageMgr : public framework::Singleton<CarriageMgr> {
 public:
  static constexpr float kIdleIncomePeriod = 0.2f;
  // Per tick of the idle income, the share of a background world's income rate it earns.
  static constexpr double kIdleIncomeDivisor = 20;
  static constexpr int kWorldUnlockFallbackPrice = 200000;
  // The types whose next carriage lights the management button.
  static constexpr std::array carriageTypes{framework::CarriageType::Sleeper, framework::CarriageType::SleeperPlus,
                                            framework::CarriageType::Toilet, framework::CarriageType::Bar,
                                            framework::CarriageType::Dining};

  void Init();
  // Every frame: the idle income of the background worlds.
  void Update();

  // Null for a world outside 1 to 9.
  [[nodiscard]] CarriageWorldInfo* GetCarriageWorldInfo(int world) const;
  [[nodiscard]] CarriageWorldInfo& GetCurCarriageWorldInfo() const;

  [[nodiscard]] bool CheckCarriageIsUnlock(framework::CarriageType type) const;
  [[nodiscard]] double GetAllIncome() const;
  [[nodiscard]] int HasBedNum() const;
  [[nodiscard]] int HasReceptionistNum() const;
  [[nodiscard]] int MaxTruckNum() const;
  [[nodiscard]] std::vector<CarriageInfo*> GetUnlockCarriageInfo() const;
  [[nodiscard]] std::vector<CarriageInfo*> GetLockCarriageInfo() const;
  [[nodiscard]] std::span<const std::unique_ptr<CarriageInfo>> GetCarriageInfoData(framework::CarriageType type,
                                                                                   int& HasUnlockNum,
                                                                                   CarriageInfo*& NextUnlockInfo) const;
  void SetChooseUpgrade(CarriageUpgradeInfo* line);
  [[nodiscard]] CarriageUpgradeInfo* ChooseUpgradeInfo() const;
  [[nodiscard]] CarriageUpgradeInfo* GetCarriageUpgradeInfo(framework::CarriageType type,
                                                            framework::CarriageUpgradeType upgradeType, int CarriageSID,
                                                            std::string_view ID) const;
  [[nodiscard]] CarriageInfo* GetCarriageInfo(framework::CarriageType type, int CarriageSID) const;
  void CheatAllUnlock();
  [[nodiscard]] bool HasAnyCarriageCanUpgrade() const;

  void UnlockWorld(int world);
  [[nodiscard]] bool IsWorldUnlock(int world) const;
  [[nodiscard]] int GetWorldUnlockPrice(int world) const;
  // The first locked world whose predecessor is open, with its row (null when the table lacks it).
  [[nodiscard]] bool HasAnyWorldCanUnlock(const framework::RefWorld*& row) const;
  [[nodiscard]] bool isAllWorldUnlockToMax() const;

  // Every world locked again and every carriage and line back to where a new game starts.
  void Reset();

  // The staff row of a kind of staff line (the last row of that kind); null when the table has none.
  [[nodiscard]] const framework::RefEmployee* EmployeeData(framework::CarriageUpgradeType type) const;

 private:
  std::map<int, std::unique_ptr<CarriageWorldInfo>> carriageWorldInfos;
  std::map<framework::CarriageUpgradeType, const framework::RefEmployee*> employeeDataDic;
  framework::UpdateTimer updateTimer{kIdleIncomePeriod};
};

}  // namespace game
