/*
 * Checks where widgets land once anchors, parents, layout groups and canvas scaling have been
 * applied. Tests build widgets on the fixture's 750 by 1334 canvas, run Frame to have the layout
 * worked out, then read rectangles whose origin is the lower left with y going up. Later tests
 * cover a canvas placed in the world and the conversion from canvas units to window pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout_group.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

// Compares field by field with a small tolerance for float arithmetic. A failure is reported at
// these lines and not at the caller's, so `what` has to name the case.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Size is the span between the anchors plus sizeDelta, and the pivot sits at its anchor point plus
// the position. Centred: 375 - 50 = 325 and 667 - 25 = 642. Stretched: 750 - 20 = 730 wide,
// starting at 10.
TEST_F(UiTest, RectFollowsAnchorsPivotAndStretch) {
  const struct {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  } cases[] = {
      {"centred", vec2(0.5f), vec2(0.5f), vec2(0.5f), vec2(0), {100, 50}, {325, 642, 100, 50}},
      {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 1264, 100, 50}},
      {"top right by its corner", vec2(1), vec2(1), vec2(1), vec2(-5), {50, 50}, {695, 1279, 50, 50}},
      {"stretched with insets", vec2(0), vec2(1), vec2(0.5f), vec2(0), {-20, -40}, {10, 20, 730, 1294}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30, 750, 80}},
      {"right half, pivot off centre", {0.5f, 0}, {1, 1}, {0, 0}, {10, 0}, {0, 0}, {385, 0, 375, 1334}},
  };
  for (const auto& c : cases) {
    auto& rect = engine.scene().Create(c.name, &canvasObject).Add<RectTransform>();
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.sizeDelta;
  }
  Frame();
  // One frame lays out every case together, and each widget is then found again by name, so the
  // names in the table must differ.
  for (const auto& c : cases)
    ExpectRect(canvasObject.Find(c.name)->Get<RectTransform>()->canvasRect(), c.expected, c.name);
}

TEST_F(UiTest, ChildrenFollowTheirParentsOffsetAndScale) {
  auto& parent = Widget("Parent", {100, 100, 200, 200});
  auto& child = Widget("Child", {10, 10, 50, 20}, &parent.object());
  parent.object().transform().SetLocalScale(vec3(2));  // about the parent's pivot, its lower left
  parent.object().transform().SetLocalPosition({0, 30, 0});
  Frame();
  // The parent's corner moves to (100, 130), and the child's offset and size double: 100 + 2 * 10
  // = 120, 130 + 2 * 10 = 150, and 100 by 40. Going back, (130 - 120) / 2 = 5.
  ExpectRect(child.canvasRect(), {120, 150, 100, 40}, "scaled child");
  EXPECT_NEAR(child.CanvasToLocal({130, 160}).x, 5, 0.01f);
}

TEST_F(UiTest, ScreenCanvasKeepsTheReferenceVisibleOrMatchesAnAxis) {
  const struct {
    ivec2 screen;
    Canvas::Fit fit;
    float match;
    vec2 size;
  } cases[] = {
      {{750, 1334}, Canvas::Fit::Expand, 0, {750, 1334}},
      {{1080, 1080}, Canvas::Fit::Expand, 0, {1334, 1334}},  // wider window: more canvas across
      {{375, 1334}, Canvas::Fit::Expand, 0, {750, 2668}},    // narrow window: more canvas down
      {{1080, 1080}, Canvas::Fit::Match, 0, {750, 750}},     // by width: the bottom is cut
      {{1080, 1080}, Canvas::Fit::Match, 1, {1334, 1334}},
  };
  // Expand takes the smaller of the two axis scales. For 1080 by 1080 these are 1.44 and 0.81, so
  // the canvas measures 1080 / 0.81, about 1334, each way. Match 0 takes the width's scale and
  // match 1 the height's.
  for (const auto& c : cases) {
    engine.ui().SetScreenSize(c.screen);
    canvas->fit = c.fit;
    canvas->match = c.match;
    Frame();
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->scale() * canvas->size().x, c.screen.x, 0.5f);
  }
}

TEST_F(UiTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
  auto& column = Widget("Column", {0, 0, 300, 400});
  auto& group = column.object().Add<VerticalLayoutGroup>();
  group.padding = {10, 10, 20, 0};
  group.spacing = 5;
  group.childAlignment = Alignment::UpperCenter;
  Widget("A", {0, 0, 100, 50}, &column.object());
  Widget("hidden", {0, 0, 100, 50}, &column.object()).object().SetActive(false);
  Widget("B", {0, 0, 200, 30}, &column.object());
  Frame();
  // The top padding of 20 puts A's top at 380 and its bottom at 330; B follows 5 lower, from 325
  // to 295. The hidden child takes neither height nor spacing. Each is centred on its own: (300 -
  // 100) / 2 = 100.
  ExpectRect(column.object().Find("A")->Get<RectTransform>()->canvasRect(), {100, 330, 100, 50}, "A");
  ExpectRect(column.object().Find("B")->Get<RectTransform>()->canvasRect(), {50, 295, 200, 30}, "B");
}

TEST_F(UiTest, GridFillsRowsAndFitterSizesTheContent) {
  auto& grid = Widget("Grid", {0, 0, 320, 10});
  auto& cells = grid.object().Add<GridLayoutGroup>();
  cells.cellSize = {100, 50};
  cells.spacing = {10, 10};
  cells.columns = 3;
  cells.padding = {5, 5, 5, 5};
  grid.object().Add<ContentSizeFitter>();  // height only
  for (int i = 0; i < 10; ++i) Widget("cell" + std::to_string(i), {0, 0, 1, 1}, &grid.object());
  Frame();
  // Ten cells in three columns need four rows, so the fitter replaces the height of 10 with 240.
  EXPECT_FLOAT_EQ(grid.size().y, 5 + 4 * 50 + 3 * 10 + 5);
  const Rect last = grid.object().Find("cell9")->Get<RectTransform>()->canvasRect();
  ExpectRect(last, {5, 5, 100, 50}, "tenth cell starts the fourth row");
  // Index 5 is the third column of the second row: x = 5 + 2 * 110 = 225, y = 240 - 5 - 60 - 50 =
  // 125. The cells' own 1 by 1 size gives way to cellSize.
  ExpectRect(grid.object().Find("cell5")->Get<RectTransform>()->canvasRect(), {225, 125, 100, 50}, "sixth");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(UiTest, WorldCanvasPlacesItsBoardInTheWorldAndIsNotHitOnScreen) {
  Object& board = engine.scene().Create("Board");
  auto& rect = board.Add<RectTransform>();
  rect.sizeDelta = {200, 100};  // pivot in the middle
  board.Add<Canvas>().space = Canvas::Space::World;
  board.transform().SetPosition({10, 2, 0});
  board.transform().SetLocalScale(vec3(0.01f));
  Picture("Bar", {0, 0, 200, 100}, &board).object().Get<RectTransform>()->anchorMin = vec2(0);
  Frame();
  const auto& lists = engine.ui().drawLists();
  // One list for the board and one for the fixture's own canvas.
  ASSERT_EQ(lists.size(), 2u);
  const UiDrawList& world = lists.front();  // world boards are drawn under the screen's canvases
  EXPECT_FALSE(world.screenSpace);
  // At a scale of 0.01 the board is 2 by 1 world units around (10, 2), so its corner is at (10 -
  // 1, 2 - 0.5).
  const vec4 corner = world.world * vec4(world.vertices[0].position, 0, 1);
  EXPECT_NEAR(corner.x, 9, 1e-4f);  // the board's lower left: its centre less half its size
  EXPECT_NEAR(corner.y, 1.5f, 1e-4f);
  EXPECT_EQ(engine.ui().HitTest({0, 0}), nullptr);
}

TEST_F(UiTest, ScreenRectScalesCanvasPixelsToTheWindow) {
  // Half the reference size on both axes, so the canvas scale is 0.5: x goes from 100 to 50 and
  // the height from 40 to 20.
  engine.ui().SetScreenSize({375, 667});
  auto& button = Widget("Button", {100, 200, 50, 40});
  Frame();
  const auto screen = engine.ui().ScreenRect(button.object());
  ASSERT_TRUE(screen);
  EXPECT_NEAR(screen->x, 50, 0.01f);
  EXPECT_NEAR(screen->height, 20, 0.01f);
  // The rectangle needs no picture, but the hit test does, and the new component takes part after
  // another frame.
  button.object().Add<Image>();
  Frame();
  EXPECT_EQ(engine.ui().HitTest(screen->center()), &button.object());
  button.object().SetActive(false);
  // An inactive widget has no screen rectangle, and this holds at once, without a frame in
  // between.
  EXPECT_FALSE(engine.ui().ScreenRect(button.object()));
}

}  // namespace
}  // namespace engine::testing
