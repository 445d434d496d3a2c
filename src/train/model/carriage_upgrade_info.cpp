/*
 * Keeps a line's level in the local save and turns it into the stored cost and income that GetCost
 * and GetIncome return. The constructor loads the level through SetLevel, which also writes it
 * back. The methods that change it later call SetLevel, then RefreshData, and, except in Reset,
 * SendUpgraded to tell listeners. Whether a line may be offered depends on another line, which
 * PreCondition finds through CarriageMgr and remembers. Staff lines replace the income formula
 * with a work speed.
 */
#include "train/model/carriage_upgrade_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "progression/rewards/reward_mgr.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_save_key.h"

namespace game {

using framework::CarriageUpgradeType;
using framework::Send;
using framework::SendType;

namespace {

// Rows of fewer lines double the price from one line to the next; long rows rise more gently.
constexpr int kLongRowCount = 7;
constexpr float kShortRowLineFactor = 2;
constexpr float kLongRowLineFactor = 1.66f;
constexpr float kLevelIncomeSpan = 2;  // a line at its top earns its base income three times over
constexpr float kCheckInSeconds = 8;
constexpr float kCheckInSpeedPerLevel = 0.1f;
constexpr float kUseSeconds = 5;

engine::Log& Log() { return engine::Engine::Current().log(); }

int DivideOrZero(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

CarriageUpgradeInfo::CarriageUpgradeInfo(const Placement& placement)
    : worldIndex(placement.world),
      SID(placement.SID),
      CarriageSID(placement.CarriageSID),
      upgradeType(placement.row->CarriageUpgradeType),
      refCarriageUpgrade(placement.row),
      belongCarriageInfo(placement.carriage),
      InSameTypeIndex(placement.InSameTypeIndex),
      isDefalutLv1(placement.defaultLevel1),
      thisIndex(placement.thisIndex) {
  // Cost and income stay 0 here: a virtual RefreshData called from this constructor would run the
  // base version even for a staff line. The carriage must already be able to answer IsUnlcok,
  // which SetLevel may ask.
  SetLevel(LoadLevel());
  if (m_level <= 0 && isDefalutLv1) SetLevel(1);
}

int CarriageUpgradeInfo::LoadLevel() const {
  const int saved = framework::LocalSave::GetInt(GetSaveKey(), 0);
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  // With a MaxLevel of 10, a saved 14 loads as 10 and a saved -2 as 0.
  const int level = std::clamp(saved, 0, std::max(refCarriageUpgrade->MaxLevel, 0));
  if (level != saved) {
    Log().Warning("saved level {} of line {} in world {} is out of range; loading {}", saved, SID, worldIndex, level);
    // Comes before the constructor's SetLevel writes the corrected level over the same key.
    framework::LocalSave::KeepDamaged();
  }
  return level;
}

void CarriageUpgradeInfo::SetLevel(int level) {
  const int previous = m_level;
  // Changed before the message goes out, so a receiver that asks Level() gets the new value.
  m_level = level;
  if (previous == 0 && belongCarriageInfo->IsUnlcok())
    Send::SendMsg(SendType::UploadCarriageUpgrade, {SID, static_cast<CarriageUpgradeInfo*>(this)});
  framework::LocalSave::SetInt(GetSaveKey(), level);
}

std::string CarriageUpgradeInfo::GetSaveKey() const { return PerWorldKey(std::string(kSaveKeyBase) + SID, worldIndex); }

std::string CarriageUpgradeInfo::Icon() const {
  if (!refCarriageUpgrade->Icon.empty()) return refCarriageUpgrade->Icon;
  return fmt::format("upgrade_{}", framework::EnumName(upgradeType));
}

std::string_view CarriageUpgradeInfo::ModleName() const { return framework::EnumName(upgradeType); }

CarriageUpgradeInfo* CarriageUpgradeInfo::PreCondition() {
  // The flag is set before the search, so a null answer is kept as well. The first call must
  // therefore wait until this world's carriages exist and CarriageMgr can find them.
  if (isInitLogPreCondition) return LogPreCondition;
  isInitLogPreCondition = true;
  LogPreCondition = FindPreCondition();
  return LogPreCondition;
}

CarriageUpgradeInfo* CarriageUpgradeInfo::FindPreCondition() {
  const auto& own = *refCarriageUpgrade;
  if (own.PreCondition <= 0) return nullptr;
  ConditionRefCarriageUpgrade = framework::RefCarriageUpgrade::GetRef(own.PreCondition);
  if (!ConditionRefCarriageUpgrade) {
    Log().Error("错误的PreCondition值：{}", "");
    return nullptr;
  }
  const auto& condition = *ConditionRefCarriageUpgrade;
  // Game seats that do not divide evenly leave the first condition line one seat short. With 5
  // seats and 2 conditions the group size is (5 + 1) / 2 = 3: the first two seats have rel 1 and 2
  // and fall in group 0, the other three have rel 3 to 5 and fall in group 1.
  const bool unevenSeats = condition.Count != 0 && own.Count % condition.Count != 0;
  const int offset = unevenSeats && upgradeType == CarriageUpgradeType::GameSeat ? -1 : 0;
  const int rel = thisIndex - own.StartUpgradeSID - offset;
  if (rel < 0) return nullptr;
  const int idx = condition.StartUpgradeSID + DivideOrZero(rel, DivideOrZero(own.Count - offset, condition.Count)) - 1;
  // A condition in the line's own carriage type means this very carriage, not the first of its type: the copies
  // of a carriage each open their own lines.
  int carriageSID = 0;
  if (condition.CarriageType == belongCarriageInfo->carriageType) {
    carriageSID = belongCarriageInfo->CarriageSID;
  } else if (const auto* carriageRow = framework::RefCarriage::GetRef(condition.CarriageType)) {
    carriageSID = CarriageInfo::SID_START + carriageRow->SID;
  }
  const CarriageWorldInfo* world = CarriageMgr::Instance().GetCarriageWorldInfo(worldIndex);
  if (!world) return nullptr;
  return world->GetCarriageUpgradeInfo(condition.CarriageType, condition.CarriageUpgradeType, carriageSID,
                                       fmt::format("{}_{}", carriageSID, idx));
}

bool CarriageUpgradeInfo::ReachReachContinue() {
  const CarriageUpgradeInfo* condition = PreCondition();
  if (!condition) return true;
  const auto& conditionRow = *ConditionRefCarriageUpgrade;
  if (conditionRow.Count > 1) return condition->Level() > 0;
  const int d = thisIndex - refCarriageUpgrade->StartUpgradeSID;
  if (d <= 1) return true;  // the first two lines of a row are always offered
  // Lines after the first two are spread over the levels of the single condition line. With Count
  // 12 and MaxLevel 5, step is 2, so a line at d = 6 needs (6 - 2) / 2 = 2 levels above the first,
  // that is level 3. With fewer such lines than levels, step is 0 and level 1 opens them all.
  const int step = DivideOrZero(refCarriageUpgrade->Count - 2, conditionRow.MaxLevel);
  return condition->Level() - 1 >= DivideOrZero(d - 2, step);
}

bool CarriageUpgradeInfo::IsMax() const { return m_level >= refCarriageUpgrade->MaxLevel; }

bool CarriageUpgradeInfo::isColsDiamond() const { return upgradeType == CarriageUpgradeType::Waiter && m_level > 0; }

bool CarriageUpgradeInfo::TryUpgrade() {
  auto& wallet = CurrencyMgr::Instance();
  // Payment comes before SetLevel because cost and currency both belong to the old level: raising
  // a waiter from 0 first would make isColsDiamond true and charge a coin price in diamonds.
  if (isColsDiamond()) {
    wallet.MinusDiamond(static_cast<int>(cost));
  } else {
    wallet.MinusCoin(cost);
  }
  SetLevel(m_level + 1);
  RefreshData();
  SendUpgraded();
  MyAdMgr::Instance().ShowInterstitialAD(InterADType::CarriageUpgrade);
  return true;
}

double CarriageUpgradeInfo::GetAddIncome() const { return CalcIncomeSec(m_level + 1) - GetIncome(); }

double CarriageUpgradeInfo::CalcCost(int addLevel) const {
  if (isColsDiamond()) return kDiamondsPerWaiterLevel * addLevel;
  return CalcCost(m_level, addLevel);
}

double CarriageUpgradeInfo::CalcCost(int level, int addLevel) const {
  const auto& row = *refCarriageUpgrade;
  // The first line, index 0, has factor 1. At index 3 the factor is 8 in a short row and about
  // 4.57 in a long one.
  const float lineFactor = std::pow(row.Count < kLongRowCount ? kShortRowLineFactor : kLongRowLineFactor,
                                    static_cast<float>(InSameTypeIndex));
  const auto m = static_cast<double>(row.CostMultFactor);
  // The sum of the single-level prices S m^i for i = level .. level + addLevel - 1; a factor of 1 (no rise)
  // makes the closed form 0/0, so those rows are summed plainly.
  if (row.CostMultFactor == 1) return row.StartCost * addLevel * lineFactor;
  const auto divisor = static_cast<double>(1 - row.CostMultFactor);
  // With StartCost 100, CostMultFactor 2, level 1 and addLevel 2 this is 100 * (2 - 8) / (1 - 2) =
  // 600, the 200 and 400 of the two levels, before the line factor.
  return row.StartCost * (std::pow(m, level) - std::pow(m, level + addLevel)) / divisor * lineFactor;
}

std::vector<double> CarriageUpgradeInfo::GetNexUpgradeCost() const {
  std::vector<double> costs;
  for (int level = m_level; level < refCarriageUpgrade->MaxLevel; ++level) costs.push_back(CalcCost(level, 1));
  return costs;
}

double CarriageUpgradeInfo::CalcIncomeSec(int level) const {
  const auto& row = *refCarriageUpgrade;
  // With BaseIncome 10 and MaxLevel 20, level 0 gives 10, level 5 gives 15 and level 20 gives 30.
  const float bracket = row.MaxLevel == 0 ? 1 : kLevelIncomeSpan / static_cast<float>(row.MaxLevel) * level + 1;
  return row.BaseIncome * bracket;
}

bool CarriageUpgradeInfo::IsEnoughCurrent() const {
  auto& wallet = CurrencyMgr::Instance();
  if (isColsDiamond()) return cost <= wallet.Diamond();
  return wallet.GetCoin() >= cost;
}

void CarriageUpgradeInfo::ForceUpgrade() {
  SetLevel(m_level + 1);
  RefreshData();
  SendUpgraded();
}

void CarriageUpgradeInfo::ChestToMax() {
  SetLevel(refCarriageUpgrade->MaxLevel);
  RefreshData();
  SendUpgraded();
}

float CarriageUpgradeInfo::Duration() const {
  if (upgradeType != CarriageUpgradeType::Attendant) return kUseSeconds;
  return kCheckInSeconds / (static_cast<float>(m_level - 1) * kCheckInSpeedPerLevel + 1);
}

bool CarriageUpgradeInfo::CanADUpgrade() const { return !IsMax() && RewardMgr::Instance().GetFlyRewardGold() >= cost; }

void CarriageUpgradeInfo::OnCarriageUnlock() {
  // Makes up for the report SetLevel leaves out while the carriage is not bought, as for a line
  // that starts at level 1.
  if (belongCarriageInfo->IsUnlcok())
    Send::SendMsg(SendType::UploadCarriageUpgrade, {SID, static_cast<CarriageUpgradeInfo*>(this)});
}

void CarriageUpgradeInfo::Reset() {
  // No CarriageUpgrade message follows, so the caller must refresh any totals, as
  // CarriageWorldInfo::Reset does.
  SetLevel(isDefalutLv1 ? 1 : 0);
  RefreshData();
}

void CarriageUpgradeInfo::RefreshData() {
  cost = CalcCost(1);
  income = CalcIncomeSec(m_level);
}

void CarriageUpgradeInfo::SendUpgraded() {
  Send::SendMsg(SendType::CarriageUpgrade, {CarriageSID, static_cast<CarriageUpgradeInfo*>(this)});
}

CarriageEmployeeInfo::CarriageEmployeeInfo(const Placement& placement)
    : CarriageUpgradeInfo(placement), RefEmployee(CarriageMgr::Instance().EmployeeData(upgradeType)) {
  if (!RefEmployee) Log().Error("EmployeeDataDic Error: {}", framework::EnumName(upgradeType));
}

void CarriageEmployeeInfo::RefreshData() {
  if (!RefEmployee) return;
  cost = CalcCost(1);
  income = CalcIncomeSec(Level());
}

double CarriageEmployeeInfo::CalcIncomeSec(int level) const {
  // Unlike other lines, staff not yet bought count as 0. With BaseSpeed 1 and AddSpeed 0.2, level
  // 4 gives 1 + 0.2 * 3 = 1.6.
  if (level <= 0 || !RefEmployee) return 0;
  return RefEmployee->BaseSpeed + RefEmployee->AddSpeed * static_cast<float>(level - 1);
}

double CarriageEmployeeInfo::GetAddIncome() const { return CalcIncomeSec(Level() + 1) - income; }

}  // namespace game
