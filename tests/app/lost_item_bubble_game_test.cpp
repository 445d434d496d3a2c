// The "Find the owner" bubble in the whole game: wherever its item lies, the bubble stands wholly on screen and a
// tap at its button's middle, through the real input, reaches the button.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "whole_game.h"

#include "agents/lost/lost_item_rubbish_proxy.h"
#include "app/launch.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui.h"
#include "framework/save/local_save.h"
#include "framework/view/view_helpers.h"
#include "framework/window/window_mgr.h"
#include "screens/main/hud_cover.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "train/camera/camera_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/views/new_carriage_view.h"
#include "train/world/world_mgr.h"

namespace app {
namespace {

using game::LostItemRubbishProxy;

constexpr double kEnoughForAnyCarriage = 1e12;

class LostItemBubbleGameTest : public testing::WholeGameTest {
 protected:
  // Past the tutorials and the rate prompt, which would stand in front of the train.
  void Start() {
    StartPastTheGuides();
    Run(1);
  }

  [[nodiscard]] engine::Camera& Camera() const { return *game::CameraMgr::Instance().MainCamera(); }
  [[nodiscard]] engine::vec2 Screen() const { return engine::vec2(engine->device().screen); }

  // Where the sight line through a screen point meets the floor of the carriage the slot lies in.
  [[nodiscard]] engine::vec3 OnSlotsFloor(engine::vec2 screenPoint, const game::RubbishProxy& slot) const {
    const engine::Ray ray = Camera().ScreenPointToRay(screenPoint);
    const float height = slot.transform().position().y;
    return ray.GetPoint((height - ray.origin.y) / ray.direction.y);
  }

  // The carriage whose tap area lies under a screen point, if any.
  [[nodiscard]] game::NewCarriageView* CarriageAt(engine::vec2 screenPoint) const {
    for (const auto& hit : engine->physics().RaycastAll(Camera().ScreenPointToRay(screenPoint)))
      if (auto* carriage = hit.collider->object().GetInParent<game::NewCarriageView>()) return carriage;
    return nullptr;
  }
  [[nodiscard]] bool HasRoomAt(engine::vec2 screenPoint) const {
    const game::NewCarriageView* carriage = CarriageAt(screenPoint);
    return carriage && carriage->RubbishPosNum() > 0;
  }

  // A lost item in a free slot of the carriage under `screenPoint`, the slot moved to the floor there: rubbish is
  // dropped until the one in twenty that is a lost item turns up.
  LostItemRubbishProxy* DropLostItem(engine::vec2 screenPoint) {
    game::NewCarriageView* carriage = CarriageAt(screenPoint);
    if (!carriage || carriage->RubbishPosNum() == 0) return nullptr;
    game::RubbishProxy& slot = *carriage->waitRubbishList.front();
    const engine::vec3 spot = OnSlotsFloor(screenPoint, slot);
    slot.transform().SetPosition(spot);
    for (int tries = 0; tries < 1000; ++tries) {
      carriage->AddRubbish(spot, nullptr);
      game::RubbishProxy* lying = carriage->GetRubbish(spot);
      if (auto* lost = dynamic_cast<LostItemRubbishProxy*>(lying)) return lost;
      carriage->RemoveRubbish(lying);
    }
    return nullptr;
  }

  // Drags the view along the train, as a player looks, until a carriage with a free rubbish slot fills the middle.
  void LookAtCarriageWithRoom() {
    constexpr int kMostDrags = 24, kSteps = 8;
    const engine::vec2 middle = Screen() * 0.5f;
    float finger = Screen().y / 16;  // some eight units of track
    for (int drag = 0; drag < kMostDrags && !HasRoomAt(middle); ++drag) {
      if (drag == kMostDrags / 2) finger = -finger;  // then the other way, should the view stand at its end
      const engine::vec2 from = middle - engine::vec2{0, finger / 2}, to = middle + engine::vec2{0, finger / 2};
      engine->input().InjectPointer(engine::PointerPhase::Down, from);
      engine->Frame();
      for (int step = 1; step <= kSteps; ++step) {
        engine->input().InjectPointer(engine::PointerPhase::Moved,
                                      glm::mix(from, to, static_cast<float>(step) / kSteps));
        engine->Frame();
      }
      engine->input().InjectPointer(engine::PointerPhase::Up, to);
      Run(0.8);
    }
    ASSERT_TRUE(HasRoomAt(middle)) << "no carriage with a free rubbish slot came to the middle";
  }

  // The screen point just inside the left wall of a carriage with room for rubbish, where that wall comes
  // nearest the screen's left edge between a quarter and three quarters of its height.
  [[nodiscard]] engine::vec2 ByLeftWall() const {
    constexpr float kStep = 2, kInside = 6;
    constexpr int kRows = 10;
    engine::vec2 best = Screen() * 0.5f;
    for (int row = 0; row <= kRows; ++row) {
      engine::vec2 point{0, Screen().y * (0.25f + 0.5f * static_cast<float>(row) / kRows)};
      while (point.x < best.x && !HasRoomAt(point)) point.x += kStep;
      if (point.x < best.x) best = point;
    }
    return best + engine::vec2{kInside, 0};
  }

  // Raises the item's bubble by a tap on the item, as a player does, and lets it scale in.
  void RaiseBubble(const LostItemRubbishProxy& item) {
    const auto onItem = engine->ui().WorldToScreen(item.lostItemModel->transform().position());
    ASSERT_TRUE(onItem) << "the item is behind the camera";
    TapAt(*onItem);
    Run(0.4);
    ASSERT_TRUE(item.findOwnerView && item.findOwnerView->activeInHierarchy()) << "the item's tap raised no bubble";
  }

  // A world widget's rectangle on screen, the bounds of its corners.
  [[nodiscard]] engine::Rect OnScreen(const engine::Object& widget) const {
    engine::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const engine::vec3& corner : framework::WorldCorners(widget)) {
      const engine::vec2 point{Camera().WorldToScreenPoint(corner)};
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  [[nodiscard]] static const engine::Object& Board(const LostItemRubbishProxy& item) {
    return *item.findOwnerView->Find("Board");
  }

  void ExpectWhollyOnScreen(const engine::Object& widget) const {
    const engine::Rect rect = OnScreen(widget);
    EXPECT_GE(rect.x, 0) << widget.name();
    EXPECT_GE(rect.y, game::BottomBarTop().value_or(0)) << widget.name() << " reaches under the bottom bar";
    EXPECT_LE(rect.x + rect.width, Screen().x) << widget.name();
    EXPECT_LE(rect.y + rect.height, Screen().y) << widget.name();
  }

  // Taps the bubble's button at its middle and expects the thank-you window, and nothing behind the bubble.
  void ExpectTapReachesButton(const LostItemRubbishProxy& item) {
    const engine::vec2 middle = OnScreen(item.findOwnerButton->object()).center();
    EXPECT_FALSE(engine->ui().HitTest(middle)) << "a screen widget covers the bubble";
    TapAt(middle);
    EXPECT_TRUE(RunUntil([] { return framework::WindowMgr::Instance().IsOpen("LostItemsWindow"); }, 1))
        << "the tap at the bubble's button opened no thank-you window";
    EXPECT_FALSE(framework::WindowMgr::Instance().IsOpen("UpgradeWindow")) << "the tap went through to the carriage";
  }
};

// An item against the left wall, at the widest and the closest zoom: the bubble slides in to stay whole.
TEST_F(LostItemBubbleGameTest, ABubbleByTheLeftEdgeStaysWhollyOnScreenAndTakesItsTapAtEveryZoom) {
  for (const bool closest : {false, true}) {
    SCOPED_TRACE(closest ? "closest" : "widest");
    Start();
    auto& cameraMgr = game::CameraMgr::Instance();
    cameraMgr.OrSize = static_cast<float>(closest ? cameraMgr.minGraphicSize : cameraMgr.maxGraphicSize);
    Run(1);
    LookAtCarriageWithRoom();
    if (HasFatalFailure()) return;
    const LostItemRubbishProxy* dropped = DropLostItem(ByLeftWall());
    ASSERT_TRUE(dropped) << "no lost item by the left wall";
    const LostItemRubbishProxy& item = *dropped;
    RaiseBubble(item);
    if (::testing::Test::HasFatalFailure()) return;
    const float itemX = engine->ui().WorldToScreen(item.lostItemModel->transform().position())->x;
    ASSERT_LT(itemX, OnScreen(Board(item)).width / 2) << "a bubble centred on the item would fit: no left wall case";
    ExpectWhollyOnScreen(Board(item));
    ExpectTapReachesButton(item);
    Quit();
  }
}

// An item lying behind the next carriage's unlock panel: the bubble is drawn over the panel and takes the tap,
// though the panel's buttons stand nearer the camera.
TEST_F(LostItemBubbleGameTest, ABubbleBehindAnUnlockPanelTakesItsTapBeforeThePanel) {
  Start();
  // Raised where it lies in the open, then carried behind the panel's buy button; the bubble follows its item.
  LookAtCarriageWithRoom();
  if (HasFatalFailure()) return;
  LostItemRubbishProxy* dropped = DropLostItem(Screen() * 0.5f);
  ASSERT_TRUE(dropped) << "no lost item in the middle of the view";
  LostItemRubbishProxy& item = *dropped;
  RaiseBubble(item);
  if (HasFatalFailure()) return;
  game::UnlockUICTR& unlock = *game::WorldMgr::Instance().unlockUICTR;
  ASSERT_TRUE(unlock.UI && unlock.UI->activeSelf()) << "no carriage left to unlock";
  unlock.FocusUnlockUI();
  ASSERT_TRUE(RunUntil([&] { return unlock.IsUnlockUIInCameraView() && !game::CameraMgr::Instance().InFlight(); }, 5));
  Run(0.5);
  const engine::Object& buy = unlock.GuideButton->object();
  const engine::Ray sight = Camera().ScreenPointToRay(OnScreen(buy).center());
  const float panelDistance = glm::dot(buy.transform().position() - sight.origin, sight.direction);
  item.transform().SetPosition(sight.GetPoint(panelDistance + LostItemRubbishProxy::kBubbleDistance + 4));
  Run(0.2);

  const engine::vec2 middle = OnScreen(item.findOwnerButton->object()).center();
  ASSERT_TRUE(OnScreen(buy).Contains(middle)) << "the bubble's button does not lie over the panel's";
  const auto hits = engine->physics().RaycastAll(Camera().ScreenPointToRay(middle));
  const auto panelHit =
      std::ranges::find_if(hits, [&](const auto& hit) { return unlock.UI->Contains(hit.collider->object()); });
  const auto ownHit = std::ranges::find_if(
      hits, [&](const auto& hit) { return &hit.collider->object() == &item.findOwnerButton->object(); });
  ASSERT_TRUE(panelHit != hits.end() && ownHit != hits.end() && panelHit < ownHit)
      << "the panel's buy button should stand in front of the bubble's own tap area";
  ExpectWhollyOnScreen(Board(item));
  const double coins = game::CurrencyMgr::Instance().GetCoin();
  ExpectTapReachesButton(item);
  EXPECT_EQ(game::CurrencyMgr::Instance().GetCoin(), coins) << "the tap bought at the panel";
}

// An item lying under the button to the next carriage, shown over the bottom bar's left end: the bubble slides
// clear of the button, and a tap at its button's middle looks for the owner and flies nowhere.
TEST_F(LostItemBubbleGameTest, ABubbleOverTheNewCarriageButtonSlidesClearOfItAndTakesItsTap) {
  Start();
  game::CurrencyMgr::Instance().AddCoin(kEnoughForAnyCarriage);
  LookAtCarriageWithRoom();
  if (HasFatalFailure()) return;
  const auto* mainWindow = framework::WindowMgr::Instance().GetWindow("MainWindow");
  engine::Object* carriageButton = mainWindow->object().Find(game::MainGoToNewCarriageButton::ButtonPath);
  ASSERT_TRUE(carriageButton);
  // It slides in once the next carriage is affordable and its panel out of view.
  const auto shown = [&] {
    const auto area = engine->ui().ScreenRect(*carriageButton);
    return area && area->x >= 0 && carriageButton->Get<engine::Button>()->interactable;
  };
  ASSERT_TRUE(RunUntil(shown, 5)) << "the button to the next carriage never came in";
  Run(game::MainGoToNewCarriageButton::SlideDuration);
  const engine::Rect button = *engine->ui().ScreenRect(*carriageButton);
  int carriageTaps = 0;
  carriageButton->Get<engine::Button>()->onClick.Add([&] { ++carriageTaps; });

  LostItemRubbishProxy* dropped = DropLostItem(Screen() * 0.5f);
  ASSERT_TRUE(dropped) << "no lost item in the middle of the view";
  LostItemRubbishProxy& item = *dropped;
  RaiseBubble(item);
  if (HasFatalFailure()) return;
  // Carried along the floor until it lies under the button's middle.
  item.transform().SetPosition(OnSlotsFloor(button.center(), item));
  Run(0.2);
  const auto onItem = engine->ui().WorldToScreen(item.lostItemModel->transform().position());
  ASSERT_TRUE(onItem && button.Contains(*onItem)) << "the item does not lie under the button";

  const engine::Rect board = OnScreen(Board(item));
  EXPECT_TRUE(board.y >= button.max().y || board.x >= button.max().x) << "the bubble lies under the button";
  ExpectWhollyOnScreen(Board(item));
  // The finger finds the bubble's button where the interface projects it, as the bubble placed it.
  const auto* tapArea = item.findOwnerButton->object().Get<engine::BoxCollider>();
  const auto projected = engine->ui().WorldToScreen(tapArea->bounds().center);
  ASSERT_TRUE(projected);
  EXPECT_LT(glm::distance(*projected, OnScreen(item.findOwnerButton->object()).center()), 1);
  ExpectTapReachesButton(item);
  EXPECT_EQ(carriageTaps, 0) << "the tap went to the button to the next carriage";
  EXPECT_FALSE(game::WorldMgr::Instance().unlockUICTR->IsUnlockUIInCameraView())
      << "the view flew to the next carriage";
}

}  // namespace
}  // namespace app
