/*
 * Checks the shop's table, its payments and its item views against the shipped data. Purchases go
 * either straight through the item's info or through a click on the view's button, and are then
 * read back from the wallet, the view's objects or the game after a restart. The views run on bare
 * objects built here with just the names and parts they look up.
 */
#include "../progression_test.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progression/offline/offline_mgr.h"
#include "progression/shop/new_shop_mgr.h"
#include "progression/shop/shop_item_panel.h"

namespace game {
namespace {

using framework::ShopType;

class ShopTest : public testing::ProgressionTest {
 protected:
  ShopTest() { StartGame(); }

  // Returns the manager's own item, not a copy, so a purchase through it changes the real shop. An
  // unknown id throws and fails the test.
  static NewShopItemInfo& Item(int id) {
    for (auto& item : NewShopMgr::Instance().itemInfoList)
      if (item.refShop->ItemId == id) return item;
    throw std::logic_error("no such item");
  }
  // Empties the wallet first, so the result does not depend on the diamonds a new game starts
  // with.
  static void SetDiamonds(int diamonds) {
    Wallet().MinusDiamond(Wallet().Diamond());
    Wallet().AddDiamond(diamonds);
  }
  // An item object with the parts the views look for.
  static engine::Object& ItemObject() {
    // The names and nesting matter, since parts are found by path, such as "BG/btnBuy". The count
    // text sits under the button, while "Hiring" is the button's sibling and can show while the
    // button is hidden.
    auto& scene = engine::Engine::Current().scene();
    engine::Object& item = scene.Create("item");
    engine::Object& bg = scene.Create("BG", &item);
    scene.Create("txtTitle", &bg).Add<engine::Text>();
    engine::Object& buy = scene.Create("btnBuy", &bg);
    buy.Add<engine::Button>();
    scene.Create("txtCount", &buy).Add<engine::Text>();
    scene.Create("Hiring", &bg);
    return item;
  }
  static std::string Title(engine::Object& item) { return item.Find("BG/txtTitle")->Get<engine::Text>()->text; }
};

TEST_F(ShopTest, TheTableHasThreeManagersBoostsWarpsAndPacksThatCostNoMoney) {
  int managers = 0;
  for (const auto& item : NewShopMgr::Instance().itemInfoList) {
    const auto& row = *item.refShop;
    if (row.ShopType == ShopType::Offline) {
      ++managers;
      EXPECT_EQ(row.UnLockType, framework::UnLockType::None);
    }
    if (row.ShopType == ShopType::Profit || row.ShopType == ShopType::TimeWarp) {
      EXPECT_EQ(row.UnLockType, framework::UnLockType::Diamond) << row.ItemId;
    }
  }
  EXPECT_EQ(managers, 3);
  EXPECT_EQ(Item(4001).refShop->ShopType, ShopType::Gem);
  // The key ties an offline manager to its shop item. A key that matches no item's GetDes would
  // leave a manager that cannot be bought.
  for (const auto& manager : OfflineMgr::kManagers) {
    const bool sold = std::ranges::any_of(NewShopMgr::Instance().itemInfoList,
                                          [&](const NewShopItemInfo& item) { return item.GetDes() == manager.key; });
    EXPECT_TRUE(sold) << manager.key;
  }
}

TEST_F(ShopTest, ADiamondItemPaysWithExactlyItsPriceAndNotWithLess) {
  NewShopItemInfo& warp = Item(3101);  // an hour of income for 15 diamonds
  // One diamond short: neither the diamonds nor the coins may change.
  SetDiamonds(warp.GetPirce() - 1);
  const double coins = Wallet().GetCoin();
  warp.TryUnLockItem();
  EXPECT_EQ(Wallet().Diamond(), warp.GetPirce() - 1);
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), coins);

  // Enough for exactly two purchases, so any other price taken would leave a remainder or block
  // the second one.
  SetDiamonds(2 * warp.GetPirce());
  warp.TryUnLockItem();
  warp.TryUnLockItem();
  EXPECT_EQ(Wallet().Diamond(), 0);
  const double hour = Carriages().GetAllIncome() * 60;
  EXPECT_GT(hour, 0);
  // Each purchase is rounded by itself: an hour worth 10.4 coins gives 2 * 10 = 20, where rounding
  // the sum would give 21.
  EXPECT_DOUBLE_EQ(Wallet().GetCoin(), coins + 2 * std::round(hour)) << "twice the same amount";
}

TEST_F(ShopTest, ViewsShowWholeHoursAndTheManagersOwnedMarkSurvivesARestart) {
  const struct {
    int minutes;
    std::string_view title;
  } boosts[] = {{30, "30 minutes"}, {60, "1 h"}, {90, "1 h"}};
  for (const auto& [minutes, title] : boosts) {
    // The row, the info and the view are destroyed in reverse order, so each outlives what was
    // built from it.
    framework::RefShop row;
    row.ShopType = ShopType::Profit;
    row.UnLockType = framework::UnLockType::Diamond;
    row.Reward = minutes;
    NewShopItemInfo info(row);
    engine::Object& item = ItemObject();
    ProfitItemView view(item, info);
    // Below an hour the title counts minutes; from 60 on only full hours count, so 90 minutes
    // still reads "1 h".
    EXPECT_EQ(Title(item), title) << minutes;
  }

  engine::Object& item = ItemObject();
  OfflienManagerItemView manager(item, Item(2001));
  EXPECT_FALSE(item.Find("BG/Hiring")->activeSelf());
  item.Find("BG/btnBuy")->Get<engine::Button>()->onClick.Invoke("test");
  EXPECT_TRUE(item.Find("BG/Hiring")->activeSelf());
  EXPECT_FALSE(item.Find("BG/btnBuy")->activeSelf());
  RestartGame();
  // A fresh object, whose view can know of the purchase only from the restored game.
  engine::Object& again = ItemObject();
  OfflienManagerItemView owned(again, Item(2001));
  EXPECT_TRUE(again.Find("BG/Hiring")->activeSelf());
}

}  // namespace
}  // namespace game
