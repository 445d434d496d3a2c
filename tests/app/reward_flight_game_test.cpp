// Reward icons in the whole game, by real taps: each reward's burst leaves from the place where it was earned and
// lands on the counter it adds to, after the burst's half second and a glide of distance / 6 s. And the other things
// that move on the screens when tapped: a collected mission's row, a purchase's coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "whole_game.h"

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "agents/lost/lost_items_window.h"
#include "agents/staff/cleaner_mgr.h"
#include "app/launch.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "framework/save/local_save.h"
#include "framework/tools/util.h"
#include "framework/window/ui_root.h"
#include "framework/window/window_mgr.h"
#include "progression/missions/mission_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/reward_mgr.h"
#include "progression/rewards/show_fly_effect_mgr.h"
#include "screens/mission/mission_window.h"
#include "screens/top/top_data_window.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"
#include "train/economy/currency_mgr.h"

namespace app {
namespace {

using game::UIFLyProxy;

class RewardFlightGameTest : public testing::WholeGameTest {
 protected:
  [[nodiscard]] std::optional<engine::Rect> OnScreen(const engine::Object& widget) const {
    return engine->ui().ScreenRect(widget);
  }

  // Presses and releases through the real input at the widget's middle; fails unless the press reaches it.
  void Tap(const engine::Object& widget) {
    const auto rect = OnScreen(widget);
    ASSERT_TRUE(rect) << widget.name() << " is not on screen";
    const engine::Object* hit = engine->ui().HitTest(rect->center());
    ASSERT_TRUE(hit && widget.Contains(*hit)) << widget.name() << " is covered";
    TapAt(rect->center());
  }

  [[nodiscard]] std::vector<UIFLyProxy*> Flying() const {
    std::vector<UIFLyProxy*> icons;
    engine->scene().FindAll(icons);
    return icons;
  }

  struct Flight {
    engine::vec2 first;  // the icon's middle on screen as it is first drawn
    engine::vec2 last;   // and as it is drawn last, in the frame before it lands
    double seconds = 0;  // of game time from its first frame to its landing: none passes under an ad
  };
  // Runs frames until a burst flies, for at most `seconds`, then follows one of its icons until it lands (and is
  // parked in the pool again).
  std::optional<Flight> FollowBurst(double seconds) {
    std::vector<UIFLyProxy*> burst;
    if (!RunUntil([&] { return !(burst = Flying()).empty(); }, seconds)) return std::nullopt;
    const double start = Now();
    const engine::Handle<UIFLyProxy> icon = *burst.front();
    const engine::Object* image = icon->imgCoin ? &icon->imgCoin->object() : nullptr;
    if (!image) return std::nullopt;
    Flight flight;
    flight.first = flight.last = OnScreen(*image)->center();
    const bool landed = RunUntil(
        [&] {
          if (!icon || !icon->object().activeInHierarchy()) return true;
          flight.last = OnScreen(*image)->center();
          return false;
        },
        10);
    if (!landed) return std::nullopt;
    flight.seconds = Now() - start;
    return flight;
  }

  // Both ends of the flight and its length: out of `from`, onto `counter`, in 0.5 s + distance / 6 s, the
  // distance counted in tenths of the canvas's height.
  void ExpectFlight(const std::optional<Flight>& flight, engine::Rect from, const engine::Object& counter) {
    ASSERT_TRUE(flight) << "no icons flew, or they never landed";
    const auto goal = OnScreen(counter);
    ASSERT_TRUE(goal);
    EXPECT_TRUE(from.Contains(flight->first)) << "first drawn at " << flight->first.x << ", " << flight->first.y;
    EXPECT_TRUE(goal->Contains(flight->last)) << "last drawn at " << flight->last.x << ", " << flight->last.y;
    const auto* tips = framework::UIRootTwoD::Instance().tipCanvas->Get<engine::Canvas>();
    const float distance = glm::distance(from.center(), goal->center()) / tips->scale() / UIFLyProxy::kCanvasUnit;
    EXPECT_NEAR(flight->seconds, UIFLyProxy::kBurstSeconds + distance / UIFLyProxy::kGlideSpeed, kFrames);
  }

  // The owner's figure in the thank-you window stands in its pose with the item in the right hand and nothing
  // else in either hand.
  static void ExpectHoldsUp(engine::Object& figure, std::string_view kind) {
    using View = game::LostItemsCustomerModelView;
    const auto* animator = figure.GetInChildren<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->IsInState(View::anim, 0)) << "the figure is not posed";
    const auto held = [&](std::string_view palm) {
      std::vector<std::string> names;
      if (const engine::Object* hand = framework::Util::DeepFind(&figure, palm))
        for (size_t i = 0; i < hand->childCount(); ++i)
          if (hand->child(i).activeSelf()) names.emplace_back(hand->child(i).name());
      return names;
    };
    EXPECT_EQ(held(View::LEFT_PALM_NAME), std::vector<std::string>{});
    const auto right = held(View::RIGHT_PALM_NAME);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NE(right.front().find(kind), std::string::npos) << right.front() << " held, not " << kind;
  }

  // A widget of the main screen's HUD, by name.
  [[nodiscard]] static engine::Object* OnHud(std::string_view name) {
    framework::BaseWindow* main = framework::WindowMgr::Instance().GetWindow("MainWindow");
    return main ? framework::Util::DeepFind(&main->object(), name) : nullptr;
  }
  [[nodiscard]] static const engine::Object& CoinCounter() {
    return game::TopDataWindow::Instance()->Img_Gold->object();
  }
};

TEST_F(RewardFlightGameTest, TheAdCardsCoinsFlyFromItsMoneyFaceToTheCoinCounter) {
  StartPastTheGuides();
  engine::Object* offer = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        offer = OnHud("MoneyUp");
        return offer && offer->activeInHierarchy() && sdk::AdsHandler::Instance().IsRewardADReady();
      },
      600))
      << "no money offer";
  Tap(*offer);
  ASSERT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("ADRewardWindow"); }, 2));
  Run(0.5);  // the card opens
  const game::ADRewardWindow& window = *game::ADRewardWindow::Instance();
  const auto face = OnScreen(*window.moneyGO);
  ASSERT_TRUE(face);
  Tap(window.btnCollect->object());
  // The rewarded ad plays first; the coins fly when it pays out.
  ExpectFlight(FollowBurst(15), *face, CoinCounter());
}

// A fresh world deals fixed missions that pay coins into its first slots and a repeating one that pays diamonds
// into the last: each is collected in turn, and its icons fly to the counter of what it pays.
TEST_F(RewardFlightGameTest, AMissionsRewardFliesFromItsCollectButtonToTheCounterOfWhatItPays) {
  StartPastTheGuides();
  Run(1);
  const auto* top = game::TopDataWindow::Instance();
  const struct {
    framework::RewardType pays;
    const engine::Object& counter;
  } cases[] = {{framework::RewardType::Coin, CoinCounter()},
               {framework::RewardType::Diamond, top->Img_Diamond->object()}};
  const auto& slots = game::MissionMgr::Instance().CurMissionList();
  for (const auto& each : cases) {
    const auto slot = std::ranges::find(slots, each.pays, &game::MissionInfo::GetRewardType);
    ASSERT_NE(slot, slots.end()) << "no mission pays " << static_cast<int>(each.pays);
    (*slot)->SetCurValue((*slot)->TargetValue());  // done, as by playing
  }
  engine::Object* missions = OnHud("btnMisson");
  ASSERT_TRUE(missions);
  Tap(*missions);
  ASSERT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("MissionWindow"); }, 2));
  Run(0.5);  // the window opens

  for (const auto& [pays, counter] : cases) {
    SCOPED_TRACE(static_cast<int>(pays));
    const game::MissionInfo& mission = **std::ranges::find(slots, pays, &game::MissionInfo::GetRewardType);
    const int reward = mission.Reward();
    const int diamonds = game::CurrencyMgr::Instance().Diamond();
    const auto& row = *game::MissionWindow::Instance()->viewList.at(static_cast<size_t>(mission.MissionIndex));
    const engine::Object& collect = row.btnComplete->object();
    const auto button = OnScreen(collect);
    ASSERT_TRUE(button);
    Tap(collect);
    ASSERT_TRUE(RunUntil([&] { return !Flying().empty(); }, 1)) << "no icons flew";
    const bool inDiamonds = pays == framework::RewardType::Diamond;
    EXPECT_EQ(Flying().size(), static_cast<size_t>(inDiamonds ? reward : game::MissionView::kCoinIcons));
    ExpectFlight(FollowBurst(1), *button, counter);
    if (inDiamonds) {
      EXPECT_EQ(game::CurrencyMgr::Instance().Diamond(), diamonds + reward);
    }
    Run(1.5);  // the row slides out and back in with its next mission
  }
}

// A collected mission's row slides out of view to the right, and back to its place with the next mission.
TEST_F(RewardFlightGameTest, ACollectedMissionsRowSlidesOutOfViewAndBackWithTheNext) {
  StartPastTheGuides();
  Run(1);
  game::MissionInfo& mission = *game::MissionMgr::Instance().CurMissionList().front();
  mission.SetCurValue(mission.TargetValue());  // done, as by playing
  const int done = mission.DataID();
  engine::Object* missions = OnHud("btnMisson");
  ASSERT_TRUE(missions);
  Tap(*missions);
  ASSERT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("MissionWindow"); }, 2));
  Run(0.5);  // the window opens
  const auto& row = *game::MissionWindow::Instance()->viewList.at(static_cast<size_t>(mission.MissionIndex));
  const engine::Object& slide = *row.bg;
  const auto home = OnScreen(slide);
  ASSERT_TRUE(home);
  Tap(row.btnComplete->object());
  const auto right = static_cast<float>(engine->ui().screenSize().x);
  float furthest = home->x;
  RunUntil(
      [&] {
        if (const auto at = OnScreen(slide)) furthest = std::max(furthest, at->x);
        return false;
      },
      2 * game::MissionView::kSlideSeconds + 0.2);
  EXPECT_GE(furthest, right) << "it never left the screen";
  const auto back = OnScreen(slide);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, home->x) << "back in its place";
  ASSERT_TRUE(row.missionInfo);
  EXPECT_NE(row.missionInfo->DataID(), done) << "with the next mission";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// A purchase in the management window spends coins that burst up out of its buy button, rise above it and go.
TEST_F(RewardFlightGameTest, APurchasesCoinsBurstUpOutOfItsBuyButton) {
  StartPastTheGuides();
  Run(1);
  game::CurrencyMgr::Instance().AddCoin_Abs(game::CleanerMgr::Instance().GetCost());
  engine::Object* manager = OnHud("btnManager");
  ASSERT_TRUE(manager);
  Tap(*manager);
  ASSERT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("ManageWindow"); }, 2));
  Run(0.6);  // the window opens
  framework::BaseWindow* manage = framework::WindowMgr::Instance().GetWindow("ManageWindow");
  engine::Object* row = framework::Util::DeepFind(&manage->object(), "Cleaning staff");
  engine::Object* buy = row ? row->Find("btnHire") : nullptr;
  engine::Object* burst = row ? row->Find("Money") : nullptr;
  ASSERT_TRUE(buy && burst && burst->childCount() > 0);
  const auto button = OnScreen(*buy);
  ASSERT_TRUE(button);
  const int cleaners = game::CleanerMgr::Instance().HasUnlockClearNum();
  Tap(*buy);
  ASSERT_EQ(game::CleanerMgr::Instance().HasUnlockClearNum(), cleaners + 1) << "the tap bought nothing";
  ASSERT_TRUE(burst->activeInHierarchy());
  const engine::Object& coin = burst->child(0);
  const auto first = OnScreen(coin);
  ASSERT_TRUE(first);
  EXPECT_TRUE(button->Contains(first->center())) << "out of the button";
  engine::vec2 last = first->center();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (!burst->activeInHierarchy()) return true;
        if (const auto at = OnScreen(coin)) last = at->center();
        return false;
      },
      2));
  EXPECT_GT(last.y, button->max().y) << "risen above the button";
  EXPECT_EQ(errors, std::vector<std::string>{});
}

// The whole road of a lost item, by taps alone: the player waits for one to turn up, taps it, taps the bubble,
// and collects the owner's thanks.
TEST_F(RewardFlightGameTest, ALostItemGoesBackToItsOwnerByTapsAndItsCoinsFlyToTheCounter) {
  StartPastTheGuides();
  game::LostItemRubbishProxy* item = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        std::vector<game::LostItemRubbishProxy*> found;
        engine->scene().FindAll(found);
        for (game::LostItemRubbishProxy* lost : found)
          if (lost->IsUse && lost->lostItemModel && engine->ui().WorldToScreen(lost->transform().position()))
            item = lost;
        return item != nullptr;
      },
      1800))
      << "no lost item turned up";
  const engine::Handle<game::LostItemRubbishProxy> slot = *item;
  TapAt(*engine->ui().WorldToScreen(item->lostItemModel->transform().position()));
  Run(0.3);  // the bubble scales in
  ASSERT_TRUE(slot->findOwnerView && slot->findOwnerView->activeInHierarchy()) << "the item's tap raised no bubble";

  ASSERT_TRUE(slot->findOwnerButton) << "the bubble has no button to tap";
  const auto* tapArea = slot->findOwnerButton->object().Get<engine::BoxCollider>();
  ASSERT_TRUE(tapArea);
  const auto onBubble = engine->ui().WorldToScreen(tapArea->bounds().center);
  ASSERT_TRUE(onBubble);
  EXPECT_FALSE(engine->ui().HitTest(*onBubble)) << "a screen widget covers the bubble";
  TapAt(*onBubble);
  ASSERT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("LostItemsWindow"); }, 1))
      << "the bubble's tap opened no window";
  EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("UpgradeWindow")) << "the tap went through to the carriage";
  EXPECT_TRUE(slot->isAutoClearing()) << "the item is being swept up";
  EXPECT_FALSE(slot->findOwnerView) << "the bubble is gone";

  game::LostItemsWindow& window = *game::LostItemsWindow::Instance();
  ASSERT_TRUE(window.customerModelView && window.customerModelView->customerModel) << "nobody to thank the player";
  ExpectHoldsUp(*window.customerModelView->customerModel, window.kind);
  const double reward = window.reward;
  EXPECT_GT(reward, 0);
  EXPECT_DOUBLE_EQ(reward, game::RewardMgr::Instance().GetFlyRewardGold() * 0.10000000149011612);
  Run(0.5);  // the window opens
  ASSERT_TRUE(RunUntil([] { return sdk::AdManager::Instance().IsInterstitialCanShow(); }, 120));
  const int interstitials = framework::LocalSave::GetInt(sdk::AdManager::INTERSTITIAL_AD_COUNT, 0);
  const auto face = OnScreen(*window.moneyGO);
  ASSERT_TRUE(face);
  auto& wallet = game::CurrencyMgr::Instance();
  const double before = wallet.GetCoin();
  Tap(window.btnCollect->object());
  const std::optional<Flight> flight = FollowBurst(1);
  EXPECT_GE(wallet.GetCoin() - before, reward) << "Collect pays the reward";
  EXPECT_EQ(framework::LocalSave::GetInt(sdk::AdManager::INTERSTITIAL_AD_COUNT, 0), interstitials + 1)
      << "Collect asks for an interstitial";
  ExpectFlight(flight, *face, CoinCounter());
  EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("LostItemsWindow"));
  EXPECT_FALSE(slot->IsUse) << "swept up after its second and a half";
}

}  // namespace
}  // namespace app
