// The whole game through the real engine: its content, its tables from refdata/ and its store in a fresh folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "whole_game.h"

#include "app/game_state.h"
#include "app/launch.h"
#include "app/scenes.h"
#include "content/icons/icons.h"
#include "content/kit/catalogue.h"
#include "engine/anim/particles.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_kit.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/send.h"
#include "framework/lang/language_mgr.h"
#include "framework/pool/particle_mgr.h"
#include "framework/save/local_save.h"
#include "framework/sound/settings_mgr.h"
#include "framework/sound/sound_mgr.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/view/view_helpers.h"
#include "framework/window/black_focus_window.h"
#include "framework/window/window_mgr.h"
#include "progression/guide/guide_chain_mgr.h"
#include "screens/main/main_time_panel.h"
#include "screens/main/main_window.h"
#include "screens/top/small_windows.h"
#include "screens/top/top_data_window.h"
#include "train/camera/camera_mgr.h"

namespace app {
namespace {

// A pop-up that grows in and out, counting what it went through.
class PromptWindow : public framework::BaseWindowWrapper<PromptWindow> {
 public:
  // Runs once the window has finished growing in, not when it is asked to open, so the counter
  // tells the two moments apart.
  void OnOpen() override { ++opened; }
  // Counts first, then hands over to the base so that its own closing work still runs for this
  // window.
  void OnClose() override {
    ++closed;
    BaseWindow::OnClose();
  }
  int opened = 0;
  int closed = 0;
};

using GameTest = testing::WholeGameTest;

// Two launches in one test: the first with an empty save, where the tutorial holds the game flow,
// the second with the tutorial's key already saved. Quit has to come between them, since the
// second Start brings up the game anew.
TEST_F(GameTest, StartsThroughLoadingIntoTheMainScreensWithoutErrors) {
  Start();
  // A first start belongs to the first tutorial: the game flow waits for it.
  EXPECT_TRUE(Launch::PauseGameFlow());
  EXPECT_TRUE(RunUntil([] { return game::GuideChainMgr::Instance().InGuide(); }, 5));
  Quit();

  // Once it is done, a start goes straight to the main screens.
  Start([] { framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1); });
  auto& windows = framework::WindowMgr::Instance();
  EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
  EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
  EXPECT_FALSE(windows.IsOpen("LoadingWindow"));
  EXPECT_TRUE(windows.IsOpen("MainWindow"));
  EXPECT_TRUE(windows.IsOpen("TopDataWindow"));
  EXPECT_EQ(BattleMgr::Instance().state, BattleState::Game);
  EXPECT_FALSE(Launch::PauseGameFlow());
  // The condition never holds, so this just lets the game run for one second and drops the result.
  // Errors logged in that time are caught by the check below.
  RunUntil([] { return false; }, 1);
  // Comparing with an empty list, rather than asking for its size, makes a failure print the
  // messages themselves.
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, OpensAndClosesAnAnimatedMaskedWindow) {
  Start();
  // The window has to be in the catalogue before OpenWindow is called for it. The builder passed
  // here makes its content: a card of 600 by 440 with one paragraph.
  content::kit::Catalogue(*engine).AddWindow<PromptWindow>(content::kit::kPopup, [](content::kit::Widget root) {
    root.Card("BG", {600, 440}).Paragraph("Do you enjoy the ride?").At(content::kit::Top(60));
  });
  auto& windows = framework::WindowMgr::Instance();
  windows.OpenWindow<PromptWindow>();
  // This pointer is also read after the window has closed, which works because closing leaves the
  // object in place and only makes it inactive.
  PromptWindow* window = PromptWindow::Instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->opened, 0);  // still growing in
  // OnOpen marks the end of the growth, so the scale must have reached exactly full size by the
  // time the counter reads 1.
  ASSERT_TRUE(RunUntil([&] { return window->opened == 1; }, 1));
  EXPECT_FLOAT_EQ(window->transform().localScale().x, 1);
  // The mask is the sibling just before the window: with the window at index 3 it is child 2 of
  // the same parent.
  engine::Object& mask = window->object().parent()->child(window->object().siblingIndex() - 1);
  EXPECT_EQ(mask.name(), "Mask");
  EXPECT_TRUE(mask.activeSelf());

  // A tap outside the card closes it: the click-outside piece sits first, behind the content.
  ASSERT_EQ(window->object().child(0).name(), "EmptyClose");
  window->object().child(0).Get<engine::Button>()->Click();
  // The manager counts the window as closed as soon as the click is handled, while OnClose comes
  // only when the closing animation ends. Between the two, IsOpen is already false though the
  // object may still be showing.
  EXPECT_FALSE(windows.IsOpen("PromptWindow"));
  ASSERT_TRUE(RunUntil([&] { return window->closed == 1; }, 1));
  EXPECT_FALSE(window->object().activeSelf());
  EXPECT_FALSE(mask.activeSelf());
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, KeepsLanguageAndSwitchesOverARestartAndPlaysAClip) {
  Start();
  framework::LanguageMgr::Instance().SetCurLang(framework::Language::German);
  framework::SettingsMgr::Instance().SetOpenMusic(false);
  // The effects are made one by one in the first frames after the start.
  ASSERT_TRUE(RunUntil(
      [&] { return engine->audio().Clip("Sound/click") != nullptr && engine->audio().Clip("Sound/cost") != nullptr; },
      10));
  // Both sounds are asked for before the next frame, cost first. After that frame cost must still
  // be the last one played, so the later request for click does not take its place.
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::cost);
  framework::SoundMgr::Instance().PlaySound(framework::SoundType::click);
  engine->Frame();
  EXPECT_EQ(framework::SoundMgr::Instance().lastPlayed, framework::SoundType::cost);
  Quit();

  // Nothing is set up for this start: the language and the music switch can only come from what
  // the first run left in the store. Sound was never touched, so it must still be on.
  Start();
  EXPECT_EQ(framework::LanguageMgr::Instance().CurLang(), framework::Language::German);
  // The same version fixes the switches only once.
  EXPECT_FALSE(framework::SettingsMgr::Instance().OpenMusic());
  EXPECT_TRUE(framework::SettingsMgr::Instance().OpenSound());
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, KitLabelsFollowTheLanguageAndNumbersKeepTheirValue) {
  Start();
  auto& windows = framework::WindowMgr::Instance();
  windows.OpenWindow<game::TopDataWindow>();
  windows.OpenWindow<game::LoadingWindow>();
  engine->Frame();
  engine::Object& loading = game::LoadingWindow::Instance()->object();
  auto* tip = loading.Find("Tip")->Get<engine::Text>();
  // The label is reached through the window's own field, so the test writes to the same text that
  // the window shows.
  auto* coins = game::TopDataWindow::Instance()->txtGold->text.get();
  ASSERT_TRUE(tip && coins);
  EXPECT_EQ(tip->text, "Loading...");
  // 1500 is shown in thousands with two decimals: 1500 / 1000 gives "1.50K".
  framework::Util::SetText(coins, 1500.0);  // as the wallet writes it
  framework::LanguageMgr::Instance().SetCurLang(framework::Language::German);
  // Read with no frame in between, so the labels have to change within SetCurLang itself.
  EXPECT_EQ(tip->text, "Wird geladen...");
  // A figure written at run time is not a phrase to translate. Were it treated as a label, a
  // change of language would put the prefab's text back over the player's amount.
  EXPECT_EQ(coins->text, "1.50K");
  framework::LanguageMgr::Instance().SetCurLang(framework::Language::Russian);
  EXPECT_EQ(tip->text, "Загрузка...");
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, BlackCoverClosesInCallsBackOnceAndOpensOutAgain) {
  Start();
  auto* cover = framework::BlackFocusWindow::Instance();
  ASSERT_NE(cover, nullptr);
  framework::CircleCutImage* hole = cover->BlackImg.get();
  ASSERT_NE(hole, nullptr);
  int calls = 0;
  // A value that process does not take here, so the check for 0 cannot pass unless the callback
  // has run.
  float darkness = -1;
  cover->OpenBlack(
      [&] {
        ++calls;
        darkness = hole->process;
      },
      {0.3f, 0.6f}, true, 2);  // half a second each way
  auto& windows = framework::WindowMgr::Instance();
  EXPECT_TRUE(windows.IsOpen("BlackFocusWindow"));
  EXPECT_EQ(hole->center, (engine::vec2{0.3f, 0.6f}));
  RunUntil([] { return false; }, 0.25);
  // process runs from 1, fully open, to 0, fully black. At speed 2, a quarter of a second takes
  // away 2 * 0.25, which leaves 0.5.
  EXPECT_NEAR(hole->process, 0.5f, 0.05f);
  EXPECT_EQ(calls, 0);
  // About a quarter of a second of closing is left, so 0.4 gives some room but still fails if the
  // callback comes late.
  ASSERT_TRUE(RunUntil([&] { return calls == 1; }, 0.4));
  EXPECT_EQ(darkness, 0);  // called once the screen is black
  RunUntil([] { return false; }, 0.25);
  EXPECT_NEAR(hole->process, 0.5f, 0.05f);  // opening out by itself
  ASSERT_TRUE(RunUntil([&] { return !windows.IsOpen("BlackFocusWindow"); }, 0.4));
  EXPECT_GT(hole->process, 0.9f);  // the last frame shown before it closed
  // Counted again after the cover has gone, to show that opening out does not call back a second
  // time.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, IncomeShowsCoinsAndARisingLabelThatGoBackToThePool) {
  Start();
  engine::Object& payer = engine->scene().Create("Payer");
  payer.transform().SetPosition({4, 1, -2});
  // The amount is multiplied before it is shown: 1234 * 2 = 2468, which the label rounds to
  // "+2.47K".
  framework::ToolMgr::ShowIncome(1234, payer.transform(), 2, 1, true);
  engine->Frame();
  // Pool keys hold a slash: looked for by name, not by path.
  auto child = [&](std::string_view name) -> engine::Object* {
    // Looks at direct children only and gives the first match. The pointers are kept, so that the
    // second payment can be seen to use the same objects.
    for (size_t i = 0; i < payer.childCount(); ++i)
      if (payer.child(i).name() == name) return &payer.child(i);
    return nullptr;
  };
  engine::Object* coins = child("Particles/FX_Money(Clone)");
  engine::Object* label = child("Particles/FX_Income(Clone)");
  ASSERT_TRUE(coins && label);
  auto* text = label->Find("Root")->Find("Label")->Get<engine::Text>();
  EXPECT_EQ(text->text, "+2.47K");
  auto* burst = coins->Get<engine::ParticleSystem>();
  EXPECT_GT(burst->particleCount(), 0);
  const float start = label->transform().position().y;
  // The payer stands at height 1 and the label starts 3.5 above it. The tolerance leaves room for
  // what it rises in its first frame.
  EXPECT_NEAR(start, 1 + 3.5f, 0.1f);
  RunUntil([] { return false; }, 0.5);
  EXPECT_GT(label->transform().position().y, start + 0.5f);  // rising
  // Each piece turns itself off when it ends. The payment below must wait for both, or there would
  // be nothing parked to reuse.
  ASSERT_TRUE(RunUntil([&] { return !coins->activeSelf() && !label->activeSelf(); }, 3));
  // Both parked for the next payment, which reuses them.
  framework::ToolMgr::ShowIncome(5, payer.transform(), 1, 1, false);
  engine->Frame();
  // These are the pointers from the first payment. If new objects had been made instead, the old
  // ones would have stayed inactive.
  EXPECT_TRUE(coins->activeSelf() && label->activeSelf());
  EXPECT_EQ(text->text, "+5");
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, IncomeLabelsPaidTogetherAtOneSpotStandOneAboveTheOther) {
  Start();
  engine::Object& payer = engine->scene().Create("Payer");
  payer.transform().SetPosition({4, 1, -2});
  engine::Object& farAway = engine->scene().Create("Far away");
  farAway.transform().SetPosition({40, 1, -2});
  std::vector<float> starts;
  const auto pay = [&](engine::Transform& at) {
    framework::ToolMgr::ShowIncome(10, at, 1, 1, true);
    engine->Frame();
    engine::Object& holder = at.object();
    // The newest label is taken to be the holder's last child, and its height is noted one frame
    // after payment. The payments follow each other so closely that the earlier labels are still
    // in the air.
    starts.push_back(holder.child(holder.childCount() - 1).transform().position().y);
  };
  pay(payer.transform());
  pay(payer.transform());
  pay(payer.transform());
  pay(farAway.transform());
  // With the first label near 4.5, the second has to start above 5.7 and the third at least
  // another 1.2 higher, so that the lines do not cover each other.
  EXPECT_GT(starts[1], starts[0] + 1.2f);
  EXPECT_GT(starts[2], starts[1] + 1.2f);
  // The stacking goes by place: 36 units away the label starts at the plain height, although three
  // others are still up.
  EXPECT_NEAR(starts[3], 1 + 3.5f, 0.1f);  // nothing in the air there
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, UpgradeBurstSparklesRoundAModelAndEnds) {
  Start();
  engine::Object& carriage = engine->scene().Create("Carriage");
  engine::Object& model = engine->scene().Create("Bed", &carriage);
  model.Add<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::kit::RoundedBox({2, 1, 3}, 0.2f, 2)),
                                  engine::Material::Make("Bed", "Toon/Lit"));
  framework::ParticleMgr::Instance().PlayCarriageUpgradeEffect(model, carriage);
  engine->Frame();
  // The model is child 0 and the burst becomes child 1, so the effect hangs on the carriage and
  // not on the model it surrounds.
  ASSERT_EQ(carriage.childCount(), 2u);
  engine::Object& fx = carriage.child(1);
  EXPECT_GT(fx.Get<engine::ParticleSystem>()->particleCount(), 0);
  ASSERT_TRUE(RunUntil([&] { return !fx.activeSelf(); }, 2));
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, AFacePulledAsAnIncomeIsPaidSitsBesideItsFigure) {
  Start();
  const engine::Camera& camera = *game::CameraMgr::Instance().MainCamera();
  engine::Object& payer = engine->scene().Create("Payer");
  // Straight ahead of the camera, so that both lines fall in view and their screen positions can
  // be compared.
  payer.transform().SetPosition(camera.transform().position() + camera.transform().forward() * 25.f);
  framework::ToolMgr::ShowIncome(123456, payer.transform(), 1, 1, true);
  // Where a passenger's face rises from: its burst anchor, 1.5 under the feet, raised by 4.
  engine::Object& anchor = engine->scene().Create("Emoji", &payer);
  // The face starts 4 - 1.5 = 2.5 above the payer and the figure 3.5 above it. Only one unit of
  // height parts them, so they have to be kept apart sideways.
  anchor.transform().SetLocalPosition({0, -1.5f, 0});
  engine::Object* face = framework::ParticleMgr::Instance().CreateParticle("EmojiCool", &anchor, {0, 4, 0});
  ASSERT_NE(face, nullptr);
  engine::Object* income = payer.Find("Particles/FX_Income(Clone)");
  // Find may read the slash in the name as a path and come back empty. Only then are the children
  // searched by their full name.
  for (size_t i = 0; !income && i < payer.childCount(); ++i)
    if (payer.child(i).name() == "Particles/FX_Income(Clone)") income = &payer.child(i);
  ASSERT_NE(income, nullptr);
  // The left and right screen edges of a line.
  const auto across = [&](const engine::Object& line) {
    // The limits start the wrong way round so that the first corner replaces both. It has to be
    // lowest(), since min() of a float is the smallest positive value.
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    for (const engine::vec3& corner : framework::WorldCorners(*line.Find("Root/Label"))) {
      left = std::min(left, camera.WorldToScreenPoint(corner).x);
      right = std::max(right, camera.WorldToScreenPoint(corner).x);
    }
    return std::pair{left, right};
  };
  for (int frame = 0; frame < 30; ++frame) {
    engine->Frame();
    const auto [faceLeft, faceRight] = across(*face);
    const auto [figureLeft, figureRight] = across(*income);
    // Shows that the face has some width on screen. An empty label could otherwise pass the next
    // check without being seen at all.
    EXPECT_LT(faceLeft, faceRight);
    EXPECT_LT(faceRight, figureLeft) << "frame " << frame << ": the face runs into the figure";
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, EveryMoodBurstShowsItsDrawnFaceAndReturnsToThePool) {
  Start();
  engine::Object& head = engine->scene().Create("Head");
  const struct {
    const char* burst;
    std::string_view face;
  } bursts[] = {{"EmojiAngry", "face_angry"}, {"EmojiCool", "face_cool"},   {"EmojiDisappointed", "face_disappointed"},
                {"EmojiCry", "face_cry"},     {"EmojiHappy", "face_happy"}, {"EmojiHeart", "face_heart"}};
  for (const auto& [emoji, face] : bursts) {
    engine::Object* fx = framework::ParticleMgr::Instance().CreateParticle(emoji, &head, {0, 4, 0});
    ASSERT_NE(fx, nullptr) << emoji;
    engine->Frame();
    // The drawn face, cell for cell.
    const auto* shown = fx->Find("Root/Label")->Get<engine::Image>();
    const auto drawn = content::FindIcon(face);
    ASSERT_TRUE(shown && drawn) << emoji;
    EXPECT_EQ(shown->sprite.texture, drawn->texture) << emoji;
    // Several icons may share one texture, so the rectangle is what tells one face from another.
    EXPECT_EQ(shown->sprite.rect, drawn->rect) << emoji;
    EXPECT_GT(fx->Get<engine::ParticleSystem>()->particleCount(), 0) << emoji;
    // Each burst is left to end before the next begins. A failure here is only noted, so the
    // remaining faces are still tried.
    EXPECT_TRUE(RunUntil([&] { return !fx->activeSelf(); }, 2)) << emoji;
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// While the cleaners work at a station the time panel shows their bar instead of the head count, and the head count
// again once they are done: the one slides in from out of sight to its place in the panel as the other slides out,
// each over its slide's time.
TEST_F(GameTest, TheTimePanelSlidesTheCleaningBarInForTheCleanersAndTheHeadCountBackAfter) {
  Start([] { framework::LocalSave::SetInt(Launch::GuideFirstCustomerSaveKey, 1); });
  auto* main = engine->scene().FindFirst<game::MainWindow>();
  ASSERT_NE(main, nullptr);
  engine::Object* panel = main->object().Find("Root/Time");
  engine::Object* cleaning = panel ? panel->Find("cleanTime") : nullptr;
  engine::Object* heads = panel ? panel->Find("People") : nullptr;
  ASSERT_TRUE(cleaning && heads);
  const float halfWidth = panel->Get<engine::RectTransform>()->size().x / 2;
  const auto inPanel = [&](const engine::Object& piece) {
    return std::abs(piece.transform().localPosition().x) < halfWidth;
  };
  // Both pieces use the same side: one leaves by moving this far to the left, and the other starts
  // that far left of its place and comes in to the right.
  const engine::vec3 away{-game::SlotPiece::moveDIs, 0, 0};
  // The slide has taken its first step, of a frame's time, by the end of the frame it starts in.
  constexpr float kLongFrame = 1.0f / 20;
  // The distance covered in one long frame at even speed. A slide of 200 in half a second, for
  // example, would give 200 / 20 / 0.5 = 20.
  constexpr float slack = game::SlotPiece::moveDIs * kLongFrame / game::SlotPiece::kSlideSeconds;
  std::vector<framework::SendType> heard;
  framework::Send::Instance().SetObserver(
      [&](framework::SendType type, const framework::Payload&) { heard.push_back(type); });
  const auto slide = [&](framework::SendType message, engine::Object& in, engine::Object& out) {
    // Messages from before this point must not count, or the wait would end at once on an old one.
    heard.clear();
    // The cleaners come in the course of play, hence the long limit. A failed assertion here
    // leaves only this lambda, so the code after the call still runs.
    ASSERT_TRUE(RunUntil([&] { return std::ranges::find(heard, message) != heard.end(); }, 600));
    // Taken at the end of the frame that sent the message, when the slide may already have made
    // its first step. That is why the comparisons below allow for slack.
    const engine::vec3 inFrom = in.transform().localPosition(), outFrom = out.transform().localPosition();
    EXPECT_FALSE(inPanel(in));
    EXPECT_TRUE(inPanel(out));
    Run(game::SlotPiece::kSlideSeconds / 2);
    EXPECT_GT(in.transform().localPosition().x, inFrom.x + slack) << "on its way in";
    EXPECT_LT(out.transform().localPosition().x, outFrom.x - slack) << "on its way out";
    // The other half of the slide and a little more, so that both pieces have come to rest before
    // their end positions are compared.
    Run(game::SlotPiece::kSlideSeconds / 2 + 0.1);
    EXPECT_LT(glm::distance(in.transform().localPosition() + away, inFrom), slack);
    EXPECT_LT(glm::distance(out.transform().localPosition(), outFrom + away), slack);
    EXPECT_TRUE(inPanel(in));
    EXPECT_FALSE(inPanel(out));
  };
  slide(framework::SendType::ClearStart, *cleaning, *heads);
  // The same check with the roles swapped. It has to come second, as it needs the head count out
  // of sight and the cleaning bar in place.
  slide(framework::SendType::CleanerOverEvent, *heads, *cleaning);
  // The observer writes into a list local to this test, so it must be taken off before that list
  // goes away.
  framework::Send::Instance().SetObserver(nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, FlushesChangedKeysEveryThirtySeconds) {
  Start();
  // The publisher's bundle saves what it learns at start-up at once; the game's own rhythm starts after that.
  RunUntil([] { return false; }, 5);
  const double probed = engine->time().unscaledTime();
  framework::LocalSave::SetInt("Probe", 7);
  ASSERT_TRUE(RunUntil([&] { return !engine->store().hasChanges(); }, Launch::kFlushSeconds + 1));
  // Five seconds of the rhythm have already passed when the key changes. With a period of 30 the
  // flush is due some 25 seconds later, and the floor of 24 leaves one second to spare while still
  // ruling out an immediate save.
  EXPECT_GE(engine->time().unscaledTime() - probed, Launch::kFlushSeconds - 6);
}

TEST_F(GameTest, LosingFocusFlushes) {
  Start();
  framework::LocalSave::SetInt("Probe", 7);
  engine->SetFocus(false);
  // No frame is run after the focus is lost, so the changed key has to be written within SetFocus
  // itself and not at the next timed flush.
  EXPECT_FALSE(engine->store().hasChanges());
}

}  // namespace
}  // namespace app
