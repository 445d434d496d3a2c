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
    // The main screen as the screens build it: an empty offer group and an empty left panel.
    engine.resources().AddTemplate("ui/Win_MainWindow", [](engine::Object& root) {
      auto& scene = engine::Engine::Current().scene();
      engine::Object& inner = scene.Create("Root", &root);
      scene.Create("ADS", &scene.Create("Bottom", &inner));
      scene.Create("LeftPanel", &inner);
    });
    AddProgressionScreens(engine);
  }
  engine::Object* Made(std::string_view path) { return engine.resources().Instantiate(path); }

  engine::FixedHost host;
  engine::Engine engine;
};

TEST_F(ProgressionScreensTest, TheMainScreenCarriesAnOfferButtonPerRotationTypeAndTheBoostTimers) {
  engine::Object* main = Made("ui/Win_MainWindow");
  ASSERT_NE(main, nullptr);
  std::vector<game::RewardItemType> offers;
  for (size_t i = 0; i < main->Find("Root/Bottom/ADS")->childCount(); ++i) {
    const auto* offer = main->Find("Root/Bottom/ADS")->child(i).Get<game::BottomAdItemVeiw>();
    ASSERT_NE(offer, nullptr);
    offers.push_back(offer->rewardItemType);
    EXPECT_NE(main->Find("Root/Bottom/ADS")->child(i).Find(game::BottomAdItemVeiw::kProgressPath), nullptr);
  }
  EXPECT_EQ(offers, std::vector<game::RewardItemType>(game::RewardMgr::rewardItemTypes.begin(),
                                                      game::RewardMgr::rewardItemTypes.end()));
  engine::Object* left = main->Find("Root/LeftPanel");
  ASSERT_EQ(left->childCount(), 4u);
  for (size_t i = 0; i < left->childCount(); ++i) {
    EXPECT_NE(left->child(i).Get<game::LeftItemView>(), nullptr);
    EXPECT_NE(left->child(i).Find("Text"), nullptr);
    EXPECT_NE(left->child(i).Find("timeBg"), nullptr);
  }
}

TEST_F(ProgressionScreensTest, TheWindowsHaveEveryPartTheirCodeLooksFor) {
  engine::Object* reward = Made("ui/Win_ADRewardWindow");
  ASSERT_NE(reward, nullptr);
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
