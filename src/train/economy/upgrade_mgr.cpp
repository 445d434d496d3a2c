/*
 * Keeps one platform level in memory, that of the loaded world, and saves it under a key of its
 * own for each world. A world change replaces the level through Load, while upgrades, resets and
 * the cheat go through SetRewardPlusLv, which writes to whichever world is current. The cost and
 * the passenger count are worked out from the level at each call, so nothing else needs refreshing
 * when it changes.
 */
#include "train/economy/upgrade_mgr.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "framework/save/local_save.h"
#include "sdk/core/sdk_bundle.h"
#include "train/economy/currency_mgr.h"
#include "train/world/world_mgr.h"
#include "train/world/world_save_key.h"

namespace game {

using framework::LocalSave;
using framework::Send;
using framework::SendType;

namespace {
constexpr float kCostBase = 1.67f;
constexpr int kCostStep = 500;
// The passenger count's spread: -1, 0 or +1.
constexpr int kSpreadMin = -1;
// The end is exclusive, so 2 lets +1 be drawn.
constexpr int kSpreadEnd = 2;

int CurrentWorld() { return WorldMgr::Instance().CurWorldIndex; }
}  // namespace

void UpgradeMgr::Init() {
  Load(CurrentWorld());
  Send::RegisterMsg(SendType::WorldChange_Info, framework::BroadcastCallBack::Of<&UpgradeMgr::OnWorldChange>(*this));
}

void UpgradeMgr::OnWorldChange(const framework::Payload& /*objs*/) { Load(CurrentWorld()); }

void UpgradeMgr::Load(int world) {
  const int saved = LocalSave::GetInt(GetRewardPlusLv_SAVE_KEY(world), DefaultLV);
  _RewardPlusLv = std::clamp(saved, DefaultLV, MaxLv);
  if (_RewardPlusLv != saved) {
    engine::Engine::Current().log().Warning("saved platform level {} of world {} is out of range; loading {}", saved,
                                            world, _RewardPlusLv);
    LocalSave::KeepDamaged();
    // Written back, or every start would keep another copy of the save for the same value.
    LocalSave::SetInt(GetRewardPlusLv_SAVE_KEY(world), _RewardPlusLv);
  }
}

void UpgradeMgr::SetRewardPlusLv(int level) {
  _RewardPlusLv = level;
  LocalSave::SetInt(GetRewardPlusLv_SAVE_KEY(CurrentWorld()), level);
}

std::string UpgradeMgr::GetRewardPlusLv_SAVE_KEY(int world) { return PerWorldKey(RewardPlusLv_SAVE_KEY, world); }

int UpgradeMgr::GetCost() const {
  // The power loses its fraction before it is multiplied, so costs move in whole steps of 500.
  // Levels 0 and 1 both give 1 and cost 1000; level 2 gives 2.79, cut to 2, and costs 1500.
  const auto power = static_cast<int>(std::pow(kCostBase, static_cast<float>(_RewardPlusLv)));
  return power * kCostStep + kCostStep;
}

float UpgradeMgr::PreTimeCustomerNum() const {
  return static_cast<float>(PreTimeCustomerFixedNum() + framework::RandomTool::Range(kSpreadMin, kSpreadEnd));
}

std::string UpgradeMgr::GetPreTimeCustomerNum() const {
  const int count = PreTimeCustomerFixedNum();
  return fmt::format("{}~{}", count - 1, count + 1);
}

bool UpgradeMgr::HasAnyCanUpgrade() const { return NoReachMax() && CurrencyMgr::Instance().GetCoin() >= GetCost(); }

bool UpgradeMgr::TryUpgrade() {
  if (!NoReachMax()) return false;
  const int cost = GetCost();
  auto& wallet = CurrencyMgr::Instance();
  // The wallet takes coins without looking at the balance, so this test must come before
  // MinusCoin.
  if (wallet.GetCoin() < cost) return false;
  wallet.MinusCoin(cost);
  SetRewardPlusLv(_RewardPlusLv + 1);
  // Sent once the new level is held and saved, so listeners that read the manager see the same
  // level as the payload.
  Send::SendMsg(SendType::PlatformLvUp, {_RewardPlusLv, CurrentWorld()});
  sdk::SDKBundle::LevelTotalEvent();
  return true;
}

void UpgradeMgr::Reset() {
  // Sets the level in memory as well; the loop below touches only the saves, including those of
  // worlds not loaded.
  SetRewardPlusLv(DefaultLV);
  for (int world = kFirstWorld; world <= kWorldCount; ++world)
    LocalSave::SetInt(GetRewardPlusLv_SAVE_KEY(world), DefaultLV);
}

void UpgradeMgr::CheatAllUnlock() { SetRewardPlusLv(MaxLv); }

}  // namespace game
