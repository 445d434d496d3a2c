/*
 * Runs small view components for a known number of frames and checks what they show: counting
 * texts, a fading selection, a rise, a linked object, a marker turned with the camera and a click.
 * The fixture supplies one empty target, to which a test adds the component it needs. The last
 * test needs no engine, since SlideOnScreen works on plain rectangles.
 */
#include "framework/view/view_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "../framework_test.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace framework {
namespace {

class ViewHelpersTest : public testing::FrameworkTest {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame();
  }
  engine::Object& target = engine.scene().Create("Target");
};

TEST_F(ViewHelpersTest, MoneyTextJumpsSmallStepsAndCountsLargeOnes) {
  target.Add<engine::Text>();
  auto& money = target.Add<AnimText>();
  money.SetHeadStr("$");
  const auto shown = [&] { return target.Get<engine::Text>()->text; };
  money.SetTarget(100);  // the first target jumps
  EXPECT_EQ(shown(), "$100");
  money.SetTarget(102);
  EXPECT_EQ(shown(), "$102");
  // A difference of 2 jumped, but 700 is large enough to be counted over 30 frames. After 15 of
  // them half is added: 102 + 350 = 452.
  money.SetTarget(802);
  EXPECT_EQ(shown(), "$102");  // counting starts with the next frame
  Frames(15);
  EXPECT_EQ(shown(), "$452");
  money.SetTarget(900);  // restarts from the value shown
  EXPECT_EQ(money.lastValue, 452);
  // One frame more than the 30 that a count takes.
  Frames(31);
  EXPECT_EQ(shown(), "$900");
  // Hidden and shown again, the next target jumps whatever the difference.
  target.SetActive(false);
  target.SetActive(true);
  money.SetTarget(950);
  EXPECT_EQ(shown(), "$950");
}

TEST_F(ViewHelpersTest, WholeNumberCountTruncatesEachStep) {
  target.Add<engine::Text>();
  auto& diamonds = target.Add<AnimIntText>();
  diamonds.SetTarget(0);
  // The first target jumped to 0, so this second one is counted, though a difference of 10 is
  // small.
  diamonds.SetTarget(10);
  std::vector<std::string> seen;
  for (int frame = 1; frame <= 30; ++frame) {
    engine.Frame();
    if (frame % 8 == 0 || frame == 30) seen.push_back(target.Get<engine::Text>()->text);
  }
  // 8 frames of 30 is 2.67 of 10, 16 is 5.33, 24 is 8; then the whole.
  EXPECT_EQ(seen, (std::vector<std::string>{"2", "5", "8", "10"}));
}

TEST_F(ViewHelpersTest, SelectionFadesAtFiveAlphaASecondAndHidesWhenFadedOut) {
  auto& image = target.Add<engine::Image>();
  image.color.a = 0.5f;
  auto& select = target.Add<SelectAnim>();
  select.Show(true);  // 0.5 to go: 0.1 s
  Frames(3);
  EXPECT_GT(image.color.a, 0.6f);
  EXPECT_LT(image.color.a, 1);
  select.Hide(true);  // from where the fade stands
  Frames(1);
  EXPECT_LT(image.color.a, 0.8f);
  // Less than 0.8 alpha is left, which at 5 a second is gone in under 0.16 s, so these frames
  // finish the fade. Reaching 0 also deactivates the object.
  Frames(15);
  EXPECT_EQ(image.color.a, 0);
  EXPECT_FALSE(target.activeSelf());
  // Without the fade the object is active and at full alpha at once, before another frame runs.
  select.Show(false);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_EQ(image.color.a, 1);
}

TEST_F(ViewHelpersTest, RiseGoesUpOnceForEachEnable) {
  auto& up = target.Add<UpProxy>();
  up.UpDistance = 2;
  up.timeMul = 2;
  Frames(40);
  EXPECT_NEAR(target.transform().position().y, 2, 1e-4f);
  target.SetActive(false);
  // Enabling again starts a new rise from the height already reached, so the object ends at 2 + 2
  // = 4. Forty frames leave time for a whole rise.
  target.SetActive(true);
  Frames(40);
  EXPECT_NEAR(target.transform().position().y, 4, 1e-4f);
}

TEST_F(ViewHelpersTest, LinkedObjectFollowsItsLinkWithinTheGate) {
  engine::Object& link = engine.scene().Create("Link");
  engine::Object& controlled = engine.scene().Create("Controlled");
  target.SetActive(false);  // fields first, as a template sets them
  auto& proxy = target.Add<ApearLinkProxy>();
  proxy.Link = &link;
  proxy.Controled = &controlled;
  link.SetActive(false);
  target.SetActive(true);
  engine.Frame();  // the gate starts open
  EXPECT_FALSE(controlled.activeSelf());
  link.SetActive(true);
  // The frame above used the open gate, so the link's new state may take several frames to reach
  // the controlled object. After 13 the gate has opened again.
  Frames(13);
  EXPECT_TRUE(controlled.activeSelf());
}

TEST_F(ViewHelpersTest, FloatsInFrontOfItsGoalFacingTheCamera) {
  engine::Object& camera = engine.scene().Create("Camera");
  camera.Add<engine::Camera>();
  camera.transform().SetPosition({0, 10, -10});
  camera.transform().LookAt({0, 0, 0});
  engine::Object& goal = engine.scene().Create("Rubbish");
  goal.transform().SetPosition({2, 0, 1});
  auto& marker = target.Add<LookCameraAndCloseTo>();
  marker.Goal = &goal;
  marker.Distance = 3;
  engine.Frame();
  // The marker belongs on the line from the goal to the camera, 3 units away from the goal.
  const engine::vec3 towardsCamera = glm::normalize(camera.transform().position() - goal.transform().position());
  EXPECT_NEAR(glm::distance(target.transform().position(), goal.transform().position() + towardsCamera * 3.0f), 0,
              0.05f);
  // A dot product of 1 means that both forward directions agree: the marker looks the way the
  // camera looks, not back at the camera.
  EXPECT_NEAR(
      glm::dot(target.transform().rotation() * engine::kForward, camera.transform().rotation() * engine::kForward), 1,
      1e-4f);
}

TEST_F(ViewHelpersTest, ClickNeedsPressAndReleaseCloseTogether) {
  auto& click = target.Add<ClickProxy>();
  int clicks = 0;
  click.SetEvent([&] { ++clicks; });
  // A release 10 pixels from the press still counts as a click, and one 20 pixels away does not.
  const struct {
    engine::vec2 release;
    int clicks;
  } cases[] = {{{110, 100}, 1}, {{120, 100}, 0}};
  for (const auto& [release, expected] : cases) {
    clicks = 0;
    engine::PointerEventData down;
    down.position = {100, 100};
    click.OnPointerDown(down);
    engine::PointerEventData up;
    up.type = engine::PointerEventType::Up;
    up.position = release;
    click.OnPointerUp(up);
    EXPECT_EQ(clicks, expected) << release.x;
  }
}

// A span slid on a 540 x 960 screen, 20 pixels in from its edges, clear of a bar along its foot, a button above
// the bar's left end and, in some cases, an offer above its right end at that height.
TEST(SlideOnScreen, TakesTheShortestSlideThatLandsOnScreenAndClearOfEverything) {
  // A Rect is x, y, width and height, so the bounds reach from 20 to 520 across and from 20 to 940
  // up, while a span gives its lower left and upper right corners.
  const engine::Rect bounds{20, 20, 500, 920};
  const engine::Rect bar{0, 0, 540, 200}, button{0, 240, 240, 100}, offer{300, 230, 240, 110};
  const std::vector<engine::Rect> hud{bar, button}, hudWithOffer{bar, button, offer}, topBar{{0, 800, 540, 160}};
  // Touching an edge counts as clear: the span at x 220 slides 20 to stand at 240, where the
  // button ends. With the offer starting at 300 that place is taken, so the span goes up from 290
  // to 340 instead. A span wider than the bounds is centred: 0 to 600 has its middle at 300 and
  // the bounds at 270, which gives -30. It then clears the bar and the button together, from 150
  // up to 340.
  const struct {
    const char* what;
    ScreenSpan span;
    const std::vector<engine::Rect>& areas;
    engine::vec2 slide;
  } cases[] = {
      {"clear already", {{100, 500}, {300, 600}}, hud, {0, 0}},
      {"off the left edge", {{-30, 500}, {170, 600}}, hud, {50, 0}},
      {"over the bar", {{300, 150}, {500, 250}}, hud, {0, 50}},
      {"on the button's right end", {{220, 290}, {420, 390}}, hud, {20, 0}},
      {"on the button's top", {{100, 320}, {300, 420}}, hud, {0, 20}},
      {"on the button, the offer beside it", {{220, 290}, {420, 390}}, hudWithOffer, {0, 50}},
      {"wider than the screen, over the bar", {{0, 150}, {600, 250}}, hud, {-30, 190}},
      {"wider than the screen, under a bar at the top", {{0, 850}, {600, 950}}, topBar, {-30, -150}},
  };
  for (const auto& [what, span, areas, slide] : cases) {
    const engine::vec2 got = SlideOnScreen(span, bounds, areas);
    EXPECT_NEAR(got.x, slide.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, slide.y, 1e-3f) << what;
  }
}

}  // namespace
}  // namespace framework
