#include "engine/store/store.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"
#include "sdk_test.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

class AdsTest : public SdkTest {
 protected:
  // Starts the bundle and waits until both ad formats are loaded.
  void StartAds(const json& ads = json::object(), SDKBundleSettings settings = SDKBundleSettings::Shipped()) {
    WriteServices({{"ads", ads}});
    auto& sdk = StartSdk(std::move(settings));
    ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
    RunUntil([] { return AdsHandler::Instance().IsRewardADReady() && AdsHandler::Instance().IsInterstitialADReady(); },
             5);
  }
  void AskForReward() {
    AdManager::Instance().ShowRewardAD(
        "IncomeDouble", [this] { ++paid; }, [this] { ++failed; });
  }
  [[nodiscard]] std::vector<std::string> CountEvents() const {
    std::vector<std::string> names;
    for (const auto& event : Events("first_attribution"))
      if (event["name"].get<std::string>().starts_with("ad_Reward_Count")) names.push_back(event["name"]);
    return names;
  }
  int paid = 0;
  int failed = 0;
};

TEST_F(AdsTest, ARewardedAdWatchedToItsEndPaysOnceAfterTheCountdown) {
  StartAds();
  AskForReward();
  ASSERT_TRUE(dialogs.adUp);
  EXPECT_EQ(dialogs.shownCards.back(), services::AdCard::Rewarded);
  RunFor(4.9);
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(RunUntil([&] { return !dialogs.adUp; }, 1));
  EXPECT_EQ(paid, 0) << "the reward waits 0.1 s after the ad closes";
  RunFor(0.2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(dialogs.countdowns.front(), 5);
  EXPECT_EQ(dialogs.countdowns.back(), 1);
  RunFor(2);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(AdManager::Instance().RewardAdCount(), 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(Errors(), 0);

  const auto revenue = Events("first_attribution", "ad_revenue");
  ASSERT_EQ(revenue.size(), 1u);
  EXPECT_EQ(revenue[0]["params"]["revenue"], 0.01);
  EXPECT_EQ(revenue[0]["params"]["currency"], "USD");
  EXPECT_EQ(revenue[0]["params"]["ad_unit_id"], "local-rewarded-unit");
}

TEST_F(AdsTest, ARewardedAdClosedEarlyPaysNothing) {
  StartAds();
  AskForReward();
  RunFor(2);
  dialogs.closeButton();
  EXPECT_FALSE(dialogs.adUp);
  RunFor(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(AdManager::Instance().RewardAdCount(), 0);
}

TEST_F(AdsTest, NothingLoadedAsksForNothingAndPaysNothing) {
  StartAds({{"fill", false}});
  EXPECT_FALSE(AdManager::Instance().IsRewardADReady());
  AskForReward();
  EXPECT_EQ(failed, 1);
  EXPECT_FALSE(dialogs.adUp);
  RunFor(10);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(AdsTest, AMoreValuableInterstitialStandsInAndPaysWhenItCloses) {
  StartAds({{"revenue", 0.01}});
  // The interstitial that loads next is worth more than the loaded rewarded ad.
  AdsHandler::Instance().ShowInterstitialAD();
  RunFor(2.5);
  ASSERT_FALSE(dialogs.adUp);
  WriteServices({{"ads", {{"revenue", 0.02}}}});
  services::local::Runtime& runtime = engine->services().Get<services::local::Runtime>();
  runtime.config.ads.revenue = 0.02;
  RunFor(2);
  AskForReward();
  ASSERT_TRUE(dialogs.adUp);
  EXPECT_EQ(dialogs.shownCards.back(), services::AdCard::Interstitial);
  EXPECT_EQ(Logged("ShowRewardAD -> InterAsReward(HighEcpm)"), 1);
  RunFor(2.5);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsTest, InterstitialsWaitForTheOpenCooldownAndCountEachShow) {
  StartAds();
  AdManager::Instance().ShowInterstitialAD("CarriageUpgrade");
  EXPECT_FALSE(dialogs.adUp);
  EXPECT_EQ(AdManager::Instance().InterstitialAdCount(), 0);
  RunFor(61);
  ASSERT_TRUE(AdManager::Instance().IsInterstitialCanShow());
  AdManager::Instance().ShowInterstitialAD("CarriageUpgrade");
  ASSERT_TRUE(dialogs.adUp);
  EXPECT_EQ(AdManager::Instance().InterstitialAdCount(), 1);
  dialogs.closeButton();  // sooner than its 2 s
  EXPECT_FALSE(dialogs.adUp);
  EXPECT_FALSE(AdManager::Instance().IsInterstitialCanShow());
}

TEST_F(AdsTest, CountEventsGoOutOnceAcrossRestarts) {
  StartAds({{"rewarded_seconds", 0.5}});
  AskForReward();
  RunFor(1.5);
  ASSERT_EQ(paid, 1);
  engine->Quit();

  Boot();
  StartAds({{"rewarded_seconds", 0.5}});
  for (int reward = 0; reward < 4; ++reward) {
    ASSERT_TRUE(RunUntil([] { return AdsHandler::Instance().IsRewardADReady(); }, 3));
    AskForReward();
    RunFor(0.7);
  }
  EXPECT_EQ(paid, 5);
  EXPECT_EQ(AdManager::Instance().RewardAdCount(), 5);
  EXPECT_EQ(CountEvents(), (std::vector<std::string>{"ad_Reward_Count_1", "ad_Reward_Count_5"}));
}

}  // namespace
}  // namespace sdk
