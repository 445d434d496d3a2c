/*
 * Drives rewarded, interstitial and banner ads through AdManager and AdsHandler against the local
 * ad service, and checks the callbacks, counts, events and log lines that result. StartAds writes
 * the service settings, starts the bundle and lets ads load; tests then ask for an ad and run
 * frames until it ends or fails. What the services were asked to do is read back with Events(),
 * whose log outlives a restart, while dialogs shows what is on screen. Either format may stand in
 * for the other, so several tests check which one was tried and that one outcome is reported.
 */
#include <algorithm>

#include "engine/store/store.h"
#include "engine/ui/ui.h"
#include "sdk/ads/ad_manager.h"
#include "sdk/ads/ads_handler.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"
#include "services/local/local_ads.h"
#include "services/outside.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

class AdsTest : public SdkTest {
 protected:
  // Starts the bundle and waits until both ad formats are loaded.
  void StartAds(const json& ads = json::object(), SDKBundleSettings settings = SDKBundleSettings::Shipped()) {
    // The settings must be written before the bundle starts and reads them. The second wait is not
    // asserted on purpose of use: with "fill" false nothing loads and it simply runs out its 5 s.
    WriteServices({{"ads", ads}});
    auto& sdk = StartSdk(std::move(settings));
    ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
    RunUntil([] { return AdsHandler::Instance().IsRewardADReady() && AdsHandler::Instance().IsInterstitialADReady(); },
             5);
  }
  // Counts the outcome in paid or failed, so a test can tell a single callback from a repeated
  // one.
  void AskForReward() {
    AdManager::Instance().ShowRewardAD(
        "IncomeDouble", [this] { ++paid; }, [this] { ++failed; });
  }
  // Returns the names in the order they were logged, including those from before a restart.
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
  // The rewarded ad lasts 5 s, so at 4.9 s it is still up and nothing may have been paid.
  RunFor(4.9);
  EXPECT_EQ(paid, 0);
  ASSERT_TRUE(RunUntil([&] { return !dialogs.adUp; }, 1));
  const double closed = engine->time().unscaledTime();
  ASSERT_TRUE(RunUntil([&] { return paid == 1; }, 1));
  EXPECT_NEAR(engine->time().unscaledTime() - closed, 0.1, 0.02) << "the reward waits 0.1 s after the ad closes";
  EXPECT_EQ(dialogs.countdowns.front(), 5);
  EXPECT_EQ(dialogs.countdowns.back(), 1);
  // Runs on well past the payment to catch a second one.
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
  // Six more seconds outlast the whole 5 s countdown, so a timer left running after the close
  // would show up as a payment.
  RunFor(6);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(AdManager::Instance().RewardAdCount(), 0);
}

TEST_F(AdsTest, NothingLoadedAsksForNothingAndPaysNothing) {
  StartAds({{"fill", false}});
  EXPECT_FALSE(AdManager::Instance().IsRewardADReady());
  AskForReward();
  // The failure callback has already run when ShowRewardAD returns; no frame is needed.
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
  // The interstitial lasts 2 s, so it is gone by now and its slot has to be loaded again.
  RunFor(2.5);
  ASSERT_FALSE(dialogs.adUp);
  WriteServices({{"ads", {{"revenue", 0.02}}}});
  services::local::Runtime& runtime = engine->services().Get<services::local::Runtime>();
  // Alters the running service, so the interstitial loaded next is worth 0.02 while the rewarded
  // ad already in hand keeps 0.01.
  runtime.config.ads.revenue = 0.02;
  RunFor(2);
  AskForReward();
  ASSERT_TRUE(dialogs.adUp);
  EXPECT_EQ(dialogs.shownCards.back(), services::AdCard::Interstitial);
  EXPECT_EQ(Logged("ShowRewardAD -> InterAsReward(HighEcpm)"), 1);
  // Covers the 2 s interstitial and the short wait before the reward.
  RunFor(2.5);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsTest, InterstitialsWaitForTheOpenCooldownAndCountEachShow) {
  StartAds();
  // An interstitial is loaded by now, but the cooldown that runs from the start blocks it, and a
  // blocked request must not raise the count.
  AdManager::Instance().ShowInterstitialAD("CarriageUpgrade");
  EXPECT_FALSE(dialogs.adUp);
  EXPECT_EQ(AdManager::Instance().InterstitialAdCount(), 0);
  // One second more than the 60 s the opening cooldown takes at most for this to pass.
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
  // The count and the record of sent events must survive this quit; paid belongs to the fixture
  // and goes on from 1.
  engine->Quit();

  Boot();
  StartAds({{"rewarded_seconds", 0.5}});
  // Four more rewards bring the stored count from 1 to 5. Counts 2 to 4 send no event, and count 1
  // is not sent again.
  for (int reward = 0; reward < 4; ++reward) {
    ASSERT_TRUE(RunUntil([] { return AdsHandler::Instance().IsRewardADReady(); }, 3));
    AskForReward();
    // Enough for the 0.5 s ad and the 0.1 s wait before the reward.
    RunFor(0.7);
  }
  EXPECT_EQ(paid, 5);
  EXPECT_EQ(AdManager::Instance().RewardAdCount(), 5);
  EXPECT_EQ(CountEvents(), (std::vector<std::string>{"ad_Reward_Count_1", "ad_Reward_Count_5"}));
}

TEST_F(AdsTest, LoadFailuresWaitTwiceAsLongEachTimeUpToAMinuteAndASuccessStartsAgain) {
  WriteServices({{"ads", {{"fill", false}, {"load_delay", 0}}}});
  StartSdk();
  std::vector<double> loads;
  AdsHandler::Instance().OnInterLoadEvent.Subscribe([&] { loads.push_back(engine->time().unscaledTime()); });
  // Eight loads have seven gaps between them, 190 s in all, so 240 s leaves room.
  ASSERT_TRUE(RunUntil([&] { return loads.size() == 8; }, 240));
  // The wait doubles from 2 s and stops growing at 64 s, which is why the last two are equal.
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  for (size_t i = 0; i < std::size(waits); ++i) EXPECT_NEAR(loads[i + 1] - loads[i], waits[i], 0.1) << i;
  const auto interstitialLoads = [&] {
    return std::ranges::count_if(Events("ads", "load"), [](const json& line) {
      return line["params"] ==
             json{{"format", "interstitial"}, {"unit_id", SDKBundle::SDKSettings().androidInterstitialAdUnitID}};
    });
  };
  EXPECT_EQ(interstitialLoads(), 8) << "the ad service notes every load it is asked for";

  services::local::Runtime& runtime = engine->services().Get<services::local::Runtime>();
  runtime.config.ads.fill = true;
  // The longest wait is 64 s, so a retry is bound to fall within 70 s.
  ASSERT_TRUE(RunUntil([] { return AdsHandler::Instance().IsInterstitialADReady(); }, 70));
  // Filling is turned off before the show, so that the loads that follow the loaded ad fail again.
  runtime.config.ads.fill = false;
  AdsHandler::Instance().ShowInterstitialAD();
  ASSERT_EQ(Events("ads", "show").size(), 1u);
  EXPECT_EQ(Events("ads", "show")[0]["params"]["format"], "interstitial");
  dialogs.closeButton();
  // Drops the times of the earlier loads, so the gap measured is the one after the success.
  // Without a reset of the wait it would be far longer than 2 s.
  loads.clear();
  ASSERT_TRUE(RunUntil([&] { return loads.size() == 2; }, 5));
  EXPECT_NEAR(loads[1] - loads[0], 2, 0.1) << "the first failure after a success waits 2 s again";
}

TEST_F(AdsTest, WithoutAnAdServiceTheBannerCallsDoNothing) {
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  // The service is taken away before Init(), which then has nothing to work with. The single
  // warning covers Init() and the banner calls after it.
  services::Outside::Of(*engine).ads.reset();
  AdsHandler::Instance().Init();
  AdManager& ads = AdManager::Instance();
  ads.ShowBannerAD();
  ads.HideBannerAD();
  ads.DestoryannerAD();
  EXPECT_FALSE(ads.IsBannerADReady());
  EXPECT_EQ(ads.GetBannerHeigh(), 0);
  EXPECT_EQ(Logged("No ad service; ads stay unavailable", engine::LogLevel::Warning), 1);
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The cap is applied after
// rounding, so 180.5 becomes 180 and stays a number, while 180.6 becomes 181 and turns into the
// text "180+".
TEST(AdPlayDuration, RoundsHalvesToEvenAndCapsPast180) {
  const struct {
    double seconds;
    nlohmann::json shown;
  } cases[] = {{2.5, 2}, {3.5, 4}, {2.6, 3}, {180.4, 180}, {180.5, 180}, {180.6, "180+"}, {181, "180+"}};
  for (const auto& [seconds, shown] : cases) EXPECT_EQ(AdsHandler::PlayDurationValue(seconds), shown) << seconds;
}

TEST_F(AdsTest, TheAdServiceIsToldTheConsentThatFollowsFromTheAgeSignals) {
  // Status 1 withholds consent; status 0 and a null status both grant it. The do_not_sell flag is
  // the opposite of consent.
  const struct {
    json ageSignals;
    bool consent;
  } cases[] = {{{{"status", 1}}, false}, {{{"status", 0}}, true}, {{{"status", nullptr}}, true}};
  for (const auto& [ageSignals, consent] : cases) {
    Boot();
    WriteServices({{"age_signals", ageSignals}});
    StartSdk();
    ASSERT_TRUE(RunUntil([&] { return !Events("ads", "initialize").empty(); }, 10));
    const json asked = Events("ads", "initialize")[0]["params"];
    EXPECT_EQ(asked["has_user_consent"], consent) << ageSignals;
    EXPECT_EQ(asked["do_not_sell"], !consent) << ageSignals;
    engine->Quit();
    // Events are appended across boots, so without this the first "initialize" line would still be
    // that of the previous case.
    std::filesystem::remove(folder / "events.jsonl");
  }
}

TEST_F(AdsTest, ARewardedAdThatFailsToShowFallsBackToALoadedInterstitialWhenAllowed) {
  for (bool allowed : {true, false}) {
    Boot();
    // The captured log and the failure count belong to the fixture and would otherwise carry over
    // into the second round.
    lines.clear();
    failed = 0;
    SDKBundleSettings settings = SDKBundleSettings::Shipped();
    settings.enableAndroidInterstitialAsReward = allowed;
    // With "fail_show" ads load but cannot be shown. When standing in is allowed the interstitial
    // is tried and fails as well; otherwise the rewarded ad's failure is final. Both ways end in
    // one failed callback.
    StartAds({{"fail_show", true}}, settings);
    ASSERT_TRUE(AdsHandler::Instance().IsInterstitialADReady());
    AskForReward();
    RunFor(0.5);
    EXPECT_EQ(Logged("Reward FailedToDisplay, fallback to InterAsReward(NotReady)"), allowed ? 1 : 0);
    EXPECT_EQ(Logged("InterAsReward FailedToDisplay, type=NotReady"), allowed ? 1 : 0);
    EXPECT_EQ(failed, 1) << "one failure, once no ad could stand in";
    EXPECT_EQ(paid, 0);
    engine->Quit();
  }
}

TEST_F(AdsTest, AValuableInterstitialThatFailsToShowFallsBackToTheRewardedAd) {
  StartAds({{"fail_show", true}});
  int failures = 0;
  AdsHandler::Instance().OnRVFailedToShowEvent.Subscribe([&] { ++failures; });
  // The interstitial fails and hands over to the rewarded ad, which fails too. The chain has to
  // end there instead of going back to an interstitial.
  AdsHandler::Instance().ShowInterstitialAsReward(RewardShowType::HighEcpm);
  RunFor(0.5);
  EXPECT_EQ(Logged("InterAsReward HighEcpm failed, fallback to Reward"), 1);
  EXPECT_EQ(Logged("OnRewardedAdFailedToDisplayEvent"), 1) << "the rewarded ad was tried";
  EXPECT_EQ(failures, 1) << "the rewarded ad's own failure, with no interstitial left to stand in";
}

TEST_F(AdsTest, ClicksReachTheEventOfWhatIsShownAndTheAdService) {
  StartAds();
  // The cast holds because StartAds leaves the local ad service installed.
  auto& ads = static_cast<services::local::LocalAds&>(*services::Outside::Of(*engine).ads);
  int interstitialClicks = 0, rewardedClicks = 0;
  AdsHandler::Instance().OnInterClickEventEvent.Subscribe([&] { ++interstitialClicks; });
  AdsHandler::Instance().OnRVClickEevent.Subscribe([&] { ++rewardedClicks; });
  // Each show uses up an ad, so both formats are awaited anew. An ASSERT in here leaves the lambda
  // and not the test. The click has to come before the close, while the ad is still up.
  const auto showAndClick = [&](const std::function<void()>& show) {
    ASSERT_TRUE(RunUntil([] { return AdsHandler::Instance().IsInterstitialADReady(); }, 5));
    ASSERT_TRUE(RunUntil([] { return AdsHandler::Instance().IsRewardADReady(); }, 5));
    show();
    ads.Click();
    dialogs.closeButton();
    RunFor(0.5);
  };
  showAndClick([] { AdsHandler::Instance().ShowInterstitialAD(); });
  EXPECT_EQ(std::pair(interstitialClicks, rewardedClicks), std::pair(1, 0));
  EXPECT_EQ(Logged("OnInterClickEventEvent"), 1);
  // An interstitial shown in place of a rewarded ad counts its click as a rewarded one.
  showAndClick([] { AdsHandler::Instance().ShowInterstitialAsReward(RewardShowType::NotReady); });
  EXPECT_EQ(std::pair(interstitialClicks, rewardedClicks), std::pair(1, 1));
  EXPECT_EQ(Logged("InterAsReward ClickedEvent -> RVClick"), 1);
  showAndClick([] { AdsHandler::Instance().ShowRewardAD(); });
  EXPECT_EQ(std::pair(interstitialClicks, rewardedClicks), std::pair(1, 2));
  EXPECT_EQ(Events("ads", "ad_clicked").size(), 3u);
}

TEST_F(AdsTest, TheBannerHeightFollowsTheCanvasMatchAndKeepsItsLastValidValue) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableBanner = true;
  // These values are exact in binary, so the float colour equals the JSON numbers.
  settings.bannerBGColor = {0.5f, 0.25f, 1, 1};
  settings.canvasMatchWidthOrHeight = 0.5f;
  StartAds({}, settings);
  ASSERT_TRUE(RunUntil([] { return AdManager::Instance().IsBannerADReady(); }, 5));
  AdManager::Instance().ShowBannerAD();
  // A 50-unit banner at 96 dpi is 30 pixels tall.
  EXPECT_TRUE(dialogs.banner);
  EXPECT_FLOAT_EQ(dialogs.bannerPixels, 30);
  const auto colours = Events("ads", "set_banner_background_color");
  ASSERT_EQ(colours.size(), 1u);
  EXPECT_EQ(colours[0]["params"]["color"], json({0.5, 0.25, 1, 1}));

  // Halfway between matching the width and the height: the scale is the geometric mean of the two ratios.
  const struct {
    engine::ivec2 screen;
    float height;
  } cases[] = {{{750, 1334}, 40}, {{1500, 2668}, 25}, {{1500, 1334}, 30 / std::sqrt(2.0f) + 10}, {{0, 0}, 0}};
  for (const auto& [screen, height] : cases) {
    engine->ui().SetScreenSize(screen);
    const float expected = height > 0 ? height : 30 / std::sqrt(2.0f) + 10;  // no screen: the last valid height
    EXPECT_NEAR(AdManager::Instance().GetBannerHeigh(), expected, 1e-3) << screen.x << "x" << screen.y;
  }

  AdManager::Instance().DestoryannerAD();
  EXPECT_FALSE(dialogs.banner);
  EXPECT_EQ(Events("ads", "destroy_banner").size(), 1u);
}

}  // namespace
}  // namespace sdk
