/*
 * Tests the HUD and the windows around it in two ways: by the pixels of the atlas sprites they
 * use, and by how they react to messages, coins and taps. The behaviour tests open windows through
 * the window manager, drive them with bus messages, SetCoins or clicks, and read the panels' own
 * fields. Windows and tests share singleton managers, so a value set through one is seen by the
 * other. Where a panel slides or polls, RunFor advances the clock, and its waits have to fit those
 * durations.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/effects/effects.h"
#include "content/guide/guide_props.h"
#include "content/icons/hud_icons.h"
#include "content/icons/icons.h"
#include "content/screens/progression/progression_screens.h"
#include "content/screens/screens_test.h"
#include "content/train/platform/platform.h"
#include "content/train/unlock/unlock_panel.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "screens/main/main_time_panel.h"
#include "screens/main/main_window.h"
#include "screens/manage/manage_window.h"
#include "screens/satisfaction/satisfaction_window.h"
#include "screens/shop/shop_window.h"
#include "screens/top/small_windows.h"
#include "screens/top/top_data_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/unlock/unlock_ui_ctr.h"

namespace content::testing {
namespace {
using framework::Send;
using framework::SendType;

// Decodes UTF-8 by hand, since the ranges below are code points, not bytes. The lead byte gives
// the length, and 0x7F >> length keeps its payload bits: F0 9F 98 80 has length 4 and mask 0x07,
// and builds up to 0x1F600, which lies in the second range. An empty string gives false.
bool HasEmoji(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    i += length;
    if ((code >= 0x2190 && code <= 0x2BFF) || (code >= 0x1F000 && code <= 0x1FAFF) || code == 0xFE0F) return true;
  }
  return false;
}

// The share of a sprite's pixels that show anything.
float Opaque(const engine::Sprite& sprite) {
  // The walk stays inside the sprite's own cell, because the texture is an atlas shared with other
  // sprites; byte 3 of each four-byte texel is its alpha. A 64 by 64 cell with 1024 texels of
  // non-zero alpha gives 0.25.
  const engine::Rect rect = sprite.pixelRect();
  int shown = 0;
  for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
    for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
      shown += sprite.texture->pixels[(static_cast<size_t>(y) * sprite.texture->width + x) * 4 + 3] > 0;
  return static_cast<float>(shown) / (rect.width * rect.height);
}

// Every picture on the HUD, its pop-ups, the tutorial's pointers and chat, the management, upgrade, rating, loading
// and welcome-back windows, the carriage offer, the passengers' mood bursts and the platform's sign, those code
// switches in included: an atlas sprite with something on it, and no label left that shows an emoji glyph.
TEST_F(ScreensTest, TheHudShowsDrawnIconsAndNoEmoji) {
  framework::SettingsMgr::Instance().Init();
  Windows().OpenWindow<game::TopDataWindow>();
  Windows().OpenWindow<game::MainWindow>();
  Windows().OpenWindow<game::SettingWindow>();
  Windows().OpenWindow<game::SatisfactionWindow>();
  Windows().OpenWindow<game::ManageWindow>();
  Windows().OpenWindow<game::UpgradeWindow>();
  AddProgressionScreens(engine());
  AddGuideProps(engine());
  AddUnlockPanel(engine());
  AddEffects(engine());
  AddPlatforms(engine());
  engine::Object* offers = engine().resources().Instantiate("ui/Win_ADRewardWindow");
  ASSERT_NE(offers, nullptr);
  std::vector<engine::Object*> props;
  for (const char* prop :
       {"Prefab/Other/Click", "Prefab/Other/Focus", "Prefab/Other/UnlockUI", "ui/Win_RateWindow", "ui/Win_ChatWindow",
        "ui/Win_LoadingWindow", "ui/Win_OfflineWindow", "Prefab/Particles/EmojiAngry", "Prefab/Particles/EmojiCool",
        "Prefab/Particles/EmojiDisappointed", "Prefab/Particles/EmojiCry", "Prefab/Particles/EmojiHappy",
        "Prefab/Particles/EmojiHeart", "Prefab/Env/Rail_PlatformW1"}) {
    props.push_back(engine().resources().Instantiate(prop));
    ASSERT_NE(props.back(), nullptr) << prop;
  }
  engine().Frame();
  // One sprite is enough to reach the atlas texture, and comparing pointers with it leaves out
  // images that have no picture or take it from elsewhere.
  const auto atlas = framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, "money")->texture;
  int icons = 0;
  // A std::function, because the lambda calls itself for the children. It descends into inactive
  // children too, so hidden states are checked along with visible ones, and the path it builds
  // names the failing object.
  const std::function<void(engine::Object&, const std::string&)> look = [&](engine::Object& object,
                                                                            const std::string& path) {
    if (const auto* text = object.Get<engine::Text>()) {
      EXPECT_FALSE(HasEmoji(text->text)) << path << ": " << text->text;
    }
    if (const auto* image = object.Get<engine::Image>(); image && image->sprite.texture == atlas) {
      ++icons;
      EXPECT_GT(Opaque(image->sprite), 0.1f) << path;
    }
    for (size_t i = 0; i < object.childCount(); ++i) look(object.child(i), path + "/" + object.child(i).name());
  };
  look(game::TopDataWindow::Instance()->object(), "Top");
  look(game::MainWindow::Instance()->object(), "Main");
  look(game::SettingWindow::Instance()->object(), "Settings");
  look(game::SatisfactionWindow::Instance()->object(), "Satisfaction");
  look(game::ManageWindow::Instance()->object(), "Manage");
  look(game::UpgradeWindow::Instance()->object(), "Upgrade");
  look(*offers, "Offers");
  for (engine::Object* prop : props) look(*prop, prop->name());
  // Without a lower bound the walk would pass even if no image matched the atlas.
  EXPECT_GT(icons, 30);
  EXPECT_TRUE(errors.empty()) << errors.front();  // an icon asked for by a name the atlas lacks
}

// A name taken twice in the atlas keeps its first picture: what a screen gets under a HUD name must be the
// drawn icon, cell for cell.
TEST_F(ScreensTest, TheAtlasHoldsTheDrawnHudIconsUnderTheirNames) {
  const auto side = static_cast<int>(framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, "money")->rect.width);
  for (const DrawnIcon& drawn : DrawHudIcons(side)) {
    const auto sprite = framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, drawn.name);
    ASSERT_TRUE(sprite) << drawn.name;
    const engine::Rect cell = sprite->pixelRect();
    // Rows of a cell lie a whole atlas width apart, so they are gathered into one tight buffer
    // before the comparison. With a side of 64, each row adds 256 bytes.
    std::vector<uint8_t> shown;
    for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.y + cell.height); ++y) {
      const auto* row = &sprite->texture->pixels[(static_cast<size_t>(y) * sprite->texture->width + cell.x) * 4];
      shown.insert(shown.end(), row, row + side * 4);
    }
    EXPECT_EQ(shown, drawn.pixels) << drawn.name;
  }
}

// The map's world pictures carry landmarks drawn in the HUD's style, never a font's glyph: each shows a good
// stretch of the one outline colour, which no emoji and no landscape holds.
TEST_F(ScreensTest, TheWorldPicturesAreDrawnLikeTheHud) {
  for (const char* world : {"world_1", "world_2", "world_3", "world_4", "world_5", "world_6", "world_7", "world_8",
                            "world_9", "NewWorld"}) {
    const auto sprite = framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, world);
    ASSERT_TRUE(sprite) << world;
    const engine::Rect cell = sprite->pixelRect();
    int inked = 0;
    for (int y = static_cast<int>(cell.y); y < static_cast<int>(cell.y + cell.height); ++y)
      for (int x = static_cast<int>(cell.x); x < static_cast<int>(cell.x + cell.width); ++x) {
        const uint8_t* texel = &sprite->texture->pixels[(static_cast<size_t>(y) * sprite->texture->width + x) * 4];
        // Only the three colour bytes have to match, and exactly: an edge pixel blended with its
        // background does not count. The sum takes true as 1.
        inked += std::equal(texel, texel + 3, kOutlineInk);
      }
    EXPECT_GT(static_cast<float>(inked) / (cell.width * cell.height), 0.02f) << world;
  }
}

TEST_F(ScreensTest, TheSettingsButtonStepsAsideWhileTheShopIsOpen) {
  Windows().OpenWindow<game::TopDataWindow>();
  engine().Frame();
  engine::Object& settings = game::TopDataWindow::Instance()->btnSetting->object();
  Windows().OpenWindow<game::ShopWindow>();
  EXPECT_FALSE(settings.activeSelf());
  Windows().OpenWindow<game::SettingWindow>();  // another window changes nothing
  EXPECT_FALSE(settings.activeSelf());
  Windows().CloseWindow<game::ShopWindow>();
  EXPECT_TRUE(settings.activeSelf());
}

TEST_F(ScreensTest, TheClosedMainScreenHearsNoCleaning) {
  Windows().OpenWindow<game::MainWindow>();
  engine().Frame();
  // The same panel is read after the window closes and again after it reopens, so the test relies
  // on closing to keep the window's objects alive.
  game::MainTimePanel& time = *game::MainWindow::Instance()->mainTimePanel;
  Send::SendMsg(SendType::ClearStart, {});
  EXPECT_TRUE(time.clearSliderProxy.NeedUpdate);
  EXPECT_FALSE(time.hasCustomerProxy.NeedUpdate);
  Send::SendMsg(SendType::CleanerOverEvent, {});
  Windows().CloseWindow<game::MainWindow>();
  RunFor(0.5);
  Send::SendMsg(SendType::ClearStart, {});
  EXPECT_FALSE(time.clearSliderProxy.NeedUpdate);
  Windows().OpenWindow<game::MainWindow>();
  Send::SendMsg(SendType::ClearStart, {});
  EXPECT_TRUE(time.clearSliderProxy.NeedUpdate);
}

// Resolved complaints queue behind one another: each toast slides in, pops its tick, stays and slides out.
TEST_F(ScreensTest, ResolvedComplaintsShowOneToastAfterAnother) {
  Windows().OpenWindow<game::MainWindow>();
  engine().Frame();
  game::MainOpinionCompleteView& toast = *game::MainWindow::Instance()->mainRightPanel->opinionCompleteView;
  // The messages carry pointers to these records, so the array has to outlive the whole run of
  // toasts.
  game::PassengerComplaintRecord records[3];
  const char* names[] = {"Ann", "Bob", "Cid"};
  for (int i = 0; i < 3; ++i) {
    records[i].PassengerName = names[i];
    records[i].IsHandled = true;
    Send::SendMsg(SendType::PassengerComplaintHandled, {&records[i], 1});
  }
  game::PassengerComplaintRecord elsewhere;
  Send::SendMsg(SendType::PassengerComplaintHandled, {&elsewhere, 2});  // another world's: no toast
  EXPECT_TRUE(toast.object()->activeSelf());
  EXPECT_EQ(toast.currentRecord.PassengerName, "Ann");
  // Three records were sent for this world and Ann's is on show, which leaves two; a queued record
  // from world 2 would make three.
  EXPECT_EQ(toast.pendingRecords.size(), 2U);
  // If every toast lasts T seconds, Bob on show at 2.7 s means T <= 2.7 < 2T, and an empty queue
  // at 2.7 + 5.3 = 8 s means 3T <= 8. T therefore has to lie between 1.35 and about 2.67 s.
  RunFor(2.7);
  EXPECT_EQ(toast.currentRecord.PassengerName, "Bob");
  RunFor(5.3);
  EXPECT_FALSE(toast.object()->activeSelf());
  EXPECT_TRUE(toast.pendingRecords.empty());
}

TEST_F(ScreensTest, TheMissionBadgeCountsWhatCanBeCollectedAndTheTipPointsAtTheLast) {
  Windows().OpenWindow<game::MainWindow>();
  engine().Frame();
  game::MissionUIProxy& missions = *game::MainWindow::Instance()->mainBottomPanel->missionUIProxy;
  EXPECT_FALSE(missions.RedTip->activeSelf());
  const auto slots = game::MissionMgr::Instance().CurMissionList();
  ASSERT_EQ(slots.size(), 3U);
  // Filling slots 0 and 2 but not 1 tells the possible rules apart: the badge reads 2, not 3, and
  // the tip takes slots[2], where a search that stopped at the first collectable mission would
  // take slots[0].
  for (int slot : {0, 2}) slots[slot]->SetCurValue(slots[slot]->TargetValue());
  Send::SendMsg(SendType::MissionValueChange, {});
  EXPECT_TRUE(missions.RedTip->activeSelf());
  EXPECT_EQ(missions.txt_Tip->text, "2");
  EXPECT_EQ(missions.missionTipPanle->TipMission, slots[2]);
  EXPECT_TRUE(missions.missionTipPanle->Tip_OK->activeSelf());
  EXPECT_FALSE(missions.missionTipPanle->ItemGO->activeSelf());  // kept up to date, never shown here
}

TEST_F(ScreensTest, TheTipReadsItsMissionAsGoneOnceTheSlotsAreRebuiltAndItsTapThenDoesNothing) {
  Windows().OpenWindow<game::MainWindow>();
  engine().Frame();
  game::MissionTipPanle& tip = *game::MainWindow::Instance()->mainBottomPanel->missionUIProxy->missionTipPanle;
  const auto slots = game::MissionMgr::Instance().CurMissionList();
  slots[0]->SetCurValue(slots[0]->TargetValue());
  Send::SendMsg(SendType::MissionValueChange, {});
  // Asserted first, because the check after the reset would also pass on a tip that had never been
  // given a mission.
  ASSERT_EQ(tip.TipMission, slots[0]);

  game::MissionMgr::Instance().Reset();  // new slots; the old ones are freed
  // The local list still names the old missions, so nothing may be read through it from here on;
  // the tip's own reference has to notice that its mission is gone.
  EXPECT_FALSE(tip.TipMission);
  tip.btnMissionTip->Click();
  engine().Frame();
  EXPECT_FALSE(Windows().IsOpen("MissionWindow")) << "a collectable tip opens the mission window";
}

TEST_F(ScreensTest, TheManagementBadgeShowsWhenAnythingThereIsAffordable) {
  Windows().OpenWindow<game::MainWindow>();
  engine().Frame();
  game::ManageBtnProxy& manage = *game::MainWindow::Instance()->mainBottomPanel->btnManager;
  EXPECT_FALSE(manage.tip->activeSelf());
  // Coins equal to the cost are enough. The badge is read with no frame in between, so it has to
  // react to the change of coins itself, not at a later update.
  SetCoins(game::UpgradeMgr::Instance().GetCost());
  EXPECT_TRUE(manage.tip->activeSelf());
  SetCoins(0);
  EXPECT_FALSE(manage.tip->activeSelf());
}

// Adds an unlock controller to the world manager before the main window opens, so that it is
// already in place when the window runs its first frame.
class NewCarriageButtonTest : public ScreensTest {
 protected:
  NewCarriageButtonTest() {
    // The in-scene offer behind the train, inactive: never on camera.
    engine::Object& panel = engine().scene().Create("UnlockUI");
    panel.SetActive(false);
    game::WorldMgr::Instance().unlockUICTR = std::make_unique<game::UnlockUICTR>(panel);
    Windows().OpenWindow<game::MainWindow>();
    engine().Frame();
  }
  // Runs before the base destructor, so the controller, which would otherwise stay behind in the
  // singleton, is dropped while the engine that made its panel still exists.
  ~NewCarriageButtonTest() override { game::WorldMgr::Instance().unlockUICTR.reset(); }
  game::MainGoToNewCarriageButton& Button() { return *game::MainWindow::Instance()->goToNewCarriageButton; }
  double Price() { return Button().nextUnlockInfo->GetCost(); }
};

TEST_F(NewCarriageButtonTest, ShowsAfterTwoChecksThatCanPayAndHidesAtTheFirstThatCannot) {
  auto& button = Button();
  ASSERT_TRUE(button.hasNextCarriage);
  EXPECT_EQ(button.rectTransform->anchoredPosition, button.hidePosition);
  SetCoins(Price());
  RunFor(0.3);  // one check
  EXPECT_FALSE(button.shouldShow);
  // The checks go pay, fail, pay, pay, so a count of consecutive successes runs 1, 0, 1, 2 and the
  // button shows only at the last. Each 0.3 s step has to hold exactly one check; two in one step
  // would show the button early.
  SetCoins(0);
  RunFor(0.3);
  SetCoins(Price());
  RunFor(0.3);
  EXPECT_FALSE(button.shouldShow) << "a check in between that could not pay starts the count again";
  RunFor(0.3);
  EXPECT_TRUE(button.shouldShow);
  EXPECT_TRUE(button.button->interactable);
  RunFor(0.4);
  EXPECT_EQ(button.rectTransform->anchoredPosition, button.showPosition);
  EXPECT_TRUE(button.isTipScaleAnimating);
  SetCoins(0);
  RunFor(0.26);
  EXPECT_FALSE(button.shouldShow);
  EXPECT_FALSE(button.button->interactable) << "not tappable from the start of the slide";
  RunFor(0.4);
  EXPECT_EQ(button.rectTransform->anchoredPosition, button.hidePosition);
  EXPECT_FALSE(button.isTipScaleAnimating);
}

TEST_F(ScreensTest, SettingsSwitchAndSaveAndTheLanguageListChangesTheLanguage) {
  framework::SettingsMgr::Instance().Init();
  Windows().OpenWindow<game::SettingWindow>();
  engine().Frame();
  game::SettingWindow& settings = *game::SettingWindow::Instance();
  const bool sound = framework::SettingsMgr::Instance().OpenSound();
  Click(settings.object(), "Root/BG/LayoutBg/Layout/BtnBg/btnSound");
  EXPECT_EQ(framework::SettingsMgr::Instance().OpenSound(), !sound);
  // The old value is passed as the default, so a setting that was never saved would read as
  // unchanged and fail here.
  EXPECT_EQ(framework::LocalSave::GetBool("OpenSound", sound), !sound);
  Click(settings.object(), "Root/BG/LayoutBg/Layout/LanguageBg/btnLanguage");
  game::LanguageWindow& languages = *game::LanguageWindow::Instance();
  EXPECT_TRUE(languages.hasOpen);
  ASSERT_FALSE(languages.btnViewList.empty());
  for (auto& view : languages.btnViewList)
    if (view->lang == framework::Language::German) view->button->Click();
  EXPECT_EQ(framework::LanguageMgr::Instance().CurLang(), framework::Language::German);
  EXPECT_FALSE(languages.hasOpen);
  EXPECT_EQ(settings.txtBtnLanguage->text, "Deutsch");
}

// The input is seconds since midnight. 45000 is 12 hours and 1800 s, hence 12:30 PM; 86399 is
// 23:59:59 and reads 11:59 PM, so seconds are dropped, not rounded. A negative time wraps into the
// day before: -60 becomes 86340, which is 23:59.
TEST(SatisfactionClock, ShowsTwelveHourTimeWithTheHourAfterMidnightAsTwelve) {
  const struct {
    int seconds;
    std::string_view shown;
  } cases[] = {{0, "12:00 AM"},    {43200, "12:00 PM"}, {45000, "12:30 PM"},
               {3600, "01:00 AM"}, {86399, "11:59 PM"}, {-60, "11:59 PM"}};
  for (const auto& [seconds, shown] : cases)
    EXPECT_EQ(game::SatisfactionOpinionView::FormatTime(seconds), shown) << seconds;
}

// Each limit belongs to the band below it: 30 is still sad and 31 common, 70 still common and 71
// happy. Testing both sides of each limit catches a < written for a <=.
TEST(SatisfactionState, ThresholdsGiveFaceWordAndColour) {
  using game::SatisfactionExpressionType;
  using game::SatisfactionStateHelper;
  const struct {
    int score;
    SatisfactionExpressionType face;
    std::string_view word;
  } cases[] = {{30, SatisfactionExpressionType::Sad, "Unsatisfied"},
               {31, SatisfactionExpressionType::Common, "Normal"},
               {70, SatisfactionExpressionType::Common, "Normal"},
               {71, SatisfactionExpressionType::Happy, "Satisfied"}};
  for (const auto& [score, face, word] : cases) {
    EXPECT_EQ(SatisfactionStateHelper::GetExpressionType(score), face) << score;
    EXPECT_EQ(SatisfactionStateHelper::GetStateDescriptionText(score), word) << score;
  }
  EXPECT_EQ(SatisfactionStateHelper::GetStateColor(30), game::SatisfactionStatePanel::SadStateColor);
  EXPECT_EQ(SatisfactionStateHelper::GetStateColor(71), game::SatisfactionStatePanel::HappyStateColor);
}

TEST_F(ScreensTest, ComplaintsListUnresolvedFirstInTheirOrder) {
  Windows().OpenWindow<game::SatisfactionWindow>();
  AddProgressionScreens(engine());
  engine::Object* offers = engine().resources().Instantiate("ui/Win_ADRewardWindow");
  ASSERT_NE(offers, nullptr);
  engine().Frame();
  game::SatisfactionOpinionPanel& panel = *game::SatisfactionWindow::Instance()->opinionPanel;
  auto record = [](std::string name, bool handled) {
    game::PassengerComplaintRecord made;
    made.PassengerName = std::move(name);
    made.IsHandled = handled;
    return made;
  };
  // A and C are handled, B and D are not. Moving the unhandled ones ahead while each group keeps
  // its order gives B, D, A, C; a sort that is not stable could give D, B, A, C.
  panel.Refresh({record("A", true), record("B", false), record("C", true), record("D", false)});
  std::string order;
  for (const auto& shown : panel.showRecords) order += shown.PassengerName;
  EXPECT_EQ(order, "BDAC");
  EXPECT_EQ(panel.GetUnhandledCount(), 2);
}

}  // namespace
}  // namespace content::testing
