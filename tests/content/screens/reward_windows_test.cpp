#include <gtest/gtest.h>

#include "content/screens/screens_test.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/lang/language_mgr.h"
#include "framework/save/local_save.h"
#include "progression/missions/mission_mgr.h"
#include "screens/map/map_window.h"
#include "screens/mission/mission_window.h"
#include "screens/offline/offline_window.h"
#include "screens/shop/shop_window.h"

namespace content::testing {
namespace {
using game::CurrencyMgr;
using game::MapWindow;
using game::OfflineWindow;

class OfflineWindowTest : public ScreensTest {
 protected:
  OfflineWindow& Open(double reward) {
    Windows().OpenWindow<OfflineWindow>();
    OfflineWindow::Instance()->SetData(reward, 4000);
    engine().Frame();
    return *OfflineWindow::Instance();
  }
};

// The fault: a tap during the close animation paid the reward a second time.
TEST_F(OfflineWindowTest, TheRewardIsTakenOnceAnOpeningWhateverIsTappedWhileItCloses) {
  OfflineWindow& window = Open(1000);
  window.CloseWin();
  window.CloseWin();
  CurrencyMgr::Instance().AddDiamond(OfflineWindow::DiamondCost);
  window.UseDiamond();
  RunFor(1);
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 1000);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), OfflineWindow::DiamondCost);
  // The next opening pays again.
  Open(500).CloseWin();
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 1500);
}

TEST_F(OfflineWindowTest, ThirtyDiamondsTripleTheRewardTwentyNineDoNothing) {
  CurrencyMgr::Instance().AddDiamond(OfflineWindow::DiamondCost - 1);
  OfflineWindow& window = Open(1000);
  EXPECT_TRUE(window.NoDiamond->activeSelf());
  window.UseDiamond();
  EXPECT_TRUE(window.hasOpen);
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 0);
  CurrencyMgr::Instance().AddDiamond(1);
  window.UseDiamond();
  EXPECT_FALSE(window.hasOpen);
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 3000);
  EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0);
}

TEST_F(OfflineWindowTest, ShowsTheTimeAwayAndTheReward) {
  OfflineWindow& window = Open(12345);
  EXPECT_EQ(window.txtReward->text, "12.35K");
  EXPECT_NE(window.SHowOffilineTime->text.find("01h 06m"), std::string::npos) << window.SHowOffilineTime->text;
}

class MapWindowTest : public ScreensTest {
 protected:
  MapWindow& Open() {
    Windows().OpenWindow<MapWindow>();
    engine().Frame();
    return *MapWindow::Instance();
  }
};

TEST_F(MapWindowTest, AtTheStartThreeWorldsAndANewOneWithWorldOneHere) {
  MapWindow& window = Open();
  ASSERT_EQ(window.mapItems.size(), 4U);
  EXPECT_FLOAT_EQ(window.panel->sizeDelta.y, 4 * MapWindow::kCardHeight + MapWindow::kListExtra);
  EXPECT_TRUE(window.mapItems[0]->YouAreHearTip->activeSelf());
  EXPECT_FALSE(window.mapItems[0]->btn->object().activeSelf());
  EXPECT_EQ(window.mapItems[1]->txtUnlockMoney->text, "6.00K");
  EXPECT_EQ(window.mapItems[2]->txtUnlockMoney->text, "Lock");
  EXPECT_EQ(window.mapItems[3]->txtTitle->text, "New World");
}

// The fault: the locked cards' unlock rules, two lines in a low box, shrank every description down to their size.
TEST_F(MapWindowTest, TheDescriptionsKeepTheirSizeBesideTheUnlockRules) {
  MapWindow& window = Open();
  engine().Frame();
  for (const auto& item : window.mapItems) {
    const engine::Text& described = *item->txtDescribe;
    EXPECT_GE(described.layout().size, 0.65f * described.maxSize) << described.text;
  }
}

// The fault: in Russian the managers' long names shrank the short titles of every other group of the shop.
TEST_F(ScreensTest, TheShopsTimeWarpsKeepTheirTitlesWhateverTheManagersAreCalled) {
  app::Launch::InitOnly({app::StartStep::NewShopMgr});
  framework::LanguageMgr::Instance().SetCurLang(framework::Language::Russian);
  Windows().OpenWindow<game::ShopWindow>();
  engine::Object& shop = game::ShopWindow::Instance()->object();
  engine::Object* warps = nullptr;
  shop.Visit([&](engine::Object& object) {
    if (object.name() == "TimeWarp") warps = object.Find("plane");
    return !warps;
  });
  ASSERT_NE(warps, nullptr);
  // The titles on screen: a row above the view is never laid out.
  const auto laidTitles = [&] {
    std::vector<const engine::Text*> titles;
    for (size_t i = 0; i < warps->childCount(); ++i) {
      if (!warps->child(i).activeSelf()) continue;  // the hidden row the panel copies
      const auto* title = warps->child(i).Find("BG/txtTitle")->Get<engine::Text>();
      if (title->layout().size > 0) titles.push_back(title);
    }
    return titles;
  };
  // The list at its foot, where the time warps and the diamonds are on screen.
  constexpr double kPatience = 5;
  for (double waited = 0; laidTitles().size() < 2 && waited < kPatience; waited += 0.1) {
    shop.GetInChildren<engine::ScrollRect>()->SetNormalizedPosition({0, 0});
    RunFor(0.1);
  }
  const auto titles = laidTitles();
  ASSERT_GE(titles.size(), 2u);
  for (const engine::Text* title : titles) EXPECT_EQ(title->layout().size, title->maxSize) << title->text;
}

// The faults: a saved count of 2147483647 worlds built cards until memory ran out; held only in memory, it kept
// another copy of the save at every start.
TEST_F(MapWindowTest, ASavedCountOfWorldsOutsideTheNineIsHeldToThem) {
  const struct {
    int saved;
    size_t cards;
    int held;
  } cases[] = {{2147483647, 9, 9}, {10, 9, 9}, {-5, 4, 3}, {0, 4, 3}};
  for (const auto& [saved, cards, held] : cases) {
    framework::LocalSave::SetInt(game::WorldSwitchMgr::HasShowWorldNum_SAVE_KEY, saved);
    game::WorldSwitchMgr::Instance().Init();
    EXPECT_EQ(framework::LocalSave::GetInt(game::WorldSwitchMgr::HasShowWorldNum_SAVE_KEY, 0), held) << saved;
    MapWindow& window = Open();
    EXPECT_EQ(window.mapItems.size(), cards) << saved;
    window.CloseWindow();
    engine().Frame();
  }
}

// The fault: cards left over from a closing that never finished doubled the list.
TEST_F(MapWindowTest, ReopenedDuringItsCloseAnimationKeepsOneCardAWorld) {
  MapWindow& window = Open();
  window.CloseWindow();
  engine().Frame();
  Open();
  EXPECT_EQ(window.mapItems.size(), 4U);
  int shown = 0;
  engine::Object& list = window.panel->object();
  for (size_t i = 0; i < list.childCount(); ++i) shown += list.child(i).activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 4);
}

TEST_F(MapWindowTest, UnlockingTakesThePriceAndLeavesThePlayerWhereTheyAre) {
  MapWindow& window = Open();
  const int price = game::CarriageMgr::Instance().GetWorldUnlockPrice(2);
  SetCoins(price - 1);
  window.mapItems[1]->OnClick();
  EXPECT_FALSE(game::CarriageMgr::Instance().IsWorldUnlock(2));
  SetCoins(price + 10);
  window.mapItems[1]->OnClick();
  EXPECT_TRUE(game::CarriageMgr::Instance().IsWorldUnlock(2));
  EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), 10);
  EXPECT_EQ(game::WorldMgr::Instance().CurWorldIndex, 1);
  EXPECT_EQ(window.mapItems[1]->txt_Button->text, "GO");
}

// The fault: a second tap on "GO" while the screen darkened started a second world change.
TEST_F(MapWindowTest, OneGoAVisitWhileTheScreenDarkens) {
  game::CarriageMgr::Instance().UnlockWorld(2);
  game::CarriageMgr::Instance().UnlockWorld(3);
  int& changes = Count(framework::SendType::WorldChange_Info);
  MapWindow& window = Open();
  ASSERT_GE(window.mapItems.size(), 3U);
  window.mapItems[1]->OnClick();
  window.mapItems[1]->OnClick();
  window.mapItems[2]->OnClick();
  RunFor(4);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(game::WorldMgr::Instance().CurWorldIndex, 2);
}

TEST_F(ScreensTest, ACollectedMissionSlidesOutHoldingTheWindowThenComesBackWithTheNext) {
  Windows().OpenWindow<game::MissionWindow>();
  engine().Frame();
  game::MissionWindow& window = *game::MissionWindow::Instance();
  const auto slots = game::MissionMgr::Instance().CurMissionList();
  ASSERT_FALSE(slots.empty());
  game::MissionInfo& first = *slots[0];
  const double coins = CurrencyMgr::Instance().GetCoin();
  first.SetCurValue(first.TargetValue());
  window.RefreshList();
  const int reward = first.Reward();
  const bool paysCoins = first.GetRewardType() == framework::RewardType::Coin;
  Click(*window.viewList[0]->ItemGO, "BG/btnCollect");
  EXPECT_TRUE(window.inAnim);
  window.OnCloseClick();
  window.CloseWindow();  // a tap beside the card
  EXPECT_TRUE(window.hasOpen) << "no closing while a row slides out";
  if (paysCoins) {
    EXPECT_EQ(CurrencyMgr::Instance().GetCoin(), coins + reward);
  }
  RunFor(0.6);
  EXPECT_FALSE(window.inAnim);
  EXPECT_FALSE(window.viewList[0]->refreshX) << "the row has slid back in with the next mission";
  window.OnCloseClick();
  EXPECT_FALSE(window.hasOpen);
}

}  // namespace
}  // namespace content::testing
