/*
 * Sells shop items for diamonds and pays time-warp items out in coins. A purchase deducts the
 * price and then sends ShopReward with the item; each listener picks out its own ShopType, so
 * RewardMgr handles Profit items from the same message.
 */
#include "progression/shop/new_shop_mgr.h"

#include "framework/bus/send.h"
#include "screens/top/small_windows.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

void NewShopItemInfo::TryUnLockItem() {
  if (refShop->UnLockType != UnLockType::Diamond) return;
  auto& wallet = CurrencyMgr::Instance();
  // A balance equal to the price is enough: 50 diamonds buy an item with Param 50.
  if (wallet.Diamond() < refShop->Param) {
    if (BVMsgTipWindow* tip = BVMsgTipWindow::Instance()) tip->ShowTip("Not Enough Gems!");
    return;
  }
  wallet.MinusDiamond(refShop->Param);
  Send::SendMsg(SendType::ShopReward, {this});
}

void NewShopMgr::Init() {
  InitData();
  InitMsg();
}

void NewShopMgr::InitData() {
  // Cleared first so that a second Init does not list the rows twice.
  itemInfoList.clear();
  for (const auto& [id, row] : framework::RefShop::cacheMap()) itemInfoList.emplace_back(row);
}

void NewShopMgr::InitMsg() {
  Send::RegisterMsg(SendType::ShopReward, BroadcastCallBack::Of<&NewShopMgr::OnShopReward>(*this));
}

void NewShopMgr::ClearMsg() {
  Send::UnregisterMsg(SendType::ShopReward, BroadcastCallBack::Of<&NewShopMgr::OnShopReward>(*this));
}

void NewShopMgr::OnShopReward(const framework::Payload& objs) {
  const NewShopItemInfo* item = objs.Get<NewShopItemInfo*>(0);
  if (!item || item->refShop->ShopType != ShopType::TimeWarp) return;
  CurrencyMgr::Instance().AddCoin_Abs(CalTimeWarp(static_cast<float>(item->refShop->Reward)));
}

// An income figure of 200 and a Reward of 30 give 6000 coins.
double NewShopMgr::CalTimeWarp(float Time) { return CarriageMgr::Instance().GetAllIncome() * Time; }

}  // namespace game
