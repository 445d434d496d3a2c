/*
 * Builds and owns the carriages of one world, answers questions about what is bought in them, and
 * keeps their summed income. Init must run first: it loads the world's unlock flag, has InitData
 * make the carriages from the tables, and then registers for messages. After that, an upgrade
 * message makes the current world add up its income again from all its carriages. Lookups hand out
 * plain pointers and spans into carriageDic_, so callers must not keep them longer than this
 * object.
 */
#include "train/model/carriage_world_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "agents/staff/cleaner_mgr.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/save/local_save.h"
#include "train/economy/upgrade_mgr.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_save_key.h"

namespace game {

using framework::BroadcastCallBack;
using framework::CarriageType;
using framework::CarriageUpgradeType;
using framework::Send;
using framework::SendType;

namespace {
engine::Log& Log() { return engine::Engine::Current().log(); }

std::string UnlockKey(int world) { return fmt::format("{}{}", CarriageWorldInfo::kUnlockKeyBase, world); }
}  // namespace

void CarriageWorldInfo::Init(int world) {
  // Set before anything else, because SetWorldIsUnlock builds its save key from it and InitData
  // passes it to each carriage.
  WorldIndex = world;
  _WorldIsUnlock = framework::LocalSave::GetBool(UnlockKey(world), false);
  if (world == kFirstWorld && !_WorldIsUnlock) SetWorldIsUnlock(true);
  InitData();
  // Registered after InitData, so a message sent while the carriages are being made does not reach
  // a half-filled list. Init is meant to run once per object: a second run would register again
  // and add the same upgrade rows twice.
  Send::RegisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&CarriageWorldInfo::OnCarriageUpgrade>(*this));
  Send::RegisterMsg(SendType::CheatAddCarriage, BroadcastCallBack::Of<&CarriageWorldInfo::OnCheatAddCarriage>(*this));
  CalIncome();
}

void CarriageWorldInfo::InitData() {
  // The rows are grouped before any carriage is made, since each carriage is given all the rows of
  // its type. Only pointers into the table's cache are stored, so the table must outlive them.
  for (const auto& [id, row] : framework::RefCarriageUpgrade::cacheMap())
    CarriageUpgradeDataDic[row.CarriageType].push_back(&row);
  for (const auto& [id, row] : framework::RefCarriage::cacheMap()) {
    const auto grouped = CarriageUpgradeDataDic.find(row.CarriageType);
    std::span<const framework::RefCarriageUpgrade* const> rows;
    if (grouped != CarriageUpgradeDataDic.end()) rows = grouped->second;
    // The carriages are still made in this case, with an empty span of rows.
    if (rows.empty()) Log().Error("carriage type {} has no upgrade rows", framework::EnumName(row.CarriageType));
    CarriageList carriages;
    for (int i = 0; i < row.CarriageCount; ++i)
      carriages.push_back(std::make_unique<CarriageInfo>(WorldIndex, row, i, rows));
    // A second row of the same type replaces the carriages made from the first, so a type has one
    // entry and find reaches it. The vector keeps the table's order, which a map sorted by type
    // would lose.
    auto same = std::ranges::find(carriageDic_, row.CarriageType, &std::pair<CarriageType, CarriageList>::first);
    if (same != carriageDic_.end()) {
      same->second = std::move(carriages);
    } else {
      carriageDic_.emplace_back(row.CarriageType, std::move(carriages));
    }
  }
  if (IsCurrent()) CalIncome();
  Log().Info("世界{}的info创建完成：CarriageUpgradeDataDic.count：{};;CarriageDic.COunt:{}", WorldIndex,
             CarriageUpgradeDataDic.size(), carriageDic_.size());
}

void CarriageWorldInfo::SetWorldIsUnlock(bool unlocked) {
  _WorldIsUnlock = unlocked;
  framework::LocalSave::SetBool(UnlockKey(WorldIndex), unlocked);
}

bool CarriageWorldInfo::IsCurrent() const { return WorldIndex == WorldMgr::Instance().CurWorldIndex; }

std::span<const std::unique_ptr<CarriageInfo>> CarriageWorldInfo::Carriages(CarriageType type) const {
  auto found = std::ranges::find(carriageDic_, type, &std::pair<CarriageType, CarriageList>::first);
  if (found == carriageDic_.end()) return {};
  return found->second;
}

bool CarriageWorldInfo::CheckIsUnlock(CarriageType type) const {
  return std::ranges::any_of(Carriages(type), [](const auto& carriage) { return carriage->IsUnlcok(); });
}

namespace {
template <class Match>
int CountUnlockedLines(const std::vector<std::pair<CarriageType, CarriageWorldInfo::CarriageList>>& carriageDic,
                       Match match) {
  int count = 0;
  for (const auto& [type, carriages] : carriageDic)
    for (const auto& carriage : carriages) {
      // The level alone is not enough: a line that starts bought is at level 1 even while its
      // carriage is not bought.
      if (!carriage->IsUnlcok()) continue;
      for (const auto& line : carriage->UpgradeInfosList())
        if (match(line->upgradeType) && line->Level() > 0) ++count;
    }
  return count;
}
}  // namespace

int CarriageWorldInfo::HasUnlockBedNum() const {
  return CountUnlockedLines(carriageDic_, [](CarriageUpgradeType type) {
    return type == CarriageUpgradeType::Bed || type == CarriageUpgradeType::Bed2;
  });
}

int CarriageWorldInfo::HasUnlockReceptionistNum() const {
  return CountUnlockedLines(carriageDic_,
                            [](CarriageUpgradeType type) { return type == CarriageUpgradeType::Attendant; });
}

int CarriageWorldInfo::HasUnlockCarriageNum() const { return static_cast<int>(GetUnlockCarriageInfo().size()); }

int CarriageWorldInfo::MaxCarriageNum() const {
  int count = 0;
  for (const auto& [type, carriages] : carriageDic_) count += static_cast<int>(carriages.size());
  return count;
}

std::vector<CarriageInfo*> CarriageWorldInfo::GetUnlockCarriageInfo() const {
  std::vector<CarriageInfo*> list;
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages)
      if (carriage->IsUnlcok()) list.push_back(carriage.get());
  return list;
}

std::vector<CarriageInfo*> CarriageWorldInfo::GetLockCarriageInfo() const {
  std::vector<CarriageInfo*> list;
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages)
      if (!carriage->IsUnlcok()) list.push_back(carriage.get());
  return list;
}

std::span<const std::unique_ptr<CarriageInfo>> CarriageWorldInfo::GetCarriageInfoData(
    CarriageType type, int& HasUnlockNum, CarriageInfo*& NextUnlockInfo) const {
  // Both results are cleared first, so a type the world lacks gives 0, null and an empty span.
  HasUnlockNum = 0;
  NextUnlockInfo = nullptr;
  const auto carriages = Carriages(type);
  for (const auto& carriage : carriages) {
    // The next to buy is the unbought carriage with the lowest InSameTypeIndex, wherever it stands
    // in the list. With index 0 bought and 1 and 2 not, the count is 1 and the answer is index 1.
    if (carriage->IsUnlcok()) {
      ++HasUnlockNum;
    } else if (!NextUnlockInfo || carriage->InSameTypeIndex < NextUnlockInfo->InSameTypeIndex) {
      NextUnlockInfo = carriage.get();
    }
  }
  return carriages;
}

void CarriageWorldInfo::SetChooseUpgrade(CarriageUpgradeInfo* line) {
  CarriageUpgradeInfo* previous = chooseUpgradeInfo_;
  // Stored before the message goes out, so a receiver that asks ChooseUpgradeInfo gets the new
  // line; the old one travels in the message. Either may be null.
  chooseUpgradeInfo_ = line;
  Send::SendMsg(SendType::ChooseSelectChange, {line, previous});
}

CarriageUpgradeInfo* CarriageWorldInfo::GetCarriageUpgradeInfo(CarriageType type, CarriageUpgradeType upgradeType,
                                                               int CarriageSID, std::string_view ID) const {
  // The ID is compared only within the lines of this carriage and upgrade type, so a right ID with
  // the wrong kind finds nothing.
  if (const CarriageInfo* carriage = GetCarriageInfo(type, CarriageSID))
    for (CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(upgradeType))
      if (line->SID == ID) return line;
  Log().Error("没有找到INfo carriageType：{};carriageUpgradeType：{};CarriageSID：{} ID:{}", framework::EnumName(type),
              framework::EnumName(upgradeType), CarriageSID, ID);
  return nullptr;
}

CarriageInfo* CarriageWorldInfo::GetCarriageInfo(CarriageType type, int CarriageSID) const {
  auto found = std::ranges::find(carriageDic_, type, &std::pair<CarriageType, CarriageList>::first);
  if (found == carriageDic_.end()) return nullptr;
  for (const auto& carriage : found->second)
    if (carriage->CarriageSID == CarriageSID) return carriage.get();
  Log().Error("没有找到{}：{}", framework::EnumName(type), CarriageSID);
  return nullptr;
}

void CarriageWorldInfo::ChestAllUnlock() {
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages) {
      // The carriage is bought before its lines are raised, because SetLevel reports a line
      // leaving level 0 only in a bought carriage.
      if (!carriage->IsUnlcok()) carriage->Unlock();
      for (const auto& line : carriage->UpgradeInfosList()) line->ChestToMax();
    }
}

bool CarriageWorldInfo::IsCanUnlock() const {
  if (WorldIndex == kFirstWorld) return true;
  // Worlds open in a chain: world 3 can be unlocked once world 2 is. A previous world that
  // CarriageMgr does not have counts as locked.
  const CarriageWorldInfo* previous = CarriageMgr::Instance().GetCarriageWorldInfo(WorldIndex - 1);
  return previous && previous->WorldIsUnlock();
}

bool CarriageWorldInfo::IsInCanUnlockWorld() const {
  // Looks only at the position next to the current world: from world 2 this holds for world 3 and
  // for the first world, whatever is unlocked.
  return WorldIndex == kFirstWorld || WorldIndex == WorldMgr::Instance().CurWorldIndex + 1;
}

float CarriageWorldInfo::ManageUpgradeRate() const {
  const auto& cleaners = CleanerMgr::Instance();
  // One cleaner, one level and one carriage weigh the same. If the maxima were 5, 10 and 20 and 2,
  // 3 and 9 were reached, the rate would be 14 / 35 = 0.4.
  const int done = cleaners.HasUnlockClearNum() + UpgradeMgr::Instance().RewardPlusLv() + HasUnlockCarriageNum();
  const int all = CleanerMgr::MAX_COUNT + MaxCarriageNum() + UpgradeMgr::MaxLv;
  return static_cast<float>(done) / static_cast<float>(all);
}

void CarriageWorldInfo::CalIncome() {
  // The sum starts from 0 on each call, so repeated calls do not add up.
  LogIncome = 0;
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages) {
      // Must come before the carriage's LogIncome is read, or the sum would use its old figure.
      carriage->RefreshIncome();
      LogIncome += carriage->LogIncome;
    }
}

void CarriageWorldInfo::Reset() {
  SetWorldIsUnlock(false);
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages) carriage->Reset();
  // The lines' incomes have gone back with their levels, so the world's rate must too.
  CalIncome();
}

void CarriageWorldInfo::OnCarriageUpgrade(const framework::Payload& /*objs*/) {
  // Each world that has run Init gets this message, and those that are not current keep their last
  // sum.
  if (IsCurrent()) CalIncome();
}

void CarriageWorldInfo::OnCheatAddCarriage(const framework::Payload& /*objs*/) {
  if (!IsCurrent()) return;
  for (const auto& [type, carriages] : carriageDic_)
    for (const auto& carriage : carriages)
      if (!carriage->IsUnlcok()) {
        carriage->Unlock();
        // Stops after one carriage, so each message buys the first unbought one in table order.
        return;
      }
}

}  // namespace game
