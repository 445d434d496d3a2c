/*
 * Shows the offline earnings and pays them out by one of three ways, which all end in GetReward
 * with a factor of 1, 2 or 3. OnPreOpen clears rewardTaken, and SetData then stores the reward and
 * the time away, which the payout and a newly added manager use later. Messages about diamonds and
 * managers keep the button and the offer current while the window is open.
 */
#include "screens/offline/offline_window.h"

#include "engine/core/bind.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "progression/offline/offline_mgr.h"
#include "screens/shop/shop_window.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/economy/currency_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

}  // namespace

void OfflineWindow::InitCtrl() {
  engine::Object& root = object();
  Close = Util::FindHandle<engine::Button>(root, "Root/BG/TitleBg/btnClose");
  btnAD = Util::FindHandle<engine::Button>(root, "Root/BG/btnAD");
  btnDiamond = Util::FindHandle<engine::Button>(root, "Root/BG/btnDiamond");
  NoDiamond = Util::FindHandle(root, "Root/BG/btnDiamond/btnCollectUnactive");
  txtDiamondCOst = Util::FindHandle<engine::Text>(root, "Root/BG/btnDiamond/txtCount");
  txtReward = Util::FindHandle<engine::Text>(root, "Root/BG/missionsBg/txtCount");
  SHowOffilineTime = Util::FindHandle<engine::Text>(root, "Root/BG/Offline manager/title (1)");
  SHowOffilineTime_Hiden = Util::FindHandle<engine::Text>(root, "Root/BG/Offline hide/title (1)");
  HireBtn = Util::FindHandle<engine::Button>(root, "Root/BG/Offline manager/missionsBg/btnAD");
  ADPush = Util::FindHandle(root, "Root/BG/Offline manager");
  // Built as soon as the button and its text are found and before the first Show, because
  // PriceTone takes the colours it sees now as the unlocked ones.
  diamondTone_ = PriceTone(btnDiamond ? &btnDiamond->object() : nullptr, txtDiamondCOst.get());
  if (Close) Close->onClick.Add(engine::Bind(*this, &OfflineWindow::CloseWin));
  if (btnAD) btnAD->onClick.Add(engine::Bind(*this, &OfflineWindow::UseAD));
  if (btnDiamond) btnDiamond->onClick.Add(engine::Bind(*this, &OfflineWindow::UseDiamond));
  if (HireBtn) HireBtn->onClick.Add(engine::Bind(*this, &OfflineWindow::OpenSHow));
}

void OfflineWindow::OnPreOpen() { rewardTaken = false; }

std::array<framework::Subscription, 2> OfflineWindow::Subscriptions() {
  return {{{SendType::OfflineManagerAdded, BroadcastCallBack::Of<&OfflineWindow::OnOfflineManagerAdded>(*this)},
           {SendType::DiamondChange, BroadcastCallBack::Of<&OfflineWindow::OnDiamondChange>(*this)}}};
}

void OfflineWindow::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void OfflineWindow::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

void OfflineWindow::SetData(double reward, double AllTime) {
  logAllTime = AllTime;
  LogReward = reward;
  Util::SetText(txtReward.get(), reward);
  Util::SetText(txtDiamondCOst.get(), static_cast<double>(DiamondCost));
  RefreshDiamond();
  // The arguments hold only a view of this string, so it has to live until both texts are set.
  const std::string time = framework::ToolMgr::GetTimeDesc2(static_cast<float>(AllTime), true);
  const framework::Value args[] = {std::string_view(time)};
  Util::SetTextFormat(SHowOffilineTime.get(), OfflineTimeDesc, args);
  Util::SetTextFormat(SHowOffilineTime_Hiden.get(), OfflineTimeDesc, args);
  RefreshADPush();
}

void OfflineWindow::RefreshDiamond() {
  // 30 diamonds are enough and 29 are not; UseDiamond draws the same line.
  const bool affordable = CurrencyMgr::Instance().Diamond() >= DiamondCost;
  Util::SetExActive(NoDiamond.get(), !affordable);
  diamondTone_.Show(affordable);
}

void OfflineWindow::OnDiamondChange(const framework::Payload& /*objs*/) { RefreshDiamond(); }

void OfflineWindow::RefreshADPush() { Util::SetExActive(ADPush.get(), !OfflineMgr::Instance().isAllUnlock()); }

void OfflineWindow::UseAD() {
  if (rewardTaken) return;
  // The ad reports back later, when the window may be gone, so the callback holds a handle and
  // tests it. GetReward checks rewardTaken once more, in case the reward was taken in the
  // meantime.
  MyAdMgr::Instance().ShowRewardAD(ADType::OfflineReward, [window = engine::Handle<OfflineWindow>(this)] {
    if (window) window->GetReward(2);
  });
}

void OfflineWindow::UseDiamond() {
  // Both checks come before the diamonds are taken, because GetReward would return without paying
  // and without giving them back.
  if (rewardTaken || CurrencyMgr::Instance().Diamond() < DiamondCost) return;
  CurrencyMgr::Instance().MinusDiamond(DiamondCost);
  GetReward(3);
}

void OfflineWindow::OpenSHow() { framework::WindowMgr::Instance().OpenWindow<ShopWindow>(); }

void OfflineWindow::GetReward(int mul) {
  // Taps during the close animation land on a window that is already paid.
  if (rewardTaken) return;
  // Set before closing and paying, so a further call stops at the check above. A reward of 1000
  // pays 3000 with a factor of 3.
  rewardTaken = true;
  CloseWindow();
  CurrencyMgr::Instance().AddCoin_Abs(LogReward * mul);
}

// Passes on the time stored by SetData, so the same absence counts and not a newly measured one.
// The offer is then checked again, as this may have been the last manager.
void OfflineWindow::OnOfflineManagerAdded(const framework::Payload& /*objs*/) {
  OfflineMgr::Instance().GetOfflineReward(static_cast<float>(logAllTime));
  RefreshADPush();
}

}  // namespace game
