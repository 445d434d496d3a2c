// What the windows say before a tap: a diamond price the wallet cannot pay looks locked (and unlocks as soon as
// diamonds arrive while the window is open), and a mission row shows how far its mission has come.
#include <gtest/gtest.h>

#include <string>

#include "content/screens/screens_test.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/tools/colors.h"
#include "framework/tools/tool_mgr.h"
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

bool LooksLocked(engine::Object& button) {
  return button.Get<engine::Image>()->color == ColorDistribute::BtnLock.Color() &&
         button.Get<engine::ShadowEffect>()->effectColor == ColorDistribute::ShadowLock.Color();
}

class PriceToneTest : public ScreensTest {
 protected:
  PriceToneTest() {
    game::OfflineMgr::Instance().Init();
    game::NewShopMgr::Instance().Init();
  }
};

TEST_F(PriceToneTest, ShopItemsPricedInDiamondsLookLockedUntilTheWalletPays) {
  Windows().OpenWindow<game::ShopWindow>();
  engine().Frame();
  int priced = 0;
  for (const auto& panel : game::ShopWindow::Instance()->shopItemPanelList) {
    for (const auto& view : panel->itemViewList) {
      engine::Object& buy = view->btnBuy->object();
      const int price = view->shopItemInfo->refShop->Param;
      const bool diamonds = dynamic_cast<game::DiamondPricedItemView*>(view.get()) != nullptr;
      EXPECT_EQ(LooksLocked(buy), diamonds) << "an empty wallet; price " << price;
      if (!diamonds) continue;
      ++priced;
      EXPECT_EQ(view->txtCost->color, ColorDistribute::TextLock.Color());
      // Diamonds that arrive while the window is open, as from a pack, unlock the button at once.
      CurrencyMgr::Instance().AddDiamond(price - CurrencyMgr::Instance().Diamond());
      EXPECT_FALSE(LooksLocked(buy)) << "exactly the price pays";
      CurrencyMgr::Instance().MinusDiamond(1);
      EXPECT_TRUE(LooksLocked(buy)) << "one short does not";
      CurrencyMgr::Instance().MinusDiamond(CurrencyMgr::Instance().Diamond());
    }
  }
  EXPECT_EQ(priced, 6) << "three boosts and three time warps";
}

TEST_F(PriceToneTest, TheOfflineDiamondButtonUnlocksWhenDiamondsArriveWhileItIsOpen) {
  Windows().OpenWindow<game::OfflineWindow>();
  game::OfflineWindow& window = *game::OfflineWindow::Instance();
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
  int unlocked = 0;
  game::CarriageInfo* next = nullptr;
  const auto carriages =
      game::CarriageMgr::Instance().GetCarriageInfoData(framework::CarriageType::Waiter, unlocked, next);
  ASSERT_FALSE(carriages.empty());
  game::CarriageInfo& carriage = *carriages.front();
  game::CarriageUpgradeInfo* waiter = nullptr;
  for (const auto& line : carriage.UpgradeInfosList())
    if (line->upgradeType == framework::CarriageUpgradeType::Waiter) waiter = line.get();
  ASSERT_NE(waiter, nullptr);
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

TEST_F(ScreensTest, AMissionRowShowsHowFarItsMissionHasCome) {
  Windows().OpenWindow<game::MissionWindow>();
  engine().Frame();
  game::MissionWindow& window = *game::MissionWindow::Instance();
  game::MissionInfo& first = *game::MissionMgr::Instance().CurMissionList().at(0);
  const double target = first.TargetValue();
  ASSERT_GT(target, 1);
  struct Case {
    double done;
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
    const game::MissionView& row = *window.viewList[0];
    const std::string targetText = framework::ToolMgr::ACNumToRound(target, 3);
    const std::string done = c.text.empty() ? targetText : c.text;
    EXPECT_EQ(row.txtProgress->text, done + " / " + targetText) << c.done;
    EXPECT_FLOAT_EQ(row.imgProgress->fillAmount, c.fill) << c.done;
  }
}

}  // namespace
}  // namespace content::testing
