/*
 * Checks a demo scene of virtual lists through its label texts, item counts, created views and
 * item data. The fixture builds the scene and runs two frames before it looks up the controller,
 * so the tests begin with filled labels. They then press a button by its scene path, run one frame
 * and read the result.
 */
#include "devpanel/scroll_demo.h"

#include "devpanel_test.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace devpanel {
namespace {

class ScrollDemoTest : public testing::DevpanelTest {
 protected:
  ScrollDemoTest() {
    BuildScrollDemoScene(engine);
    Frames(2);
    demo = engine.scene().Find("ScrollDemo/VirtualGridScrollListDemo")->Get<VirtualGridScrollListDemoController>();
  }
  [[nodiscard]] std::string Label(std::string_view name) {
    return engine.scene()
        .Find(std::string("ScrollDemo/VirtualGridScrollListDemo/") + std::string(name))
        ->Get<engine::Text>()
        ->text;
  }

  VirtualGridScrollListDemoController* demo = nullptr;
};

TEST_F(ScrollDemoTest, StartsWithAThousandAndReloadsFromTheTopWithFewViews) {
  EXPECT_EQ(Label("Summary"), "Current Data Count: 1000");
  EXPECT_TRUE(Label("GridStats").starts_with("Grid Demo  Data:1000  Active:"));
  EXPECT_TRUE(Label("ListStats").starts_with("List Demo  Data:1000  Active:"));

  Click("ScrollDemo/VirtualGridScrollListDemo/btn20000");
  Frames(1);
  EXPECT_EQ(Label("Summary"), "Current Data Count: 20000");
  EXPECT_EQ(demo->verticalList()->Count(), 20000);
  // Kept for the comparison after btn100: going from 20000 items down to 100 must not lower the
  // number of created views.
  const int created = demo->gridList()->CreatedViewCount();
  EXPECT_LE(created, 3 * 12);  // the rows in view and one more each side

  Click("ScrollDemo/VirtualGridScrollListDemo/btn100");
  Frames(1);
  EXPECT_EQ(demo->gridList()->Count(), 100);
  EXPECT_GE(demo->gridList()->CreatedViewCount(), created);
}

TEST_F(ScrollDemoTest, ItemsCarryTheirTitlesHuesAndPrices) {
  const auto& cells = demo->gridDatas();
  EXPECT_EQ(cells[0].title, "Cell 0");
  EXPECT_EQ(cells[0].color.r, 0.95f);  // hue 0 is red
  // By index 59 the hue has come round to nearly red again.
  EXPECT_NEAR(cells[59].color.r, 0.95f, 1e-3);
  EXPECT_NEAR(cells[59].color.b, cells[0].color.b, 0.01f);
  // Index 9 costs 250 and the badge of index 0 reads 25, which fits 25 * (index + 1).
  EXPECT_EQ(demo->listDatas()[9].price, 250);

  DemoVerticalItemView* even = nullptr;
  DemoVerticalItemView* odd = nullptr;
  // Asserted, not expected, because both pointers are dereferenced below.
  ASSERT_TRUE(demo->verticalList()->TryGetView(0, even));
  ASSERT_TRUE(demo->verticalList()->TryGetView(1, odd));
  EXPECT_EQ(even->object()->Get<engine::Image>()->color, DemoVerticalItemView::kEvenRow);
  EXPECT_EQ(odd->object()->Get<engine::Image>()->color, DemoVerticalItemView::kOddRow);
  EXPECT_EQ(even->object()->Find("BadgeBg/Badge")->Get<engine::Text>()->text, "Cost 25");
}

}  // namespace
}  // namespace devpanel
