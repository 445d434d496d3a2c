/*
 * Checks a scroll list that keeps views only for the rows near the viewport and reuses them as the
 * content moves. Each test makes a list over the same small scene, gives it numbered items, moves
 * the content and looks at which views are bound, where they lie and how many were ever created.
 * Moving the content directly needs a RefreshVisible call afterwards, while moves through the
 * scroll view reach the list as frames run. The last tests use the variant whose rows can have
 * extra gaps above them.
 */
#include "screens/list/virtual_grid_scroll_list.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/ui/canvas.h"
#include "support/temp_folder.h"

namespace screens {
namespace {

using engine::vec2;

// Remembers what it was last bound to, so a test can tell a reused view with new data from a stale
// one. The start value of -1 is never an item, since Items counts from 0.
class ItemView : public VirtualGridView<int> {
 public:
  using VirtualGridView::VirtualGridView;
  int shown = -1;
  int binds = 0;

 protected:
  void OnBind(const int& data, int /*index*/) override {
    shown = data;
    ++binds;
  }
};

constexpr vec2 kViewport{600, 500};

// A screen canvas with a 600 x 500 viewport whose content spans its width, and a hidden cell template.
class ListTest : public ::testing::Test {
 protected:
  ListTest() {
    engine::Object& canvas = engine.scene().Create("Canvas");
    canvas.Add<engine::RectTransform>();
    canvas.Add<engine::Canvas>();
    engine::Object& view = engine.scene().Create("View", &canvas);
    viewport = &view.Add<engine::RectTransform>();
    viewport->sizeDelta = kViewport;
    scroll = &view.Add<engine::ScrollRect>();
    engine::Object& contentObject = engine.scene().Create("Content", &view);
    content = &contentObject.Add<engine::RectTransform>();
    // Both anchors lie on the top edge, so sizeDelta.y is the content's height itself, and a width
    // delta of 0 keeps it as wide as the viewport.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->sizeDelta = {0, 0};
    scroll->content = content;
    // The template is a child of the content, so counts of the content's children include it
    // besides the views.
    cell = &engine.scene().Create("Instance", &contentObject);
    cell->Add<engine::RectTransform>();
  }

  template <class List = VirtualGridScrollList<ItemView, int>>
  List Make(int columns, vec2 cellSize, vec2 spacing, std::optional<engine::Padding> padding, bool grid,
            int buffer = 1) {
    // Returned without a copy or move: the list is built in the caller's variable, so its address
    // stays the same from construction on.
    return List(
        scroll, *viewport, *content, *cell, columns, cellSize, spacing, padding,
        [](engine::Object& object) { return std::make_unique<ItemView>(object); }, grid, buffer);
  }
  static std::vector<int> Items(int count) {
    std::vector<int> items(static_cast<size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    return items;
  }
  // Null when the item has no view at the moment, which is how tests see that a row is not bound.
  template <class List>
  static ItemView* ViewOf(List& list, int index) {
    ItemView* view = nullptr;
    list.TryGetView(index, view);
    return view;
  }
  // Larger values show later rows: the content hangs from the top and moves up. Nothing is rebound
  // until the list refreshes.
  void ScrollContentTo(float y) { content->anchoredPosition.y = y; }

  // The order of these three matters: the host takes the folder's path and the engine takes the
  // host, and they are destroyed the other way round.
  testing_support::TempFolder folder{"list-test"};
  engine::FixedHost host{folder.path()};
  engine::Engine engine{host};
  engine::RectTransform* viewport;
  engine::RectTransform* content;
  engine::ScrollRect* scroll;
  engine::Object* cell;
};

TEST_F(ListTest, EmptyListHasOnlyItsMarginsAndNoViews) {
  auto list = Make(3, {100, 100}, {10, 10}, engine::Padding{.left = 0, .right = 0, .top = 7, .bottom = 5}, true);
  list.SetData({});
  // Only the margins are left: 7 + 5 = 12.
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 12);
  EXPECT_EQ(list.ActiveViewCount(), 0);
  // With no items there is no last index to clamp to, so the scroll calls must leave the content
  // where it is and return no view.
  list.ScrollTo(3);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_EQ(list.GetOrScrollToView(0), nullptr);
  EXPECT_FALSE(cell->activeSelf());
}

TEST_F(ListTest, GridCentresEachRowByTheItemsInIt) {
  // The list takes its alignment from the layout group, which must exist before the list is made.
  // The group is then switched off, as it would otherwise place the cells as well.
  cell->parent()->Add<engine::GridLayoutGroup>().childAlignment = engine::Alignment::UpperCenter;
  auto list = Make(3, {100, 100}, {10, 10}, std::nullopt, true);
  const auto items = Items(10);
  list.SetData(items);
  EXPECT_EQ(list.GetRowCount(), 4);
  EXPECT_EQ(list.GetRowItemCount(3), 1);
  EXPECT_FALSE(content->object().Get<engine::GridLayoutGroup>()->enabled());
  EXPECT_FLOAT_EQ(content->sizeDelta.y, 4 * 100 + 3 * 10);
  // A full row is 320 wide in 600: it starts at 140; the lone last cell is centred by its own width.
  EXPECT_EQ(ViewOf(list, 0)->rect()->anchoredPosition, vec2(140, 0));
  // Item 5 is in row 1, column 2, at a pitch of 110 both ways. Item 9 is alone in row 3, so x =
  // (600 - 100) / 2 = 250 and y = -3 * 110.
  EXPECT_EQ(ViewOf(list, 5)->rect()->anchoredPosition, vec2(140 + 2 * 110, -110));
  EXPECT_EQ(ViewOf(list, 9)->rect()->anchoredPosition, vec2(250, -330));
  EXPECT_EQ(ViewOf(list, 9)->shown, 9);
}

TEST_F(ListTest, OutOfRangeArgumentsAreCorrected) {
  // Fewer than one column counts as one, giving 20 rows for 20 items. A negative buffer counts as
  // none: rows 0 to 5 are bound, since row 5 starting right at the lower edge of 500 is included.
  // A buffer of 1 adds row 6, making 7.
  const struct {
    int columns, buffer;
    int rows, active;
  } cases[] = {{0, 1, 20, 7}, {-3, 1, 20, 7}, {1, -2, 20, 6}};
  for (const auto& [columns, buffer, rows, active] : cases) {
    auto list = Make(columns, {100, 100}, {0, 0}, std::nullopt, true, buffer);
    const auto items = Items(20);
    list.SetData(items);
    EXPECT_EQ(list.GetRowCount(), rows) << columns;
    EXPECT_EQ(list.ActiveViewCount(), active) << columns << " " << buffer;
    list.Dispose();
  }
}

// A pitch of zero or less would put every row at one place and divide by zero in the visible range.
TEST_F(ListTest, ARowPitchOfZeroOrLessIsRefusedWhenTheListIsMade) {
  const struct { float cellHeight, spacing; } cases[] = {{0, 0}, {100, -100}, {-20, 10}};
  for (const auto& [cellHeight, spacing] : cases) {
    try {
      Make(1, {100, cellHeight}, {0, spacing}, std::nullopt, false);
      ADD_FAILURE() << cellHeight << " + " << spacing << " was taken";
    } catch (const std::invalid_argument& error) {
      // The text is checked too, so an invalid_argument thrown for some other reason does not pass
      // for this one.
      EXPECT_NE(std::string(error.what()).find("row pitch above zero"), std::string::npos) << error.what();
    }
  }
  EXPECT_TRUE(scroll->onValueChanged.empty());  // a refused list leaves no listener to a list that is gone
  EXPECT_NO_THROW(Make(1, {100, 1}, {0, 0}, std::nullopt, false));
}

TEST_F(ListTest, ListRowsFillTheInnerWidthAndIgnoreColumns) {
  cell->parent()->Add<engine::VerticalLayoutGroup>().childAlignment = engine::Alignment::UpperRight;
  auto list = Make(4, {50, 80}, {0, 20}, engine::Padding{.left = 30, .right = 10, .top = 5, .bottom = 0}, false);
  const auto items = Items(10);
  list.SetData(items);
  EXPECT_EQ(list.GetRowCount(), 10);
  const engine::RectTransform& row2 = *ViewOf(list, 2)->rect();
  // 600 - 30 - 10 = 560: the cell width of 50 is ignored. As the row fills the inner width, the
  // right alignment has nothing to shift and x stays at the left margin.
  EXPECT_EQ(row2.sizeDelta, vec2(560, 80));
  EXPECT_EQ(row2.anchoredPosition, vec2(30, -(5 + 2 * 100)));
}

TEST_F(ListTest, ScrollingOneRowHandsTheLeavingViewToTheEnteringRow) {
  auto list = Make(1, {100, 100}, {0, 0}, std::nullopt, false);
  const auto items = Items(50);
  list.SetData(items);
  ScrollContentTo(100);
  list.RefreshVisible();  // rows 0 to 7
  ItemView* first = ViewOf(list, 0);
  ASSERT_NE(first, nullptr);
  ScrollContentTo(200);
  list.RefreshVisible();  // rows 1 to 8
  EXPECT_EQ(ViewOf(list, 0), nullptr);
  // The same object, not just an equal one: row 0 gave its view back before row 8 asked for one,
  // so the count stays at 8.
  EXPECT_EQ(ViewOf(list, 8), first);
  EXPECT_EQ(first->shown, 8);
  EXPECT_EQ(list.CreatedViewCount(), 8);
}

TEST_F(ListTest, ViewsStayFewHoweverFarTheUserScrolls) {
  auto list = Make(3, {100, 100}, {10, 10}, std::nullopt, true);
  const auto items = Items(20000);
  list.SetData(items);
  int most = list.ActiveViewCount();
  // A step of 937 is more than eight rows of 110, so no row stays bound from one step to the next.
  // The 6667 rows are about 733,000 high, so the content never runs out.
  for (float y = 0; y < 700000; y += 937) {
    ScrollContentTo(y);
    list.RefreshVisible();
    most = std::max(most, list.ActiveViewCount());
  }
  EXPECT_LE(list.CreatedViewCount(), most);
  // The 500 high viewport touches at most 6 rows at this pitch, and the buffer adds one at each
  // end: 8 rows of 3.
  EXPECT_LE(list.CreatedViewCount(), 3 * 8);
  EXPECT_EQ(content->object().childCount(), static_cast<size_t>(list.CreatedViewCount()) + 1);

  const int created = list.CreatedViewCount();
  const auto few = Items(2);
  list.SetData(few);
  EXPECT_EQ(list.ActiveViewCount(), 2);
  // Views that are no longer needed are kept for reuse, not destroyed.
  EXPECT_EQ(list.CachedViewCount(), created - 2);
}

TEST_F(ListTest, ScrollingIsClampedToTheContent) {
  auto list = Make(1, {100, 100}, {0, 0}, std::nullopt, false);
  const auto shortItems = Items(3);
  list.SetData(shortItems);
  list.ScrollTo(2);
  // Three rows are 300 high and fit into 500, so there is nowhere to scroll to.
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

  const auto items = Items(30);
  list.SetData(items);
  // The view is there in the same call, without a frame or a refresh in between.
  ItemView* view = list.GetOrScrollToView(99);  // clamped to the last item
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 3000 - 500);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->shown, 29);
}

TEST_F(ListTest, ShrinkingWithoutResetRecyclesEverythingUntilScrolledBack) {
  auto list = Make(1, {100, 100}, {0, 0}, std::nullopt, false);
  const auto items = Items(100);
  list.SetData(items);
  ScrollContentTo(5000);
  list.RefreshVisible();
  const auto few = Items(5);
  // Without the reset the content stays at 5000, far below the 500 that five rows take, so no row
  // is in sight and all views go back.
  list.SetData(few, false);
  EXPECT_EQ(list.ActiveViewCount(), 0);
  ScrollContentTo(0);
  list.RefreshVisible();
  EXPECT_EQ(list.ActiveViewCount(), 5);
}

TEST_F(ListTest, ItemsFollowTheScrollViewsMoves) {
  auto list = Make(1, {100, 100}, {0, 0}, std::nullopt, false);
  const auto items = Items(100);
  list.SetData(items);
  engine.Frame();
  // No RefreshVisible here: the list must follow the scroll view by itself.
  scroll->SetNormalizedPosition({0, 0});  // the bottom
  engine.Frame();
  EXPECT_NE(ViewOf(list, 99), nullptr);
  EXPECT_EQ(ViewOf(list, 0), nullptr);
  list.Dispose();
  EXPECT_EQ(list.ActiveViewCount(), 0);
}

using OffsetList = OffsetVirtualGridScrollList<ItemView, int>;

TEST_F(ListTest, RowGapsPushLaterRowsDownAndNegativeOnesCountAsNone) {
  auto list =
      Make<OffsetList>(1, {100, 100}, {0, 0}, engine::Padding{.left = 0, .right = 0, .top = 5, .bottom = 0}, false);
  const auto items = Items(4);
  list.SetData(items);
  // Each gap lies above its own row and pushes all later ones too. The sums are 10, 10 and 40,
  // with -5 counted as 0. Row 3 has no entry and keeps the 40.
  const float gaps[] = {10, -5, 30};
  list.SetRowExtraOffsets(gaps);
  EXPECT_FLOAT_EQ(list.GetRowTop(0), 5 + 10);
  EXPECT_FLOAT_EQ(list.GetRowTop(1), 5 + 100 + 10);
  EXPECT_FLOAT_EQ(list.GetRowTop(2), 5 + 200 + 40);
  EXPECT_FLOAT_EQ(list.GetContentHeight(), 5 + 400 + 40);
  EXPECT_EQ(ViewOf(list, 3)->rect()->anchoredPosition.y, -(5 + 300 + 40));
}

TEST_F(ListTest, PositionInsideALargeGapKeepsTheRowAboveBound) {
  auto list = Make<OffsetList>(1, {100, 100}, {0, 0}, std::nullopt, false, 0);
  const auto items = Items(10);
  list.SetData(items);
  std::vector<float> gaps(10, 0);
  gaps[3] = 2000;  // rows 0 to 2 at 0..300, row 3 at 2300
  list.SetRowExtraOffsets(gaps);
  // The viewport now shows 1000 to 1500, entirely inside the gap between 300 and 2300. Even
  // without a buffer, the last row that starts above it stays bound.
  ScrollContentTo(1000);
  list.RefreshVisible();
  EXPECT_EQ(list.ActiveViewCount(), 1);
  EXPECT_NE(ViewOf(list, 2), nullptr);
}

}  // namespace
}  // namespace screens
