/*
 * Runs rewarded offers from the button that shows them to the timer of the boost they give.
 * BottomAdItemVeiw appears on ShowRewardBtn, counts down and opens ADRewardWindow when tapped; the
 * window shows one face per reward type, plays the ad and announces the grant over the bus.
 * LeftItemView then shows the time RewardMgr holds for its type. The parts share no state
 * directly: bus messages carry the RewardItemType, and each view ignores types other than its own.
 */
#include "progression/rewards/ad_reward_window.h"

#include <fmt/format.h>

#include "agents/staff/waiter_mgr.h"
#include "engine/core/bind.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/ui_root.h"
#include "progression/rewards/show_fly_effect_mgr.h"
#include "screens/top/top_data_window.h"
#include "sdk/glue/my_ad_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

template <class T>
engine::Handle<T> Part(engine::Object& root, std::string_view path) {
  return Util::GetChildControl<T>(&root, path);
}

// A path the layout lacks gives an empty handle, so users of these parts test them before use.
engine::Handle<engine::Object> PartObject(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? found->handle() : engine::Handle<engine::Object>{};
}

// Buttons are bound once, when the window is made: a closed window is hidden and gets no taps.
void Bind(engine::Handle<engine::Button>& button, std::function<void()> click) {
  if (button) button->onClick.Add(std::move(click));
}

}  // namespace

// The window.

void ADRewardWindow::InitCtrl() {
  engine::Object& root = object();
  moneyGO = PartObject(root, "Root/Money");
  speedGO = PartObject(root, "Root/Speed");
  incomeGO = PartObject(root, "Root/Income");
  richManGo = PartObject(root, "Root/RichMan");
  ShowUnlockWaiter = PartObject(root, "Root/Waiter");
  btnCollect = Part<engine::Button>(root, "Root/Money/btnCollect");
  btnSpeed = Part<engine::Button>(root, "Root/Speed/btnSpeed");
  btnIncome = Part<engine::Button>(root, "Root/Income/btnIncome");
  btnAcceptRichMan = Part<engine::Button>(root, "Root/RichMan/btnCollect");
  btnUnlockWaiterAD = Part<engine::Button>(root, "Root/Waiter/btnADS");
  btnUnlockWaiterDiamond = Part<engine::Button>(root, "Root/Waiter/btnD");
  btnClose = Part<engine::Button>(root, "Root/TitleBg/btnClose");
  txtGold = Part<engine::Text>(root, "Root/Money/BG/Image_Cash/txtCount");
  txtUnlockWaiterDiamond = Part<engine::Text>(root, "Root/Waiter/btnD/txtCount");
  txtUnlockWaiterDiamond_Block = Part<engine::Text>(root, "Root/Waiter/btnD_Block/txtCount");
  txtWaiterNumTip = Part<engine::Text>(root, "Root/Waiter/Describe_Money");
  txtWaiterNumHas = Part<engine::Text>(root, "Root/Waiter/BG/Describe_Money");
  BLock_btnUnlockWaiterDiamond = PartObject(root, "Root/Waiter/btnD_Block");
  Bind(btnCollect, engine::Bind(*this, &ADRewardWindow::OnCollectClick));
  Bind(btnSpeed, engine::Bind(*this, &ADRewardWindow::OnSpeedClick));
  Bind(btnIncome, engine::Bind(*this, &ADRewardWindow::OnIncomeClick));
  Bind(btnAcceptRichMan, engine::Bind(*this, &ADRewardWindow::OnAcceptRichManClick));
  Bind(btnUnlockWaiterAD, engine::Bind(*this, &ADRewardWindow::OnUnlockWaiterADClick));
  Bind(btnUnlockWaiterDiamond, engine::Bind(*this, &ADRewardWindow::OnUnlockWaiterDiamondClick));
  Bind(btnClose, engine::Bind(*this, &ADRewardWindow::OnCloseClick));
}

void ADRewardWindow::OnPreOpen() { framework::SoundMgr::Instance().PlaySound(framework::SoundType::click, 1); }

void ADRewardWindow::InitMsg() {
  Send::RegisterMsg(SendType::RichManLeave, BroadcastCallBack::Of<&ADRewardWindow::OnRichManLeave>(*this));
}

void ADRewardWindow::ClearMsg() {
  Send::UnregisterMsg(SendType::RichManLeave, BroadcastCallBack::Of<&ADRewardWindow::OnRichManLeave>(*this));
}

// Must follow each opening, because the window keeps the values of the previous offer until they
// are replaced here. The type is stored before ShowFace, which reads it, and a null successAction
// clears the one left from an earlier offer.
void ADRewardWindow::SetData(RewardItemType _rewardItemType, double _gold, std::function<void()> successAction) {
  gold = _gold;
  rewardItemType = _rewardItemType;
  SucceesAction = std::move(successAction);
  Util::SetText(txtGold.get(), gold);
  ShowFace();
  if (rewardItemType == RewardItemType::ShowUnlockWaiter) RefreshWaiterFace();
}

void ADRewardWindow::ShowFace() {
  const struct {
    engine::Handle<engine::Object>& face;
    RewardItemType type;
  } faces[] = {{moneyGO, RewardItemType::MoneyUp},
               {speedGO, RewardItemType::SpeedUp},
               {incomeGO, RewardItemType::IncomeUp},
               {richManGo, RewardItemType::RichMan},
               {ShowUnlockWaiter, RewardItemType::ShowUnlockWaiter}};
  // Every face is set, not just the wanted one, so the face of the previous offer goes dark. A
  // type outside this list leaves all five hidden.
  for (const auto& [face, type] : faces) Util::SetExActive(face.get(), type == rewardItemType);
}

void ADRewardWindow::RefreshWaiterFace() {
  auto& waiters = WaiterMgr::Instance();
  // Read once, so both labels and the comparison below use the same price.
  const double price = waiters.GetCurUnlockDiamond();
  const std::string priceText = fmt::format("{:.0f}", price);
  if (txtUnlockWaiterDiamond) txtUnlockWaiterDiamond->text = priceText;
  if (txtUnlockWaiterDiamond_Block) txtUnlockWaiterDiamond_Block->text = priceText;
  const framework::Value hired[] = {waiters.HasUnlockNum()};
  Util::SetTextFormat(txtWaiterNumTip.get(), "All {0} waiters are working, please wait!", hired);
  Util::SetTextFormat(txtWaiterNumHas.get(), "Waiter quantity : {0}", hired);
  // The block shows only when gems are short: at a price of 50, a balance of 49 shows it and 50
  // hides it. This is worked out when the offer is set, not while the window stays open, so the
  // click handler compares again.
  Util::SetExActive(BLock_btnUnlockWaiterDiamond.get(), CurrencyMgr::Instance().Diamond() < price);
}

// Takes the offer button of this type off the screen first, then asks for the boost time. Hiding
// it this way ends the offer without the ResetRewardLimitTime message that a timed-out offer
// sends.
void ADRewardWindow::GrantBoost(RewardItemType type) {
  Send::SendMsg(SendType::HideRewardBtn, {type});
  Send::SendMsg(SendType::AddRewardTime, {type});
}

void ADRewardWindow::OnCollectClick() {
  // The ad's callback runs later and may outlive the window. A handle can be tested for that,
  // where a captured this would dangle.
  engine::Handle<ADRewardWindow> self = *this;
  MyAdMgr::Instance().ShowRewardAD(ADType::MoneyCollect, [self] {
    // The amount to pay is stored in the window, so the handle is tested before anything is
    // granted.
    if (!self) return;
    GrantBoost(RewardItemType::MoneyUp);
    CurrencyMgr::Instance().AddCoin_Abs(self->gold);
    auto& root = framework::UIRootTwoD::Instance();
    TopDataWindow* top = TopDataWindow::Instance();
    // The coins are already added at this point; a missing canvas, top window or icon costs only
    // the flying money. Both ends of the flight are converted to the tip canvas, the parent the
    // effect is given.
    if (root.tipCanvas && top && top->Img_Gold && self->moneyGO) {
      engine::Transform& tips = root.tipCanvas->transform();
      ShowFlyEffectMgr::Instance().ShowFlyEffect(tips, ShowFlyEffectMgr::UIPosition(*self->moneyGO, tips),
                                                 ShowFlyEffectMgr::UIPosition(top->Img_Gold->object(), tips),
                                                 kMoneyFlyCount, "money", nullptr, kMoneyFlyStartSize,
                                                 kMoneyFlyEndSize);
    }
    // Closed last, because the flight takes its start from the money face of this window.
    self->CloseWindow();
  });
}

void ADRewardWindow::OnSpeedClick() {
  engine::Handle<ADRewardWindow> self = *this;
  MyAdMgr::Instance().ShowRewardAD(ADType::SpeedDouble, [self] {
    // The boost needs nothing from the window, so it is granted even if the window has gone; only
    // the closing depends on the handle.
    GrantBoost(RewardItemType::SpeedUp);
    if (self) self->CloseWindow();
  });
}

void ADRewardWindow::OnIncomeClick() {
  engine::Handle<ADRewardWindow> self = *this;
  MyAdMgr::Instance().ShowRewardAD(ADType::IncomeDouble, [self] {
    GrantBoost(RewardItemType::IncomeUp);
    if (self) self->CloseWindow();
  });
}

void ADRewardWindow::OnAcceptRichManClick() {
  engine::Handle<ADRewardWindow> self = *this;
  MyAdMgr::Instance().ShowRewardAD(ADType::RichMan, [self] {
    // Sends only the time message, without the HideRewardBtn that GrantBoost sends for the other
    // boosts.
    Send::SendMsg(SendType::AddRewardTime, {RewardItemType::RichMan});
    if (self) self->CloseWindow();
  });
}

void ADRewardWindow::OnUnlockWaiterADClick() {
  engine::Handle<ADRewardWindow> self = *this;
  MyAdMgr::Instance().ShowRewardAD(ADType::IncomeDouble, [self] {
    // The upgrade comes before the handle test because it does not depend on the window. The
    // success action does: it is stored there and is dropped with it.
    if (CarriageUpgradeInfo* waiter = WaiterMgr::Instance().GetWaiterInfo()) waiter->ForceUpgrade();
    if (!self) return;
    if (self->SucceesAction) self->SucceesAction();
    self->CloseWindow();
  });
}

void ADRewardWindow::OnUnlockWaiterDiamondClick() {
  CarriageUpgradeInfo* waiter = WaiterMgr::Instance().GetWaiterInfo();
  // The blocked variant stands in while the gems fall short; a tap that still gets here grants nothing.
  if (!waiter || CurrencyMgr::Instance().Diamond() < WaiterMgr::Instance().GetCurUnlockDiamond()) return;
  waiter->TryUpgrade();
  if (SucceesAction) SucceesAction();
  CloseWindow();
}

void ADRewardWindow::OnCloseClick() {
  // Declining also withdraws the offer button of this type, so the same offer cannot be opened
  // again from it.
  Send::SendMsg(SendType::HideRewardBtn, {rewardItemType});
  CloseWindow();
}

void ADRewardWindow::OnRichManLeave(const framework::Payload& /*objs*/) {
  // The window is shared by all offers, so the rich man's leaving must not close it while it shows
  // another face.
  if (rewardItemType == RewardItemType::RichMan) CloseWindow();
}

// The offer button.

void BottomAdItemVeiw::Init() {
  btnClick = object().Get<engine::Button>();
  imgProgress = Util::GetChildControl<engine::Image>(&object(), kProgressPath);
  if (btnClick) btnClick->onClick.Add(engine::Bind(*this, &BottomAdItemVeiw::OnClick));
}

// Pairs with ClearData. The button starts hidden and waits for ShowRewardBtn; since listening does
// not depend on being visible, a hidden button can still be called up.
void BottomAdItemVeiw::SetData() {
  Show(false);
  curTime = 0;
  if (imgProgress) imgProgress->fillAmount = 0;
  Send::RegisterMsg(SendType::ShowRewardBtn, BroadcastCallBack::Of<&BottomAdItemVeiw::OnShowRewardBtn>(*this));
  Send::RegisterMsg(SendType::HideRewardBtn, BroadcastCallBack::Of<&BottomAdItemVeiw::OnHideRewardBtn>(*this));
}

void BottomAdItemVeiw::ClearData() {
  Send::UnregisterMsg(SendType::ShowRewardBtn, BroadcastCallBack::Of<&BottomAdItemVeiw::OnShowRewardBtn>(*this));
  Send::UnregisterMsg(SendType::HideRewardBtn, BroadcastCallBack::Of<&BottomAdItemVeiw::OnHideRewardBtn>(*this));
  // A closed main window shows no offer: the offer is lost and the rotation starts its countdown again.
  Show(false);
}

void BottomAdItemVeiw::OnDestroy() {
  // Only a button still showing its offer has one to give back. Show is not used here, since it
  // would reach for RewardMgr through Instance and switch an object that is being destroyed.
  if (!isShow || !engine::Engine::Exists()) return;
  // Found, never made: the game may be ending.
  if (auto* rewards = engine::Engine::Current().services().Find<RewardMgr>()) rewards->OfferShown(false);
  isShow = false;
}

void BottomAdItemVeiw::Show(bool shown) {
  // Reports changes only. Hiding a hidden button or showing a shown one tells RewardMgr nothing,
  // so its true and false reports stay paired. The comparison must come before isShow is
  // overwritten.
  if (shown != isShow) RewardMgr::Instance().OfferShown(shown);
  isShow = shown;
  object().SetActive(shown);
}

void BottomAdItemVeiw::OnShowRewardBtn(const framework::Payload& objs) {
  if (objs.Get<RewardItemType>(0) != rewardItemType) return;
  // A repeated ShowRewardBtn restarts the countdown of an offer already on screen, without
  // reporting it a second time.
  curTime = 0;
  if (imgProgress) imgProgress->fillAmount = 0;
  Show(true);
}

void BottomAdItemVeiw::OnHideRewardBtn(const framework::Payload& objs) {
  if (objs.Get<RewardItemType>(0) != rewardItemType) return;
  curTime = 0;
  Show(false);
}

void BottomAdItemVeiw::OnUpdate(float deltaTime) {
  if (!isShow) return;
  curTime += deltaTime;
  // The bar shows the share of time left: with a cutDownTime of 20 and 5 seconds gone it stands at
  // 15 / 20 = 0.75.
  if (imgProgress) imgProgress->fillAmount = (cutDownTime - curTime) / cutDownTime;
  if (curTime < cutDownTime) return;
  curTime = 0;
  Show(false);
  // Sent only when the offer runs out untaken; a hide by message does not come through here.
  Send::SendMsg(SendType::ResetRewardLimitTime, {rewardItemType});
}

void BottomAdItemVeiw::OnClick() {
  // The amount is fixed at the tap, so the figure on the label is the one later paid. Other types
  // carry no gold and pass 0.
  const double offered = rewardItemType == RewardItemType::MoneyUp ? RewardMgr::Instance().GetFlyRewardGold() : 0;
  framework::WindowMgr::Instance().OpenWindow<ADRewardWindow>();
  if (ADRewardWindow* window = ADRewardWindow::Instance()) window->SetData(rewardItemType, offered, nullptr);
}

// The boost timer.

void LeftItemView::Init() {
  txtTime = Util::GetChildControl<engine::Text>(&object(), "Text");
  if (engine::Object* pop = object().Find("timeBg")) imgObj = pop->handle();
}

void LeftItemView::SetData() {
  Send::RegisterMsg(SendType::RewardTimeChange, BroadcastCallBack::Of<&LeftItemView::OnRewardTimeChange>(*this));
  Refresh();
}

void LeftItemView::ClearData() {
  Send::UnregisterMsg(SendType::RewardTimeChange, BroadcastCallBack::Of<&LeftItemView::OnRewardTimeChange>(*this));
}

void LeftItemView::OnRewardTimeChange(const framework::Payload& objs) {
  if (objs.Get<RewardItemType>(0) == rewardItemType) Refresh();
}

void LeftItemView::Refresh() {
  // RewardMgr owns the remaining time; the view keeps no clock of its own and reads it afresh on
  // each change message and once in SetData.
  const float seconds = RewardMgr::Instance().GetReawrdTime(rewardItemType);
  if (seconds <= 0) {
    object().SetActive(false);
    return;
  }
  // Read before the object is switched on, or it would always be false. The pop then plays when a
  // boost appears, not on every tick of its time.
  const bool wasHidden = !object().activeSelf();
  object().SetActive(true);
  if (wasHidden && imgObj) {
    auto& pop = Util::AddMissingComponent<framework::ScaleAnim>(*imgObj);
    pop.ScaleExpend = kPopExpend;
    pop.AnimTime = kPopSeconds;
    pop.CallAnim();
  }
  if (txtTime) txtTime->text = TimeText(seconds);
}

// Shows the two largest units and drops the fraction: 3725 s gives "1h2m", 125 s gives "2m5s" and
// 59.9 s gives "59s". From one hour up the seconds are left out.
std::string LeftItemView::TimeText(float seconds) {
  constexpr int kSecondsPerHour = 3600;
  constexpr int kSecondsPerMinute = 60;
  const auto whole = static_cast<int>(seconds);
  const int hours = whole / kSecondsPerHour;
  const int minutes = whole % kSecondsPerHour / kSecondsPerMinute;
  const int secs = whole % kSecondsPerMinute;
  if (hours > 0) return fmt::format("{}h{}m", hours, minutes);
  if (minutes > 0) return fmt::format("{}m{}s", minutes, secs);
  return fmt::format("{}s", secs);
}

}  // namespace game
