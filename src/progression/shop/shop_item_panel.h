// The shop window's panels and item views. A panel lists one item view per shop row of its kind, made from its
// hidden template child "plane/item"; the views show the row, react to the player's choice and keep their texts
// current while the window is open.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "progression/shop/new_shop_mgr.h"
#include "screens/price_tone.h"

namespace game {

class ShopPanelItemView : public engine::Live {
 public:
  static constexpr std::string_view kAtlas = "UI";
  static constexpr std::string_view kFreeLabel = "Free";

  ShopPanelItemView(engine::Object& item, NewShopItemInfo& info);
  ~ShopPanelItemView() override;
  ShopPanelItemView(const ShopPanelItemView&) = delete;
  ShopPanelItemView& operator=(const ShopPanelItemView&) = delete;

  virtual void SetData() {}
  virtual void ClearData() {}
  virtual void OnBtnBuyClick() {}

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<engine::Button> btnBuy;
  engine::Handle<engine::Text> txtCost;
  ShopType shopType = ShopType::Offline;
  engine::Handle<NewShopItemInfo> shopItemInfo;

 protected:
  [[nodiscard]] engine::Text* FindText(std::string_view path) const;
  [[nodiscard]] engine::Image* FindImage(std::string_view path) const;
  [[nodiscard]] const framework::RefShop& Row() const { return *shopItemInfo->refShop; }
  // Granted when chosen: the button says so across its whole face, with no diamond beside it.
  void ShowFree();

 private:
  engine::Listeners<>::Id clickId_ = 0;
};

// A diamond pack: adds its diamonds when chosen, as often as the player likes.
class GemItemView : public ShopPanelItemView {
 public:
  GemItemView(engine::Object& item, NewShopItemInfo& info);
  void OnBtnBuyClick() override;

  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Image> imgIcon;
};

// An offline manager: granted when chosen, owned for good.
class OfflienManagerItemView : public ShopPanelItemView {
 public:
  // The managers' names by the hours they add: one, two, three or more.
  static constexpr std::array<std::string_view, 3> kManagerNames{"Manager Mia", "Manager Leo", "Manager Ava"};

  OfflienManagerItemView(engine::Object& item, NewShopItemInfo& info);
  ~OfflienManagerItemView() override;
  void SetData() override;
  void OnBtnBuyClick() override;
  void Refresh();

  engine::Handle<engine::Text> txtTitle, txtTime;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::Object> Hiring;

 private:
  void OnManagerAdded(const framework::Payload& objs);
};

// An item priced in diamonds: while the window is open its buy button shows whether the wallet pays.
class DiamondPricedItemView : public ShopPanelItemView {
 public:
  DiamondPricedItemView(engine::Object& item, NewShopItemInfo& info);
  ~DiamondPricedItemView() override;
  void SetData() override;
  void ClearData() override;

 private:
  void OnDiamondChange(const framework::Payload& objs);
  void ShowTone();

  PriceTone tone_;
};

// A profit boost: diamonds for minutes of double income.
class ProfitItemView : public DiamondPricedItemView {
 public:
  ProfitItemView(engine::Object& item, NewShopItemInfo& info);
  void OnBtnBuyClick() override;

  engine::Handle<engine::Text> txtTitle, txtMul;
  engine::Handle<engine::Image> imgIcon;
};

// A time warp: diamonds for the coins of that many minutes of income, shown as they stand now.
class TimeWarpItemView : public DiamondPricedItemView {
 public:
  static constexpr int kMoneyBagFromMinutes = 250;

  TimeWarpItemView(engine::Object& item, NewShopItemInfo& info);
  ~TimeWarpItemView() override;
  void SetData() override;
  void ClearData() override;
  void OnBtnBuyClick() override;
  void Refresh();

  engine::Handle<engine::Text> txtTitle, txtGold;
  engine::Handle<engine::Image> imgIcon;

 private:
  void OnCarriageUpgrade(const framework::Payload& objs);
};

class ShopItemPanel : public engine::Component {
 public:
  static constexpr std::string_view kTemplatePath = "plane/item";

  ShopItemPanel() = default;
  // A copy (a template's) takes the settings; its views are made when it is initialised.
  ShopItemPanel(const ShopItemPanel& other)
      : Component(other), itemTemplate(other.itemTemplate), shopType(other.shopType) {}
  ShopItemPanel& operator=(const ShopItemPanel&) = delete;
  ~ShopItemPanel() override = default;

  virtual void Init();
  virtual void SetData();
  virtual void ClearData();
  std::unique_ptr<ShopPanelItemView> CreateView(NewShopItemInfo& shopItemInfo);

  engine::Handle<engine::Object> itemTemplate;
  ShopType shopType = ShopType::Gem;  // set in the layout
  std::vector<std::unique_ptr<ShopPanelItemView>> itemViewList;
};

// A panel that lists nothing: the managers are shown on a plain panel of kind Offline.
class OfflineManagerPanel : public ShopItemPanel {
 public:
  void Init() override {}
};

}  // namespace game
