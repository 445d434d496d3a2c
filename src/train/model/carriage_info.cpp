/*
 * Keeps a carriage's bought state and its upgrade lines, writing the state to the save whenever it
 * is set. The constructor loads that state first and then expands the table rows into lines. A
 * purchase runs from the coin check through the saved flag to the bus message, and last to the
 * lines. Income exists in two forms: a stored total with staff, renewed by RefreshIncome, and a
 * sum without staff worked out on each call.
 */
#include "train/model/carriage_info.h"

#include <fmt/format.h>

#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "train/economy/currency_mgr.h"
#include "train/world/world_save_key.h"

namespace game {

using framework::CarriageType;
using framework::Send;
using framework::SendType;

CarriageInfo::CarriageInfo(int world, const framework::RefCarriage& row, int inSameTypeIndex,
                           std::span<const framework::RefCarriageUpgrade* const> rows)
    : worldIndex(world),
      CarriageSID(SID_START + row.SID + inSameTypeIndex),
      RefCarriage(&row),
      carriageType(row.CarriageType),
      InSameTypeIndex(inSameTypeIndex),
      defaultUnlock(inSameTypeIndex < row.DefaultCount) {
  // Loading goes through the setter, so the default is written to the save at once, and a bought
  // carriage is reported here while it still has no lines.
  SetIsUnlcok(framework::LocalSave::GetBool(GetSaveKey(), defaultUnlock));
  SetUpgradeData(rows);
}

// The running number goes on across rows while InSameTypeIndex restarts: for carriage 101 and rows
// of Count 2 and 3, the second row gives SIDs 101_2 to 101_4, thisIndex 3 to 5 and InSameTypeIndex
// 0 to 2. Inserting or reordering rows therefore shifts the SIDs of later lines.
void CarriageInfo::SetUpgradeData(std::span<const framework::RefCarriageUpgrade* const> rows) {
  int running = 0;
  for (const framework::RefCarriageUpgrade* row : rows) {
    if (row->Count <= 0) continue;
    for (int k = 0; k < row->Count; ++k) {
      const CarriageUpgradeInfo::Placement placement{.world = worldIndex,
                                                     .CarriageSID = CarriageSID,
                                                     .row = row,
                                                     .SID = fmt::format("{}_{}", CarriageSID, running + k),
                                                     .thisIndex = running + k + 1,
                                                     .InSameTypeIndex = k,
                                                     .defaultLevel1 = k < row->DefaultCount,
                                                     .carriage = this};
      std::unique_ptr<CarriageUpgradeInfo> line;
      if (row->Employee) {
        line = std::make_unique<CarriageEmployeeInfo>(placement);
      } else {
        line = std::make_unique<CarriageUpgradeInfo>(placement);
      }
      line->RefreshData();
      // A plain pointer to a line that upgradeInfosList owns; the line sits on the heap, so growth
      // of that list does not move it.
      upgradeInfoDic[row->CarriageUpgradeType].push_back(line.get());
      upgradeInfosList.push_back(std::move(line));
    }
    running += row->Count;
  }
}

void CarriageInfo::SetIsUnlcok(bool unlocked) {
  m_isUnlcok = unlocked;
  framework::LocalSave::SetBool(GetSaveKey(), unlocked);
  if (unlocked) Send::SendMsg(SendType::UploadCarriageUnlcok, {this});
}

// With StartCost 1000 the third copy costs 3000, or 9000 as a sleeper-plus.
double CarriageInfo::GetCost() const {
  const double copy = InSameTypeIndex + 1;
  // Sleeper-plus carriages grow dearer by the square of their number.
  const double factor = carriageType == CarriageType::SleeperPlus ? copy * copy : copy;
  return RefCarriage->StartCost * factor;
}

bool CarriageInfo::TryUpgrade() {
  auto& wallet = CurrencyMgr::Instance();
  const double price = GetCost();
  if (m_isUnlcok || wallet.GetCoin() < price) return false;
  wallet.MinusCoin(price);
  Unlock();
  return true;
}

// Takes no coins itself. The flag is set and saved first, so the carriage already counts as bought
// when the message goes out and the lines are told.
void CarriageInfo::Unlock() {
  SetIsUnlcok(true);
  Send::SendMsg(SendType::CarriageUnlcok, {this});
  for (const auto& line : upgradeInfosList) line->OnCarriageUnlock();
}

// Levels are pooled before dividing, so a line with a higher MaxLevel weighs more: 2 of 5 and 10
// of 20 give 12 / 25 = 0.48.
float CarriageInfo::GetUpgradeProgress() const {
  int levels = 0;
  int maxLevels = 0;
  for (const auto& line : upgradeInfosList) {
    levels += line->Level();
    maxLevels += line->refCarriageUpgrade->MaxLevel;
  }
  return maxLevels == 0 ? 0 : static_cast<float>(levels) / static_cast<float>(maxLevels);
}

double CarriageInfo::GetMoneyIncome() const {
  double sum = 0;
  for (const auto& line : upgradeInfosList)
    if (!line->refCarriageUpgrade->Employee) sum += line->GetIncome();
  return sum;
}

// GetIncome returns this stored figure, so a changed line shows there only after this has run
// again.
void CarriageInfo::RefreshIncome() {
  LogIncome = 0;
  for (const auto& line : upgradeInfosList) LogIncome += line->GetIncome();
}

std::span<CarriageUpgradeInfo* const> CarriageInfo::GetCarriageUpgradeInfo(
    framework::CarriageUpgradeType upgradeType) const {
  auto found = upgradeInfoDic.find(upgradeType);
  if (found == upgradeInfoDic.end()) return {};
  return found->second;
}

void CarriageInfo::Reset() {
  for (const auto& line : upgradeInfosList) line->Reset();
  SetIsUnlcok(defaultUnlock);
}

std::string CarriageInfo::GetSaveKey() const {
  return PerWorldKey(fmt::format("{}{}", kUnlockKeyBase, CarriageSID), worldIndex);
}

}  // namespace game
