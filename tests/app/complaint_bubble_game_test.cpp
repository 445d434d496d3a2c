// A passenger's complaint bubble in the real game: it rests over the head, and a passenger at the top of the
// picture has it come down below the top bar instead of sliding under the coins.
#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>

#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/new_customer_view_mgr.h"
#include "agents/passengers/overhead_widgets.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/ui/rect_transform.h"
#include "framework/view/view_helpers.h"
#include "screens/main/hud_cover.h"
#include "train/camera/camera_mgr.h"
#include "whole_game.h"

namespace app::testing {
namespace {

class ComplaintBubbleGameTest : public WholeGameTest {
 protected:
  void SetUp() override {
    Start([this] {
      for (const std::string_view key : {"GuideFirstCustomer", "GuideUnlockBed", "GuideClickRichMan"})
        engine->store().Set(std::string(key), int32_t{1});
    });
  }
  static game::NewCustomerView* AnyPassenger() {
    for (const auto& view : game::NewCustomerViewMgr::Instance().useCustomerViewList)
      if (view && view->object().activeInHierarchy() && view->ComplaintText) return view.get();
    return nullptr;
  }
  // The bubble's top edge on the screen, from the last layout.
  static float TopOnScreen(const game::CustomerComplaintText& bubble, const engine::Camera& camera) {
    float top = std::numeric_limits<float>::lowest();
    for (const engine::vec3& corner : framework::WorldCorners(bubble.object()))
      top = std::max(top, camera.WorldToScreenPoint(corner).y);
    return top;
  }
};

TEST_F(ComplaintBubbleGameTest, RestsOverTheHeadAndComesDownBelowTheTopBarAtTheTopOfThePicture) {
  ASSERT_TRUE(RunUntil([] { return AnyPassenger() != nullptr; }, 120)) << "no passenger came";
  ASSERT_TRUE(RunUntil([] { return game::TopBarBottom().has_value(); }, 5)) << "no top bar";
  game::NewCustomerView& passenger = *AnyPassenger();
  game::CustomerComplaintText& bubble = *passenger.ComplaintText;
  const engine::Camera& camera = *game::CameraMgr::Instance().MainCamera();
  const float barBottom = *game::TopBarBottom();
  const engine::Rect screen = camera.pixelRect();
  const float depth = camera.WorldToScreenPoint(passenger.transform().position()).z;

  // Where the passenger stands at a height on the screen, shown the complaint for a frame.
  const auto bubbleTopWithFeetAt = [&](float screenY) {
    passenger.transform().SetPosition(camera.ScreenToWorldPoint({screen.center().x, screenY, depth}));
    bubble.Show("There are far too few toilets on this train!");
    engine->Frame();
    engine->Frame();
    return TopOnScreen(bubble, camera);
  };

  const float middle = bubbleTopWithFeetAt(screen.y + screen.height * 0.4f);
  EXPECT_LT(middle, barBottom);
  EXPECT_EQ(bubble.Get<engine::RectTransform>()->anchoredPosition.y, bubble.restHeight) << "moved without need";

  for (const float feet : {barBottom - 40, screen.max().y - 10}) {
    const float top = bubbleTopWithFeetAt(feet);
    EXPECT_LE(top, barBottom) << "feet at " << feet << " of " << screen.max().y;
    EXPECT_GT(top, barBottom - 4 * game::CustomerComplaintText::kBarClearance) << "came down further than it must";
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace app::testing
