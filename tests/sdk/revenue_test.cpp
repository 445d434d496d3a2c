/*
 * Follows the revenue of ad impressions from AppAnalyticsMgr to the analytics services. Reported
 * revenue adds to a set of ladders, and a ladder that reaches its threshold queues an event that
 * stays pending, in the store too, until the services have taken it; app events also gather a sum
 * of their own towards a purchase. Start has to bring the SDK up before Impression is called, and
 * the tests then read the event file, the ladders and the store.
 */
#include "engine/store/store.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk_test.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

class RevenueTest : public SdkTest {
 protected:
  // An ASSERT in a helper returns from the helper only, so the test body would run on after a
  // failed start.
  void Start(const json& services = json::object()) {
    WriteServices(services);
    auto& sdk = StartSdk();
    ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
    ASSERT_TRUE(RunUntil([] { return AnalyticsManager::IsReady(AnalyticsService::AppAnalytics); }, 5));
    RunFor(1);  // the other services start too
  }
  void Impression(double revenue) {
    AppAnalyticsMgr::Instance().OnPaidEvent("unit", {.networkName = "net", .revenue = revenue}, PaidAdType::Rewarded);
  }
};

TEST_F(RevenueTest, OneLargeImpressionCrossesEveryLadderAndEachEventReachesEveryService) {
  Start();
  // 0.15 passes five ladders at once, hence five Total_Revenue events; the value sent is the
  // gathered 0.15 and not the ladder's threshold.
  Impression(0.15);
  EXPECT_EQ(Events("app_analytics", "Total_Revenue").size(), 5u);
  for (const char* name : {"Total_Ads_Revenue_001", "Total_Ads_Revenue_01"}) {
    ASSERT_EQ(Events("app_analytics", name).size(), 1u) << name;
    EXPECT_DOUBLE_EQ(Events("app_analytics", name)[0]["params"]["value"].get<double>(), 0.15);
    EXPECT_EQ(Events("second_attribution", name).size(), 1u) << name;
    EXPECT_EQ(Events("game_analytics", std::string("user_value_achieved:") + name).size(), 1u) << name;
  }
  EXPECT_EQ(Events("app_events", "purchase").size(), 5u);
  EXPECT_TRUE(AppAnalyticsMgr::Instance().pending().empty());
  EXPECT_FALSE(engine->store().HasKey(AppAnalyticsMgr::kPendingKey));
}

TEST_F(RevenueTest, SmallImpressionsGatherAndAMissingRevenueCountsForNothing) {
  Start();
  Impression(0.007);
  Impression(-1);  // the network reported none
  const auto reported = Events("app_analytics", "ad_impression");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_DOUBLE_EQ(reported[1]["params"]["value"].get<double>(), -1);
  for (const auto& ladder : AppAnalyticsMgr::Instance().ladders()) EXPECT_FLOAT_EQ(ladder.AccumulatedRevenue, 0.007f);
  // 0.007 + 0.004 = 0.011 reaches the first ladder but not the second, which keeps the sum in
  // memory and in the store.
  Impression(0.004);
  EXPECT_EQ(Events("app_analytics", "Total_Ads_Revenue_001").size(), 1u);
  EXPECT_EQ(Events("app_analytics", "Total_Revenue").size(), 1u);
  EXPECT_FLOAT_EQ(AppAnalyticsMgr::Instance().ladders()[1].AccumulatedRevenue, 0.011f);
  EXPECT_FLOAT_EQ(engine->store().GetFloat("AD_REVENUE_002"), 0.011f);
}

TEST_F(RevenueTest, AQueuedEventWaitsForItsServiceAcrossARestartAndArrivesOnce) {
  Start({{"analytics", {{"failing", {"second_attribution"}}}}});
  Impression(0.01);
  ASSERT_EQ(AppAnalyticsMgr::Instance().pending().size(), 1u);
  EXPECT_EQ(Events("app_analytics", "Total_Ads_Revenue_001").size(), 1u);
  EXPECT_TRUE(Events("second_attribution", "Total_Ads_Revenue_001").empty());
  engine->Quit();

  Boot();
  // Writes a configuration without the failing list, so the waiting service now starts. The event
  // file goes on from the earlier run, so the count of 1 for app_analytics covers both runs.
  Start();
  EXPECT_EQ(Events("second_attribution", "Total_Ads_Revenue_001").size(), 1u);
  EXPECT_EQ(Events("app_analytics", "Total_Ads_Revenue_001").size(), 1u) << "delivered once per service";
  EXPECT_TRUE(AppAnalyticsMgr::Instance().pending().empty());
  Boot();
  Start();
  EXPECT_EQ(Events("second_attribution", "Total_Ads_Revenue_001").size(), 1u);
}

TEST_F(RevenueTest, AppEventsGatherRevenueUpToTheCountryThreshold) {
  Start();  // the local ad service places the user in the US: 0.05
  ASSERT_EQ(AppAnalyticsMgr::Instance().countryCode, "US");
  auto& manager = AppAnalyticsMgr::Instance();
  // 0.02 + 0.02 = 0.04 stays under 0.05, and the -1 adds nothing although it still yields an
  // AdImpression.
  for (double revenue : {0.02, -1.0, 0.02})
    manager.OnAppEventsPaidEvent("unit", {.revenue = revenue}, PaidAdType::Banner);
  EXPECT_EQ(Events("app_events", "AdImpression").size(), 3u);
  EXPECT_TRUE(Events("app_events", "purchase").empty());
  EXPECT_FLOAT_EQ(engine->store().GetFloat(AppAnalyticsMgr::PURCHASE_ACCUM_KEY), 0.04f);
  // 0.04 + 0.02 = 0.06 passes the threshold; the sum goes back to 0 and the extra 0.01 is not
  // carried over.
  manager.OnAppEventsPaidEvent("unit", {.revenue = 0.02}, PaidAdType::Banner);
  ASSERT_EQ(Events("app_events", "purchase").size(), 1u);
  EXPECT_FLOAT_EQ(engine->store().GetFloat(AppAnalyticsMgr::PURCHASE_ACCUM_KEY), 0);
}

TEST_F(RevenueTest, AnOldQueueIsUpgradedAndAnUnreadableOneIsDropped) {
  // Set before Start, which loads the queue. RequiredPlatforms 0 in this old form does not mean
  // that no service wants the event: it still goes out.
  engine->store().SetString(AppAnalyticsMgr::kPendingKey,
                            R"({"Events":[{"SchemaVersion":1,"RequiredPlatforms":0,"EventName":"Old",)"
                            R"("TotalRevenue":0.5,"AppAnalyticsSent":false,"SecondAttributionSent":false,)"
                            R"("AppEventsSent":false,"GameStatsSent":false}]})");
  Start();
  EXPECT_EQ(Events("app_analytics", "Old").size(), 1u);
  EXPECT_EQ(Events("game_analytics", "user_value_achieved:Old").size(), 1u);

  Boot();
  engine->store().SetString(AppAnalyticsMgr::kPendingKey, "{broken");
  Start();
  EXPECT_EQ(Logged("Load pending revenue events failed", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace sdk
