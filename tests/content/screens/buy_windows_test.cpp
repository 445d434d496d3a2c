/*
 * Drives the manage and upgrade windows mostly as a player would, by pressing their buttons, and
 * checks the wallet, levels, tiles and messages that follow. Each fixture's Open shows its window,
 * runs a frame and returns the shared instance, which the tests then inspect directly. Message
 * counters are held by reference and taken before the click they observe. The chosen upgrade line
 * is read from CarriageMgr rather than from the window, so those checks cover the state other code
 * sees. The free-level arithmetic is tested apart, with plain numbers and no window.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "content/screens/screens_test.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "framework/tools/colors.h"
#include "screens/manage/manage_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"

namespace content::testing {
namespace {
using framework::ColorDistribute;
using framework::SendType;
using game::ManageWindow;
using game::UpgradeItemView;
using game::UpgradeWindow;

class ManageWindowTest : public ScreensTest {
 protected:
  ManageWindow& Open() {
    Windows().OpenWindow<ManageWindow>();
    engine().Frame();
    return *ManageWindow::Instance();
  }
  // Formatted rather than joined with +, which meets a false out-of-bounds warning of GCC 12 here.
  static std::string RowPath(std::string_view rest) { return fmt::format("{}{}", ManageWindow::kRowsPath, rest); }
  // Rows are found by object name, such as "Sleeper". The result is dereferenced unchecked, so the
  // name must belong to an existing row.
  static engine::Object& Row(ManageWindow& window, std::string_view name) {
    return *window.object().Find(RowPath(name));
  }
  // The tint of the buy button's own image, which shows whether the price is within reach.
  static engine::Color Face(engine::Object& row) { return row.Find("btnHire")->Get<engine::Image>()->color; }
};

TEST_F(ManageWindowTest, BuyButtonsTurnOrangeWhenTheWalletReachesThePrice) {
  ManageWindow& window = Open();
  engine::Object& platform = Row(window, "A bigger platform");
  EXPECT_EQ(Face(platform), ColorDistribute::BtnLock.Color());
  EXPECT_EQ(platform.Find("btnHire/txtCount")->Get<engine::Text>()->color, ColorDistribute::TextLock.Color());
  // Exactly the price, to pin the boundary: an equal balance is enough to buy, and one coin less,
  // set further down, is not.
  SetCoins(game::UpgradeMgr::Instance().GetCost());
  RunFor(0.5);  // the colours ease over 0.2 s
  EXPECT_EQ(Face(platform), ColorDistribute::BtnUnlock.Color());
  // Asks the button directly whether it is affordable. The answer doesn't wait for the colour to
  // ease, so the check after the next SetCoins needs no delay.
  EXPECT_TRUE(window.item_Type1->buttonProxy.ChangeBtn());
  SetCoins(game::UpgradeMgr::Instance().GetCost() - 1);
  EXPECT_FALSE(window.item_Type1->buttonProxy.ChangeBtn());
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(ManageWindowTest, ThePlatformKeepsTheWindowOpenABoughtCarriageClosesIt) {
  int& platformUps = Count(SendType::PlatformLvUp);
  int& unlocks = Count(SendType::CarriageUnlcok);
  ManageWindow& window = Open();
  // Far more than both purchases need, so the price can't be what stops either click.
  SetCoins(1e9);
  Click(window.object(), RowPath("A bigger platform/btnHire"));
  EXPECT_EQ(platformUps, 1);
  EXPECT_TRUE(window.hasOpen);
  // The level starts at 0, as the test below shows for a purchase that fails, so 1 means a single
  // purchase went through.
  EXPECT_EQ(game::UpgradeMgr::Instance().RewardPlusLv(), 1);

  // This click depends on the window having stayed open after the platform was bought.
  Click(window.object(), RowPath("Sleeper/btnHire"));
  EXPECT_EQ(unlocks, 1);
  EXPECT_FALSE(window.hasOpen);
}

TEST_F(ManageWindowTest, ABuyTheWalletCannotPayDoesNothing) {
  int& platformUps = Count(SendType::PlatformLvUp);
  ManageWindow& window = Open();
  // No coins are set first: the test relies on the starting wallet being below the platform's
  // price.
  Click(window.object(), RowPath("A bigger platform/btnHire"));
  EXPECT_EQ(platformUps, 0);
  EXPECT_EQ(game::UpgradeMgr::Instance().RewardPlusLv(), 0);
}

// A marker lasts two seconds. The first starts at 0 s and the second at about 1 s; the check at
// about 2.5 s lies after the first one's end and before the second one's, and the last, at about
// 3.5 s, lies after both.
TEST_F(ManageWindowTest, ASecondFocusReplacesTheFirstAndOutlivesItsTimer) {
  ManageWindow& window = Open();
  window.FocusCarriageType(framework::CarriageType::Sleeper);
  engine().Frame();
  engine::Object* first = window.focusGO.get();
  ASSERT_NE(first, nullptr);
  // The marker hangs under the buy button of the focused row, so its parent tells which row has
  // the focus.
  EXPECT_EQ(first->parent(), Row(window, "Sleeper").Find("btnHire"));
  RunFor(1);
  window.FocusCleaner();
  engine().Frame();
  ASSERT_NE(window.focusGO.get(), nullptr);
  EXPECT_EQ(window.focusGO->parent(), Row(window, "Cleaning staff").Find("btnHire"));
  RunFor(1.5);  // past the first marker's two seconds
  EXPECT_NE(window.focusGO.get(), nullptr);
  RunFor(1);
  EXPECT_EQ(window.focusGO.get(), nullptr);
}

// The list has no Reception row, so the request must be ignored without leaving a marker behind.
TEST_F(ManageWindowTest, AFocusOnATypeWithoutARowDoesNothing) {
  ManageWindow& window = Open();
  window.FocusCarriageType(framework::CarriageType::Reception);
  RunFor(0.1);
  EXPECT_EQ(window.focusGO.get(), nullptr);
}

// Prices are added up in order while the sum fits the gold. With 300, 100 + 200 fits and gives 2
// levels; with 299 the second price no longer fits and gives 1. With 50 not even the first fits,
// yet 1 is granted. With 10000 the levels left are the limit, so 2 left gives 2.
TEST(UpgradeWindowFreeLevels, AddsPricesWhileTheyFitTheRewardAndGrantsAtLeastOne) {
  const double prices[] = {100, 200, 300};
  const struct {
    double gold;
    int levelsLeft;
    int levels;
  } cases[] = {{50, 3, 1}, {300, 3, 2}, {600, 3, 3}, {10000, 3, 3}, {10000, 2, 2}, {299, 3, 1}};
  for (const auto& [gold, levelsLeft, levels] : cases)
    EXPECT_EQ(UpgradeWindow::FreeLevelCount(prices, levelsLeft, gold), levels) << gold << " " << levelsLeft;
}

class UpgradeWindowTest : public ScreensTest {
 protected:
  // The first carriage of a type, or null if there is none. The pointer doesn't own the carriage.
  // The unlocked count and next carriage are outputs the call requires and are ignored here.
  static game::CarriageInfo* Carriage(framework::CarriageType type) {
    int unlocked = 0;
    game::CarriageInfo* next = nullptr;
    const auto carriages = game::CarriageMgr::Instance().GetCarriageInfoData(type, unlocked, next);
    return carriages.empty() ? nullptr : carriages.front().get();
  }
  // With no line given, the window picks one itself. It may also be called while the window is
  // open or closing, which the reopening test makes use of.
  UpgradeWindow& Open(game::CarriageInfo* carriage, game::CarriageUpgradeInfo* line = nullptr) {
    Windows().OpenWindow<UpgradeWindow>();
    UpgradeWindow::Instance()->SetData(carriage, line);
    engine().Frame();
    return *UpgradeWindow::Instance();
  }
  // Counts the active tile objects under the list's parent. Unlike the size of useItemList, this
  // also reveals tiles the window no longer tracks but still shows.
  static int ShownTiles(UpgradeWindow& window) {
    int shown = 0;
    for (size_t i = 0; i < window.transListParent->object().childCount(); ++i)
      shown += window.transListParent->object().child(i).activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(UpgradeWindowTest, OneTileALineInRowsOfFiveAndTheFirstLineChosen) {
  game::CarriageInfo* reception = Carriage(framework::CarriageType::Reception);
  ASSERT_NE(reception, nullptr);
  UpgradeWindow& window = Open(reception);
  const auto& lines = reception->UpgradeInfosList();
  EXPECT_EQ(window.useItemList.size(), lines.size());
  EXPECT_EQ(game::CarriageMgr::Instance().ChooseUpgradeInfo(), lines.front().get());
  const auto* grid = window.transListParent->object().Get<engine::GridLayoutGroup>();
  // Division rounded up: with five columns, 5 lines give 4 / 5 + 1 = 1 row and 6 lines give 5 / 5
  // + 1 = 2.
  const int rows = (static_cast<int>(lines.size()) - 1) / UpgradeWindow::kColumns + 1;
  // The spacing is counted once for each row, the last included, so the expected height is a
  // little more than the tiles themselves cover.
  EXPECT_FLOAT_EQ(window.transListParent->sizeDelta.y, (grid->cellSize.y + grid->spacing.y) * rows);
}

TEST_F(UpgradeWindowTest, GoNextWrapsFromTheLastTileToTheFirst) {
  game::CarriageInfo* reception = Carriage(framework::CarriageType::Reception);
  const auto& lines = reception->UpgradeInfosList();
  // With a single line the first and the last would be the same, and the wrap would prove nothing.
  ASSERT_GE(lines.size(), 2U);
  UpgradeWindow& window = Open(reception, lines.back().get());
  EXPECT_EQ(game::CarriageMgr::Instance().ChooseUpgradeInfo(), lines.back().get());
  window.GoNext();
  EXPECT_EQ(game::CarriageMgr::Instance().ChooseUpgradeInfo(), lines.front().get());
}

// The fault: a window opened again during its close animation never ran OnClose and kept the other
// carriage's tiles beside the new ones.
TEST_F(UpgradeWindowTest, ReopenedDuringItsCloseAnimationShowsOnlyTheNewCarriage) {
  game::CarriageInfo* reception = Carriage(framework::CarriageType::Reception);
  game::CarriageInfo* sleeper = Carriage(framework::CarriageType::Sleeper);
  ASSERT_TRUE(reception && sleeper);
  UpgradeWindow& window = Open(reception);
  window.CallClose();
  engine().Frame();  // the slide out has begun, OnClose has not run
  Open(sleeper);
  // The reference from the first opening is still used here, as reopening shows the same instance.
  // The tracked list and the visible objects are checked separately, because leftover tiles could
  // appear in just one of them.
  EXPECT_EQ(window.useItemList.size(), sleeper->UpgradeInfosList().size());
  EXPECT_EQ(ShownTiles(window), static_cast<int>(sleeper->UpgradeInfosList().size()));
  for (const auto& tile : window.useItemList) EXPECT_EQ(tile->UpgradeInfo->belongCarriageInfo, sleeper);
}

TEST_F(UpgradeWindowTest, AnotherCarriageWhileOpenGetsItsOwnTilesTheSameOneKeepsThem) {
  game::CarriageInfo* reception = Carriage(framework::CarriageType::Reception);
  game::CarriageInfo* sleeper = Carriage(framework::CarriageType::Sleeper);
  UpgradeWindow& window = Open(reception);
  // Kept only to compare addresses: the same pointer after the second SetData means the tiles were
  // not replaced.
  const UpgradeItemView* firstTile = window.useItemList.front().get();
  window.SetData(reception, nullptr);
  EXPECT_EQ(window.useItemList.front().get(), firstTile);
  window.SetData(sleeper, nullptr);
  EXPECT_EQ(window.useItemList.size(), sleeper->UpgradeInfosList().size());
  for (const auto& tile : window.useItemList) EXPECT_EQ(tile->UpgradeInfo->belongCarriageInfo, sleeper);
}

TEST_F(UpgradeWindowTest, TheCloseButtonClearsTheChoiceAndSendsTheCameraBack) {
  int& back = Count(SendType::MoveCameraBack);
  UpgradeWindow& window = Open(Carriage(framework::CarriageType::Reception));
  Click(window.object(), "Root/Title/btnClose");
  // Closing has two stages. The open flag, the choice and the camera message change with the click
  // itself, while the tiles are checked half a second later, once the slide out has had time to
  // end.
  EXPECT_FALSE(window.hasOpen);
  EXPECT_EQ(game::CarriageMgr::Instance().ChooseUpgradeInfo(), nullptr);
  EXPECT_EQ(back, 1);
  RunFor(0.5);
  EXPECT_TRUE(window.useItemList.empty());
}

TEST_F(UpgradeWindowTest, APaidUpgradeNeedsTheCoinsAndRaisesTheChosenLine) {
  game::CarriageInfo* reception = Carriage(framework::CarriageType::Reception);
  UpgradeWindow& window = Open(reception);
  game::CarriageUpgradeInfo* line = game::CarriageMgr::Instance().ChooseUpgradeInfo();
  ASSERT_NE(line, nullptr);
  const int level = line->Level();
  // The first click comes before any coins are set, so the level must not move. It relies on the
  // starting wallet being below the line's price.
  Click(window.object(), "Root/Upgrade/Detailed/Up List/btnUpgrade");
  EXPECT_EQ(line->Level(), level);
  // The price is read at the current level, just before the purchase, and one coin is added so the
  // balance is clearly above it.
  SetCoins(line->GetCost() + 1);
  Click(window.object(), "Root/Upgrade/Detailed/Up List/btnUpgrade");
  EXPECT_EQ(line->Level(), level + 1);
  // The label must follow the purchase at once, as no frame is run explicitly between the click
  // and this check.
  EXPECT_EQ(window.txtLevel->text, std::to_string(level + 1));
}

}  // namespace
}  // namespace content::testing
