/*
 * Builds one data object per world and passes most queries on to the one whose index WorldMgr
 * holds as current. Init has to run before those queries, since they dereference the current
 * world's entry unchecked. Queries that take a world number look it up and cope with an unknown
 * one. Update pays the unlocked worlds that are not loaded, on a timer and into each world's own
 * purse.
 */
#include "train/model/carriage_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "train/economy/currency_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_save_key.h"
#include "train/world/world_switch_mgr.h"

namespace game {

using framework::CarriageType;
using framework::CarriageUpgradeType;

void CarriageMgr::Init() {
  // Filled before the worlds are built, so EmployeeData can already answer during their Init. Rows
  // of one kind overwrite each other, and the map points into the table's cache instead of
  // copying.
  for (const auto& [id, row] : framework::RefEmployee::cacheMap()) employeeDataDic[row.CarriageUpgradeType] = &row;
  for (int world = kFirstWorld; world <= kWorldCount; ++world) {
    // A world that already exists is kept, so a second Init does not replace objects that others
    // point to.
    if (carriageWorldInfos.contains(world)) continue;
    auto& info = carriageWorldInfos[world];
    info = std::make_unique<CarriageWorldInfo>();
    info->Init(world);
  }
}

void CarriageMgr::Update() {
  if (!updateTimer.Update(engine::Engine::Current().time().deltaTime())) return;
  const int current = WorldMgr::Instance().CurWorldIndex;
  auto& wallet = CurrencyMgr::Instance();
  // Period and divisor set the rate together: an income of 100 pays 100 / 20 = 5 a tick, and with
  // five ticks a second that is 25 a second, a quarter of the full rate. Changing either constant
  // changes the payout.
  for (const auto& [world, info] : carriageWorldInfos)
    if (world != current && info->WorldIsUnlock()) wallet.AddCoin(info->LogIncome / kIdleIncomeDivisor, world);
}

CarriageWorldInfo* CarriageMgr::GetCarriageWorldInfo(int world) const {
  auto found = carriageWorldInfos.find(world);
  return found == carriageWorldInfos.end() ? nullptr : found->second.get();
}

CarriageWorldInfo& CarriageMgr::GetCurCarriageWorldInfo() const {
  // The loaded world is always one of the nine, which Init builds.
  return *GetCarriageWorldInfo(WorldMgr::Instance().CurWorldIndex);
}

bool CarriageMgr::CheckCarriageIsUnlock(CarriageType type) const {
  return GetCurCarriageWorldInfo().CheckIsUnlock(type);
}
double CarriageMgr::GetAllIncome() const { return GetCurCarriageWorldInfo().LogIncome; }
int CarriageMgr::HasBedNum() const { return GetCurCarriageWorldInfo().HasUnlockBedNum(); }
int CarriageMgr::HasReceptionistNum() const { return GetCurCarriageWorldInfo().HasUnlockReceptionistNum(); }
int CarriageMgr::MaxTruckNum() const { return GetCurCarriageWorldInfo().HasUnlockCarriageNum(); }
std::vector<CarriageInfo*> CarriageMgr::GetUnlockCarriageInfo() const {
  return GetCurCarriageWorldInfo().GetUnlockCarriageInfo();
}
std::vector<CarriageInfo*> CarriageMgr::GetLockCarriageInfo() const {
  return GetCurCarriageWorldInfo().GetLockCarriageInfo();
}

std::span<const std::unique_ptr<CarriageInfo>> CarriageMgr::GetCarriageInfoData(CarriageType type, int& HasUnlockNum,
                                                                                CarriageInfo*& NextUnlockInfo) const {
  return GetCurCarriageWorldInfo().GetCarriageInfoData(type, HasUnlockNum, NextUnlockInfo);
}

// The choice is handed to the world loaded at this moment; after a world change ChooseUpgradeInfo
// asks a different object.
void CarriageMgr::SetChooseUpgrade(CarriageUpgradeInfo* line) { GetCurCarriageWorldInfo().SetChooseUpgrade(line); }
CarriageUpgradeInfo* CarriageMgr::ChooseUpgradeInfo() const { return GetCurCarriageWorldInfo().ChooseUpgradeInfo(); }

CarriageUpgradeInfo* CarriageMgr::GetCarriageUpgradeInfo(CarriageType type, CarriageUpgradeType upgradeType,
                                                         int CarriageSID, std::string_view ID) const {
  return GetCurCarriageWorldInfo().GetCarriageUpgradeInfo(type, upgradeType, CarriageSID, ID);
}

CarriageInfo* CarriageMgr::GetCarriageInfo(CarriageType type, int CarriageSID) const {
  return GetCurCarriageWorldInfo().GetCarriageInfo(type, CarriageSID);
}

void CarriageMgr::CheatAllUnlock() { GetCurCarriageWorldInfo().ChestAllUnlock(); }

// Looks only at the next carriage of the types in carriageTypes; an affordable carriage of another
// type, such as the lobby, does not count.
bool CarriageMgr::HasAnyCarriageCanUpgrade() const {
  const double coins = CurrencyMgr::Instance().GetCoin();
  for (CarriageType type : carriageTypes) {
    int unlocked = 0;
    // Starts as null for each type, so a type with nothing left to buy cannot pass on the previous
    // type's carriage.
    CarriageInfo* next = nullptr;
    (void)GetCarriageInfoData(type, unlocked, next);
    if (next && coins >= next->GetCost()) return true;
  }
  return false;
}

// Checks neither price nor order of worlds and takes no coins; that is up to the caller. The world
// is marked unlocked before WorldSwitchMgr is told.
void CarriageMgr::UnlockWorld(int world) {
  CarriageWorldInfo* info = GetCarriageWorldInfo(world);
  if (!info) {
    engine::Engine::Current().log().Error("没有找到需要解锁的世界");
    return;
  }
  info->SetWorldIsUnlock(true);
  WorldSwitchMgr::Instance().WhenWorldUnlock(world);
}

bool CarriageMgr::IsWorldUnlock(int world) const {
  const CarriageWorldInfo* info = GetCarriageWorldInfo(world);
  return info && info->WorldIsUnlock();
}

int CarriageMgr::GetWorldUnlockPrice(int world) const {
  const framework::RefWorld* row = framework::RefWorld::GetRef(world);
  return row ? row->UnlockNeedMoney : kWorldUnlockFallbackPrice;
}

bool CarriageMgr::HasAnyWorldCanUnlock(const framework::RefWorld*& row) const {
  // Cleared first so that a false result never leaves the caller with an old row. On true it may
  // still be null, so test it before use.
  row = nullptr;
  for (const auto& [world, info] : carriageWorldInfos) {
    if (info->WorldIsUnlock() || !info->IsCanUnlock()) continue;
    row = framework::RefWorld::cacheMap().Find(world);
    return true;
  }
  return false;
}

// Tests the unlock flag alone: levels and unbought carriages play no part. Stops at the first
// locked world, in ascending order, and logs it.
bool CarriageMgr::isAllWorldUnlockToMax() const {
  for (const auto& [world, info] : carriageWorldInfos) {
    if (info->WorldIsUnlock()) continue;
    engine::Engine::Current().log().Info("世界{}没有全解锁", world);
    return false;
  }
  return true;
}

void CarriageMgr::Reset() {
  for (const auto& [world, info] : carriageWorldInfos) info->Reset();
}

const framework::RefEmployee* CarriageMgr::EmployeeData(CarriageUpgradeType type) const {
  auto found = employeeDataDic.find(type);
  return found == employeeDataDic.end() ? nullptr : found->second;
}

}  // namespace game
