// What the windows say of prices and progress: a diamond price the wallet cannot pay looks locked (and unlocks as
// soon as diamonds arrive while the window is open), a carriage's progress and a mission row show how far they
// have come, and a line just bought stays marked as the chosen one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "content/screens/screens_test.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/tools/colors.h"
#include "framework/tools/tool_mgr.h"
#include "framework/view/view_helpers.h"
#include "progression/missions/mission_mgr.h"
#include "progression/offline/offline_mgr.h"
#include "progression/shop/new_shop_mgr.h"
#include "progression/shop/shop_item_panel.h"
#include "screens/mission/mission_window.h"
#include "screens/offline/offline_window.h"
#include "screens/shop/shop_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/model/carriage_upgrade_info.h"

namespace content::testing {
namespace {
using framework::ColorDistribute;
using game::CurrencyMgr;

// The first carriage of that type in the current world.
game::CarriageInfo* FirstCarriage(framework::CarriageType type) {
  // The call's two out-arguments are ignored here. An empty list gives null, so callers assert on
  // the result before they dereference it.
  int unlocked = 0;
  game::CarriageInfo* next = nullptr;
  const auto carriages = game::CarriageMgr::Instance().GetCarriageInfoData(type, unlocked, next);
  return carriages.empty() ? nullptr : carriages.front().get();
}

// Both the face and its shadow must carry the lock colours, so a button recoloured in just one of
// them reads as unlocked. The object needs an Image and a ShadowEffect, because neither pointer is
// checked.
bool LooksLocked(engine::Object& button) {
  return button.Get<engine::Image>()->color == ColorDistribute::BtnLock.Color() &&
         button.Get<engine::ShadowEffect>()->effectColor == ColorDistribute::ShadowLock.Color();
}

// Initialises the offline and shop managers in the constructor, so both are ready before a test
// body opens its window.
class PriceToneTest : public ScreensTest {
 protected:
  PriceToneTest() {
    game::OfflineMgr::Instance().Init();
    game::NewShopMgr::Instance().Init();
  }
};

// The wallet starts with no diamonds, and each priced item ends by emptying it again, so the next
// one is also checked from zero. No frame runs between a wallet change and its check, so the
// buttons have to recolour within the currency call itself.
TEST_F(PriceToneTest, ShopItemsPricedInDiamondsLookLockedUntilTheWalletPays) {
  Windows().OpenWindow<game::ShopWindow>();
  engine().Frame();
  int priced = 0;
  for (const auto& panel : game::ShopWindow::Instance()->shopItemPanelList) {
    for (const auto& view : panel->itemViewList) {
      engine::Object& buy = view->btnBuy->object();
      const int price = view->shopItemInfo->refShop->Param;
      // The class of the view tells what an item is paid in, not its price. Items not paid in
      // diamonds must look unlocked even with an empty wallet.
      const bool diamonds = dynamic_cast<game::DiamondPricedItemView*>(view.get()) != nullptr;
      EXPECT_EQ(LooksLocked(buy), diamonds) << "an empty wallet; price " << price;
      if (!diamonds) continue;
      ++priced;
      EXPECT_EQ(view->txtCost->color, ColorDistribute::TextLock.Color());
      // Diamonds that arrive while the window is open, as from a pack, unlock the button at once.
      CurrencyMgr::Instance().AddDiamond(price - CurrencyMgr::Instance().Diamond());
      EXPECT_FALSE(LooksLocked(buy)) << "exactly the price pays";
      // For a price of 50 the wallet goes from 0 to 50 (unlocked), to 49 (locked) and back to 0,
      // which covers both sides of the boundary.
      CurrencyMgr::Instance().MinusDiamond(1);
      EXPECT_TRUE(LooksLocked(buy)) << "one short does not";
      CurrencyMgr::Instance().MinusDiamond(CurrencyMgr::Instance().Diamond());
    }
  }
  // Without this count the loops would also pass on an empty shop, having checked nothing.
  EXPECT_EQ(priced, 6) << "three boosts and three time warps";
}

TEST_F(PriceToneTest, TheOfflineDiamondButtonUnlocksWhenDiamondsArriveWhileItIsOpen) {
  Windows().OpenWindow<game::OfflineWindow>();
  game::OfflineWindow& window = *game::OfflineWindow::Instance();
  // The 1000 is the amount that paying with diamonds multiplies: UseDiamond below leaves 3000
  // coins, three times as much.
  window.SetData(1000, 600);
  engine().Frame();
  EXPECT_TRUE(window.NoDiamond->activeSelf());
  EXPECT_TRUE(LooksLocked(window.btnDiamond->object())) << "the lip under the overlay turns grey too";
  CurrencyMgr::Instance().AddDiamond(game::OfflineWindow::DiamondCost);
  EXPECT_FALSE(window.NoDiamond->activeSelf());
  EXPECT_FALSE(LooksLocked(window.btnDiamond->object()));
  window.UseDiamond();
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 3000);
}

TEST_F(ScreensTest, TheWaiterLinePricedInDiamondsRecoloursWhenDiamondsArrive) {
  game::CarriageInfo* found = FirstCarriage(framework::CarriageType::Waiter);
  ASSERT_NE(found, nullptr);
  game::CarriageInfo& carriage = *found;
  game::CarriageUpgradeInfo* waiter = nullptr;
  for (const auto& line : carriage.UpgradeInfosList())
    if (line->upgradeType == framework::CarriageUpgradeType::Waiter) waiter = line.get();
  ASSERT_NE(waiter, nullptr);
  // At level 1 this line is priced in diamonds, which the assertion below confirms. The cost read
  // later depends on the level, so the level is set first.
  waiter->SetLevel(1);
  ASSERT_TRUE(waiter->isColsDiamond());
  Windows().OpenWindow<game::UpgradeWindow>();
  game::UpgradeWindow& window = *game::UpgradeWindow::Instance();
  window.SetData(&carriage, waiter);
  engine().Frame();
  EXPECT_EQ(window.txtCost->color, ColorDistribute::TextLock.Color());
  CurrencyMgr::Instance().AddDiamond(static_cast<int>(waiter->GetCost()));
  RunFor(0.5);
  EXPECT_NE(window.txtCost->color, ColorDistribute::TextLock.Color());
}

// The carriage's progress reads as a person rounds it: halves go up.
TEST_F(ScreensTest, TheUpgradeProgressRoundsHalvesUp) {
  game::CarriageInfo* found = FirstCarriage(framework::CarriageType::Lobby);
  ASSERT_NE(found, nullptr);
  game::CarriageInfo& lobby = *found;
  const auto& lines = lobby.UpgradeInfosList();
  int maxLevels = 0;
  for (const auto& line : lines) maxLevels += line->refCarriageUpgrade->MaxLevel;
  ASSERT_EQ(maxLevels % 8, 0);  // so that an eighth of the levels is 12.5 %
  Windows().OpenWindow<game::UpgradeWindow>();
  game::UpgradeWindow& window = *game::UpgradeWindow::Instance();
  const int eighth = maxLevels / 8;
  // An eighth is 12.5 % and three eighths are 37.5 %. Cutting off the fraction would show 12% and
  // 37%; rounding halves to the even number would show 12% and 38%, so the first of the two is
  // what tells that apart from rounding up.
  const struct {
    int levels;
    std::string_view shown;
  } cases[] = {{0, "0%"}, {eighth, "13%"}, {3 * eighth, "38%"}, {maxLevels, "100%"}};
  for (const auto& [levels, shown] : cases) {
    // Levels are dealt out in list order, each line filled to its maximum before the next gets
    // any: with maxima of 10 and 30, 15 levels become 10 and 5. Lines that get none are set to 0,
    // which clears what the previous case left.
    int left = levels;
    for (const auto& line : lines) {
      const int level = std::min(left, line->refCarriageUpgrade->MaxLevel);
      line->SetLevel(level);
      left -= level;
    }
    window.SetData(&lobby, nullptr);
    EXPECT_EQ(window.txtProgress->text, shown) << levels;
  }
}

TEST_F(ScreensTest, AMissionRowShowsHowFarItsMissionHasCome) {
  Windows().OpenWindow<game::MissionWindow>();
  engine().Frame();
  game::MissionWindow& window = *game::MissionWindow::Instance();
  game::MissionInfo& first = *game::MissionMgr::Instance().CurMissionList().at(0);
  const double target = first.TargetValue();
  ASSERT_GT(target, 1);
  struct Case {
    double done;
    // Empty stands for the target's own text, which is not known until the mission has been read.
    std::string text;
    float fill;
  };
  const Case cases[] = {
      {0, "0", 0},
      {1, "1", static_cast<float>(1 / target)},
      {target * 5, "", 1},  // more than the target reads as the target
  };
  for (const Case& c : cases) {
    first.SetCurValue(c.done);
    window.RefreshList();
    // The row is looked up again after each refresh, so no view from before it is used. Row 0 is
    // expected to show the first mission of the current list.
    const game::MissionView& row = *window.viewList[0];
    const std::string targetText = framework::ToolMgr::ACNumToRound(target, 3);
    const std::string done = c.text.empty() ? targetText : c.text;
    EXPECT_EQ(row.txtProgress->text, done + " / " + targetText) << c.done;
    EXPECT_FLOAT_EQ(row.imgProgress->fillAmount, c.fill) << c.done;
  }
}

TEST_F(ScreensTest, AChosenLineBoughtForItsFirstLevelStaysMarked) {
  game::CarriageInfo* found = FirstCarriage(framework::CarriageType::Reception);
  ASSERT_NE(found, nullptr);
  game::CarriageInfo& reception = *found;
  game::CarriageUpgradeInfo* locked = nullptr;
  for (const auto& line : reception.UpgradeInfosList())
    if (line->Level() == 0 && line->ReachReachContinue()) locked = line.get();
  ASSERT_NE(locked, nullptr);
  Windows().OpenWindow<game::UpgradeWindow>();
  game::UpgradeWindow& window = *game::UpgradeWindow::Instance();
  window.SetData(&reception, locked);
  RunFor(0.5);
  // The tile is found before the purchase and read through the same pointer after it, so buying
  // must keep the tile alive and only swap its marks: lockSelect at level 0, upgradeSelect at
  // level 1.
  const game::UpgradeItemView* tile = nullptr;
  for (const auto& view : window.useItemList)
    if (view->UpgradeInfo == locked) tile = view.get();
  ASSERT_NE(tile, nullptr);
  ASSERT_TRUE(tile->lockSelect->object().activeInHierarchy());

  SetCoins(locked->GetCost());
  Click(window.object(), "Root/Upgrade/Detailed/Up List/btnUpgrade");
  RunFor(0.5);
  ASSERT_EQ(locked->Level(), 1);
  EXPECT_TRUE(tile->upgradeSelect->object().activeInHierarchy());
  EXPECT_FALSE(tile->lockSelect->object().activeInHierarchy());

  // Choosing another line takes the mark away as before.
  for (const auto& line : reception.UpgradeInfosList())
    if (line.get() != locked) {
      game::CarriageMgr::Instance().SetChooseUpgrade(line.get());
      break;
    }
  RunFor(0.5);
  EXPECT_FALSE(tile->upgradeSelect->object().activeInHierarchy());
}

}  // namespace
}  // namespace content::testing
