// The diamond shop's items, one a row of the shop table, and the payment of time warps. Packs and offline
// managers are granted when chosen; profit boosts and time warps cost diamonds and are paid by the listeners of
// ShopReward (the boosts by RewardMgr, the warps here).
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"
#include "framework/tables/ref_rows.h"

namespace game {

using framework::ShopType;
using framework::UnLockType;

class NewShopItemInfo : public engine::Live {
 public:
  explicit NewShopItemInfo(const framework::RefShop& row) : refShop(&row) {}

  [[nodiscard]] int GetPirce() const { return refShop->Param; }
  [[nodiscard]] const std::string& GetDes() const { return refShop->Desc; }
  [[nodiscard]] int GetRewardCount() const { return refShop->Reward; }
  // Pays a diamond-priced item and sends ShopReward; too few diamonds shows "Not Enough Gems!" and nothing else.
  void TryUnLockItem();

  const framework::RefShop* refShop;
};

class NewShopMgr : public framework::Singleton<NewShopMgr> {
 public:
  void Init();
  void InitData();
  void InitMsg();
  void ClearMsg();
  void Clear() { ClearMsg(); }
  // The coins a warp of that many minutes pays now: the current world's income figure times the minutes.
  [[nodiscard]] static double CalTimeWarp(float Time);

  std::vector<NewShopItemInfo> itemInfoList;

 private:
  void OnShopReward(const framework::Payload& objs);
};

}  // namespace game
