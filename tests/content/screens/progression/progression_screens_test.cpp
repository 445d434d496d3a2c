/*
 * Builds the progression templates in a bare engine and checks that the child paths listed here
 * resolve, so a renamed or moved part fails by its path.
 */
#include "content/screens/progression/progression_screens.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "progression/rate/rate_mgr.h"
#include "progression/rewards/ad_reward_window.h"

namespace content {
namespace {

class ProgressionScreensTest : public ::testing::Test {
 protected:
  ProgressionScreensTest() : host(std::filesystem::temp_directory_path() / "progression-screens-test"), engine(host) {
    AddProgressionScreens(engine);
  }
  engine::Object* Made(std::string_view path) { return engine.resources().Instantiate(path); }

  // Has to stay declared before the engine, which takes it in its constructor: members are built
  // in this order and destroyed in reverse.
  engine::FixedHost host;
  engine::Engine engine;
};

TEST_F(ProgressionScreensTest, TheWindowsHaveEveryPartTheirCodeLooksFor) {
  engine::Object* reward = Made("ui/Win_ADRewardWindow");
  ASSERT_NE(reward, nullptr);
  // A missing part is only an EXPECT, so one run reports them all; a missing template stops the
  // test, because Find would be called through a null pointer.
  for (std::string_view path :
       {"Root/Money/btnCollect", "Root/Speed/btnSpeed", "Root/Income/btnIncome", "Root/RichMan/btnCollect",
        "Root/Waiter/btnADS", "Root/Waiter/btnD", "Root/Waiter/btnD_Block", "Root/TitleBg/btnClose",
        "Root/Money/BG/Image_Cash/txtCount", "Root/Waiter/btnD/txtCount", "Root/Waiter/btnD_Block/txtCount",
        "Root/Waiter/Describe_Money", "Root/Waiter/BG/Describe_Money"})
    EXPECT_NE(reward->Find(path), nullptr) << path;
  engine::Object* rate = Made("ui/Win_RateWindow");
  ASSERT_NE(rate, nullptr);
  EXPECT_NE(rate->Find("Root/BG/btnYes"), nullptr);
  EXPECT_NE(rate->Find("Root/BG/btnNo"), nullptr);
  engine::Object* fly = Made("ui/Prefab/UIFly");
  ASSERT_NE(fly, nullptr);
  EXPECT_NE(fly->Find("imgIcon"), nullptr);
}

}  // namespace
}  // namespace content
