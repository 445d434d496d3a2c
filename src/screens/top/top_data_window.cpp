/*
 * Keeps the top bar in step with the wallet and the shop. InitCtrl finds the labels and buttons,
 * OnPreOpen gives the labels their starting targets, and from InitMsg to ClearMsg bus messages
 * drive the updates. Message payloads carry no amounts used here: each currency handler reads the
 * balance from CurrencyMgr again. Every handle may be empty, so each use is guarded and a missing
 * node only disables its own part.
 */
#include "screens/top/top_data_window.h"

#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/tools/util.h"
#include "screens/shop/shop_window.h"
#include "screens/top/small_windows.h"
#include "train/economy/currency_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

// An empty payload counts as "not the shop"; Has(0) must come first, since Get reads element 0.
bool NamesShop(const framework::Payload& objs) { return objs.Has(0) && objs.Get<std::string_view>(0) == "ShopWindow"; }

}  // namespace

void TopDataWindow::InitCtrl() {
  engine::Object& root = object();
  txtGold = Util::FindHandle<framework::AnimText>(root, "Root/BG/Coin/Text");
  txtDiamond = Util::FindHandle<framework::AnimIntText>(root, "Root/BG/Diamond/Text");
  btnAddGold = Util::FindHandle<engine::Button>(root, "Root/BG/Coin/BtnAdd");
  btnAddDiamond = Util::FindHandle<engine::Button>(root, "Root/BG/Diamond/BtnAdd");
  Img_Gold = Util::FindHandle<engine::Image>(root, "Root/BG/Coin/imgIcon");
  Img_Diamond = Util::FindHandle<engine::Image>(root, "Root/BG/Diamond/imgIcon");
  btnSetting = Util::FindHandle<engine::Button>(root, "Root/BG/Settings");
}

void TopDataWindow::OnPreOpen() {
  if (txtGold) txtGold->SetTarget(CurrencyMgr::Instance().GetCoin());
  if (txtDiamond) txtDiamond->SetTarget(CurrencyMgr::Instance().Diamond());
}

// InitMsg and ClearMsg both build their list here, so what is registered and what is removed
// cannot drift apart. A world change shares the gold handler because the coins shown belong to the
// current world.
std::array<framework::Subscription, 5> TopDataWindow::Subscriptions() {
  return {{{SendType::GoldChange, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&TopDataWindow::OnGoldChange>(*this)},
           {SendType::DiamondChange, BroadcastCallBack::Of<&TopDataWindow::OnDiamondChange>(*this)},
           {SendType::WindowOPen, BroadcastCallBack::Of<&TopDataWindow::OnWindowOpen>(*this)},
           {SendType::WindowClose, BroadcastCallBack::Of<&TopDataWindow::OnWindowClose>(*this)}}};
}

void TopDataWindow::InitMsg() {
  if (btnAddGold)
    goldClick_ = btnAddGold->onClick.Add(engine::Bind(*this, [](TopDataWindow& top) { top.OpenShop(kGoldScroll); }));
  if (btnAddDiamond)
    diamondClick_ =
        btnAddDiamond->onClick.Add(engine::Bind(*this, [](TopDataWindow& top) { top.OpenShop(kDiamondScroll); }));
  if (btnSetting) settingClick_ = btnSetting->onClick.Add(engine::Bind(*this, &TopDataWindow::OpenSetting));
  Send::RegisterMsgs(Subscriptions());
}

// Removes just the listeners whose ids InitMsg stored, leaving others on these buttons alone.
void TopDataWindow::ClearMsg() {
  if (btnAddGold) btnAddGold->onClick.Remove(goldClick_);
  if (btnAddDiamond) btnAddDiamond->onClick.Remove(diamondClick_);
  if (btnSetting) btnSetting->onClick.Remove(settingClick_);
  Send::UnregisterMsgs(Subscriptions());
}

void TopDataWindow::OnGoldChange(const framework::Payload& /*objs*/) {
  if (txtGold) txtGold->SetTarget(CurrencyMgr::Instance().GetCoin());
}

void TopDataWindow::OnDiamondChange(const framework::Payload& /*objs*/) {
  if (txtDiamond) txtDiamond->SetTarget(CurrencyMgr::Instance().Diamond());
}

// The settings button is hidden while the shop is open; OnWindowClose brings it back.
void TopDataWindow::OnWindowOpen(const framework::Payload& objs) {
  if (NamesShop(objs) && btnSetting) btnSetting->object().SetActive(false);
}

void TopDataWindow::OnWindowClose(const framework::Payload& objs) {
  if (NamesShop(objs) && btnSetting) btnSetting->object().SetActive(true);
}

// The shop must be open before it can be scrolled, so the instance is looked up after OpenWindow.
// If there is none, the scroll is skipped.
void TopDataWindow::OpenShop(float scroll) {
  framework::WindowMgr::Instance().OpenWindow<ShopWindow>();
  if (ShopWindow* shop = ShopWindow::Instance()) shop->SetYScroll(scroll);
}

void TopDataWindow::OpenSetting() { framework::WindowMgr::Instance().OpenWindow<SettingWindow>(); }

}  // namespace game
