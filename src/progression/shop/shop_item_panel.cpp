/*
 * Fills the shop panels with one view per shop row and connects each view's buy button. A panel's
 * Init hides the template and has CreateView copy it for the matching rows, choosing the view
 * class by the row's kind; the view's constructor then writes the row into the copy's widgets.
 * Packs and offline managers are granted and saved in the click handler, while boosts and warps go
 * through TryUnLockItem. SetData and ClearData bracket the time a panel is open: between them the
 * diamond-priced views listen for messages that change what they show.
 */
#include "progression/shop/shop_item_panel.h"

#include <fmt/format.h>

#include "engine/core/bind.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "framework/bus/send.h"
#include "framework/lang/lang_proxy.h"
#include "framework/save/local_save.h"
#include "framework/tools/util.h"
#include "progression/offline/offline_mgr.h"
#include "train/economy/currency_mgr.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

// The unit of a row's Reward depends on its kind: minutes for boosts and warps, hours for offline
// managers, diamonds for packs. Only the minutes are divided by this.
constexpr int kMinutesPerHour = 60;
// Feeds the boost's caption only; changing it does not change what a boost pays.
constexpr float kProfitMultiplier = 2;
// The room the caption of a free item leaves at each side of its button.
constexpr float kFreeMargin = 12;

}  // namespace

// The base view.

ShopPanelItemView::ShopPanelItemView(engine::Object& item, NewShopItemInfo& info)
    : ItemGO(item.handle()), shopItemInfo(&info) {
  btnBuy = Util::GetChildControl<engine::Button>(&item, "BG/btnBuy");
  txtCost = Util::GetChildControl<engine::Text>(&item, "BG/btnBuy/txtCount");
  // The overriding handler: the view is fully built before any click can come.
  if (btnBuy) clickId_ = btnBuy->onClick.Add(engine::Bind(*this, &ShopPanelItemView::OnBtnBuyClick));
}

void ShopPanelItemView::ShowFree() {
  Util::SetText(txtCost.get(), kFreeLabel);
  if (engine::Object* gem = ItemGO ? ItemGO->Find("BG/btnBuy/Gem") : nullptr) gem->SetActive(false);
  if (auto* caption = txtCost ? txtCost->object().Get<engine::RectTransform>() : nullptr) {
    caption->anchorMin = {0, 0};
    caption->anchorMax = {1, 1};
    caption->pivot = {0.5f, 0.5f};  // centred, whichever end the price was held at
    caption->anchoredPosition = {0, 0};
    // With the anchors stretched over the parent, sizeDelta is the difference from the parent's
    // size: -2 * 12 = -24, so on a button 200 wide the caption is 176 wide.
    caption->sizeDelta = {-2 * kFreeMargin, 0};
  }
}

// The view does not own the item object, so the button may outlive it; the handler is taken off
// with the id that Add returned.
ShopPanelItemView::~ShopPanelItemView() {
  if (btnBuy) btnBuy->onClick.Remove(clickId_);
}

engine::Text* ShopPanelItemView::FindText(std::string_view path) const {
  return Util::GetChildControl<engine::Text>(ItemGO.get(), path);
}

engine::Image* ShopPanelItemView::FindImage(std::string_view path) const {
  return Util::GetChildControl<engine::Image>(ItemGO.get(), path);
}

// Diamond pack.

GemItemView::GemItemView(engine::Object& item, NewShopItemInfo& info) : ShopPanelItemView(item, info) {
  txtTitle = FindText("BG/txtTitle");
  imgIcon = FindImage("BG/bg");
  if (engine::Text* title = txtTitle.get()) {
    // The pack's size is a number: the template's translating proxy would look it up as a key.
    if (auto* proxy = title->object().Get<framework::LangProxy>()) proxy->Destroy();
    title->text = std::to_string(Row().Reward);
  }
  Util::SetSprite(imgIcon.get(), fmt::format("diamond_{0}", Row().ItemId), kAtlas);
  ShowFree();
}

void GemItemView::OnBtnBuyClick() {
  // The grant comes before the save, so that the saved state includes the new diamonds.
  CurrencyMgr::Instance().AddDiamond(Row().Reward);
  framework::LocalSave::SaveAll();
}

// Offline manager.

OfflienManagerItemView::OfflienManagerItemView(engine::Object& item, NewShopItemInfo& info)
    : ShopPanelItemView(item, info) {
  shopType = ShopType::Offline;
  txtTitle = FindText("BG/txtTitle");
  txtTime = FindText("BG/des/Time/txtCount");
  imgIcon = FindImage("BG/bg");
  if (auto* hiring = ItemGO ? ItemGO->Find("BG/Hiring") : nullptr) Hiring = hiring->handle();
  const int hours = Row().Reward;
  // Below 2 takes the first name and above 2 the last, so the index stays inside the array
  // whatever the table holds: 1 gives 0, 2 gives 1, 5 gives 2.
  Util::SetText(txtTitle.get(), kManagerNames[hours < 2 ? 0 : hours == 2 ? 1 : 2]);
  const framework::Value args[] = {hours};
  Util::SetTextFormat(txtTime.get(), "{0} h", args);
  Util::SetSprite(imgIcon.get(), fmt::format("shopManager_{0}", Row().ItemId), kAtlas);
  ShowFree();
  Refresh();
  // Registered for the view's whole life rather than from SetData to ClearData, so the hired mark
  // also follows a manager added while the panel is closed. The destructor undoes it.
  Send::RegisterMsg(SendType::OfflineManagerAdded,
                    BroadcastCallBack::Of<&OfflienManagerItemView::OnManagerAdded>(*this));
}

OfflienManagerItemView::~OfflienManagerItemView() {
  Send::UnregisterMsg(SendType::OfflineManagerAdded,
                      BroadcastCallBack::Of<&OfflienManagerItemView::OnManagerAdded>(*this));
}

// The hired mark and the buy button exclude each other, so an owned manager offers no button to
// choose it again.
void OfflienManagerItemView::Refresh() {
  const bool owned = OfflineMgr::Instance().HasAcive(Row().Desc);
  Util::SetExActive(Hiring.get(), owned);
  if (btnBuy) Util::SetExActive(&btnBuy->object(), !owned);
}

void OfflienManagerItemView::SetData() { Refresh(); }

void OfflienManagerItemView::OnManagerAdded(const framework::Payload& /*objs*/) { Refresh(); }

void OfflienManagerItemView::OnBtnBuyClick() {
  // Desc is the manager's key here and in Refresh, so both must use the same field. The view is
  // not refreshed here; it changes when OfflineManagerAdded arrives.
  OfflineMgr::Instance().AdNewManager(Row().Desc);
  framework::LocalSave::SaveAll();
}

// Diamond-priced item.

DiamondPricedItemView::DiamondPricedItemView(engine::Object& item, NewShopItemInfo& info)
    : ShopPanelItemView(item, info), tone_(btnBuy ? &btnBuy->object() : nullptr, txtCost.get()) {}

// Covers a view destroyed while its panel is still open. After a normal close this unregisters a
// second time.
DiamondPricedItemView::~DiamondPricedItemView() { DiamondPricedItemView::ClearData(); }

void DiamondPricedItemView::SetData() {
  // Shown once at opening, since the message reports only later changes and the balance may have
  // moved while the panel was closed.
  ShowTone();
  Send::RegisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&DiamondPricedItemView::OnDiamondChange>(*this));
}

void DiamondPricedItemView::ClearData() {
  Send::UnregisterMsg(SendType::DiamondChange, BroadcastCallBack::Of<&DiamondPricedItemView::OnDiamondChange>(*this));
}

void DiamondPricedItemView::OnDiamondChange(const framework::Payload& /*objs*/) { ShowTone(); }

// A balance equal to the price is enough: at a price of 50, 50 diamonds pay and 49 do not.
void DiamondPricedItemView::ShowTone() { tone_.Show(CurrencyMgr::Instance().Diamond() >= Row().Param); }

// Profit boost.

ProfitItemView::ProfitItemView(engine::Object& item, NewShopItemInfo& info) : DiamondPricedItemView(item, info) {
  txtTitle = FindText("BG/txtTitle");
  txtMul = FindText("BG/des/Income/txtCount");
  // Each boost its own picture, so that the three read as three offers.
  imgIcon = FindImage("BG/bg");
  Util::SetSprite(imgIcon.get(), fmt::format("shopProfit_{0}", Row().ItemId), kAtlas);
  const int minutes = Row().Reward;
  const int hours = minutes / kMinutesPerHour;
  // Whole hours decide the wording: 120 minutes give 2 and read "2 h", while 30 give 0 and read
  // "30 minutes".
  if (hours > 0) {
    const framework::Value args[] = {hours};
    Util::SetTextFormat(txtTitle.get(), "{0} h", args);
  } else {
    const framework::Value args[] = {minutes};
    Util::SetTextFormat(txtTitle.get(), "{0} minutes", args);
  }
  Util::SetText(txtCost.get(), static_cast<double>(Row().Param));
  if (txtMul) txtMul->text = fmt::format("x{}", kProfitMultiplier);
}

// The button's tone does not block the click; TryUnLockItem checks the balance itself.
void ProfitItemView::OnBtnBuyClick() { shopItemInfo->TryUnLockItem(); }

// Time warp.

TimeWarpItemView::TimeWarpItemView(engine::Object& item, NewShopItemInfo& info) : DiamondPricedItemView(item, info) {
  txtTitle = FindText("BG/txtTitle");
  txtGold = FindText("BG/Des/txtGold");
  imgIcon = FindImage("BG/bg");
  const framework::Value args[] = {Row().Reward / kMinutesPerHour};
  Util::SetTextFormat(txtTitle.get(), "{0} h", args);
  Util::SetText(txtCost.get(), static_cast<double>(Row().Param));
  // The limit itself belongs to the bag: 240 minutes show "money", 250 show "money-bag".
  Util::SetSprite(imgIcon.get(), Row().Reward < kMoneyBagFromMinutes ? "money" : "money-bag", kAtlas);
  Refresh();
}

// The amount depends on the current income, so it is worked out again at each opening and after
// each carriage upgrade, not just in the constructor.
void TimeWarpItemView::Refresh() {
  Util::SetText(txtGold.get(), NewShopMgr::CalTimeWarp(static_cast<float>(Row().Reward)));
}

void TimeWarpItemView::SetData() {
  DiamondPricedItemView::SetData();
  Refresh();
  Send::RegisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&TimeWarpItemView::OnCarriageUpgrade>(*this));
}

void TimeWarpItemView::ClearData() {
  DiamondPricedItemView::ClearData();
  Send::UnregisterMsg(SendType::CarriageUpgrade, BroadcastCallBack::Of<&TimeWarpItemView::OnCarriageUpgrade>(*this));
}

// The base destructor can only reach its own ClearData, so the CarriageUpgrade registration has to
// be dropped here.
TimeWarpItemView::~TimeWarpItemView() { ClearData(); }

void TimeWarpItemView::OnCarriageUpgrade(const framework::Payload& /*objs*/) { Refresh(); }

void TimeWarpItemView::OnBtnBuyClick() { shopItemInfo->TryUnLockItem(); }

// The panel.

void ShopItemPanel::Init() {
  engine::Object* found = object().Find(kTemplatePath);
  // Without the template the panel stays empty, and SetData and ClearData then have nothing to
  // walk.
  if (!found) return;
  itemTemplate = found->handle();
  found->SetActive(false);
  // The views keep handles to these elements, and Row() follows them unchecked, so the list must
  // be filled before Init and stay in place while the views live. Init appends, so it should run
  // once per panel.
  for (auto& info : NewShopMgr::Instance().itemInfoList)
    if (info.refShop->ShopType == shopType)
      if (auto view = CreateView(info)) itemViewList.push_back(std::move(view));
}

std::unique_ptr<ShopPanelItemView> ShopItemPanel::CreateView(NewShopItemInfo& shopItemInfo) {
  // Needs the itemTemplate that Init stores; the copy becomes its sibling, under the same parent.
  engine::Object& copy = engine::Engine::Current().scene().Instantiate(*itemTemplate, itemTemplate->parent());
  std::unique_ptr<ShopPanelItemView> view;
  switch (shopItemInfo.refShop->ShopType) {
    case ShopType::Gem:
      view = std::make_unique<GemItemView>(copy, shopItemInfo);
      break;
    case ShopType::Offline:
      view = std::make_unique<OfflienManagerItemView>(copy, shopItemInfo);
      break;
    case ShopType::Profit:
      view = std::make_unique<ProfitItemView>(copy, shopItemInfo);
      break;
    case ShopType::TimeWarp:
      view = std::make_unique<TimeWarpItemView>(copy, shopItemInfo);
      break;
  }
  // A kind without a case above gets no view; its copy is removed so that no blank item is left,
  // and Init skips the null.
  if (!view) {
    copy.Destroy();
    return nullptr;
  }
  // Shown only after the constructor has filled it, so the template's own texts do not appear.
  copy.SetActive(true);
  return view;
}

void ShopItemPanel::SetData() {
  for (const auto& view : itemViewList) view->SetData();
}

// Stops the listening but keeps the views, so the next SetData can use them again.
void ShopItemPanel::ClearData() {
  for (const auto& view : itemViewList) view->ClearData();
}

}  // namespace game
