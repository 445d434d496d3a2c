#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// A list 400 high showing content 1000 high, its top at the view's top.
class ScrollTest : public UiTest {
 protected:
  ScrollTest() {
    auto& view = Widget("View", {0, 0, 400, 400});
    view.object().Add<Image>();
    view.object().Add<RectMask>();
    scroll = &view.object().Add<ScrollRect>();
    content = &Widget("Content", {0, 0, 400, 1000}, &view.object());
    content->anchorMin = content->anchorMax = content->pivot = vec2(0, 1);
    content->anchoredPosition = vec2(0);
    scroll->content = content;
    Frame();
  }
  // Runs frames until the content stops; false if it still moves after `seconds`.
  bool Settle(float seconds = 5) {
    float previous = content->anchoredPosition.y;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      Frame();
      if (scroll->velocity() == vec2(0) && content->anchoredPosition.y == previous) return true;
      previous = content->anchoredPosition.y;
    }
    return false;
  }
  // The content's top relative to the view's top: 0 at the start, 600 at the end.
  float Scrolled() const { return content->anchoredPosition.y; }

  ScrollRect* scroll;
  RectTransform* content;
};

TEST_F(ScrollTest, AFlingCoastsSlowsDownAndStops) {
  Drag({200, 100}, {200, 220}, 4);  // 30 pixels a frame
  const float released = Scrolled();
  EXPECT_GT(scroll->velocity().y, 0);
  ASSERT_TRUE(Settle());
  EXPECT_GT(Scrolled(), released + 10);  // it coasted
  EXPECT_LE(Scrolled(), 600.01f);
}

TEST_F(ScrollTest, EdgesHoldTheContentElasticallyOrByClamping) {
  const struct {
    ScrollRect::Movement movement;
    float pull;  // pointer travel in y: negative pulls the top down past its edge
    float settled;
  } cases[] = {
      {ScrollRect::Movement::Elastic, -200, 0},
      {ScrollRect::Movement::Elastic, 900, 600},
      {ScrollRect::Movement::Clamped, -200, 0},
      {ScrollRect::Movement::Clamped, 900, 600},
  };
  for (const auto& c : cases) {
    content->anchoredPosition = vec2(0);
    scroll->movement = c.movement;
    Frame();
    Press({200, 200});
    for (int i = 1; i <= 10; ++i) MoveTo({200, 200 + c.pull * i / 10});
    Frame();
    const float pulled = Scrolled();
    if (c.movement == ScrollRect::Movement::Clamped) {
      EXPECT_NEAR(pulled, c.settled, 0.01f) << c.pull;
    } else {
      // Past the edge the content follows less than the finger.
      EXPECT_GT(std::abs(pulled - c.settled), 1) << c.pull;
      EXPECT_LT(std::abs(pulled - c.settled), std::abs(c.pull) - 1) << c.pull;
    }
    Release({200, 200 + c.pull});
    ASSERT_TRUE(Settle()) << c.pull;
    EXPECT_NEAR(Scrolled(), c.settled, 0.01f) << c.pull;
  }
}

TEST_F(ScrollTest, WheelScrollsByItsSensitivityAndStopsAtTheEnds) {
  std::vector<float> reported;
  scroll->onValueChanged.Add([&](vec2 position) { reported.push_back(position.y); });
  Wheel({200, 200}, -2);  // down the list
  Frame();
  EXPECT_NEAR(Scrolled(), 2 * scroll->scrollSensitivity, 0.01f);
  EXPECT_EQ(reported, std::vector<float>{content->anchoredPosition.y});
  Wheel({200, 200}, 5);  // past the top
  Frame();
  EXPECT_NEAR(Scrolled(), 0, 0.01f);
  Wheel({200, 200}, -100);
  Frame();
  EXPECT_NEAR(Scrolled(), 600, 0.01f);

  Picture("Badge", {300, 300, 50, 50});  // in front of the list: the wheel over it scrolls nothing
  Frame();
  Wheel({320, 320}, 3);
  Frame();
  EXPECT_NEAR(Scrolled(), 600, 0.01f);
}

// A window sets where its list starts while it fills the list and opens from nothing: the position holds once the
// rectangles are known, and the player's own scrolling takes over from it.
TEST_F(ScrollTest, APositionSetBeforeTheLayoutHoldsOnceLaidOut) {
  const struct {
    const char* when;
    float height;  // of the content when the position is set; 1000 afterwards
    float scale;   // of the view when the position is set; 1 afterwards
  } cases[] = {{"still empty", 0, 1}, {"scaled to nothing", 1000, 0}};
  for (const auto& c : cases) {
    content->sizeDelta.y = c.height;
    content->anchoredPosition = vec2(0);
    scroll->object().transform().SetLocalScale(vec3(c.scale));
    Frame();
    scroll->SetNormalizedPosition({0, 0.2f});
    EXPECT_TRUE(std::isfinite(Scrolled())) << c.when;
    content->sizeDelta.y = 1000;
    scroll->object().transform().SetLocalScale(vec3(1));
    Frame();
    EXPECT_NEAR(Scrolled(), 480, 0.01f) << c.when;  // 0.2 of the way up from the end at 600
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.2f, 0.001f) << c.when;
  }
  Wheel({200, 200}, 1);
  Frame();
  EXPECT_NEAR(Scrolled(), 480 - scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollTest, ContentIsClippedToTheView) {
  Picture("Inside", {0, 900, 400, 100}, &content->object());
  Picture("Below", {0, 0, 400, 100}, &content->object());
  Frame();
  const UiDrawList& list = engine.ui().drawLists().front();
  const auto clipped = std::ranges::count_if(list.batches, [](const UiBatch& batch) { return batch.clip.has_value(); });
  EXPECT_GT(clipped, 0);
  EXPECT_EQ(list.batches.back().clip, (Rect{0, 0, 400, 400}));
  EXPECT_EQ(engine.ui().HitTest({200, 50})->name(), "View");  // the row below is out of sight and out of reach
}

}  // namespace
}  // namespace engine::testing
