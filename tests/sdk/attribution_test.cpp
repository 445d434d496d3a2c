/*
 * Checks that revenue tiers, milestones and limited events reach their analytics channels the
 * right number of times, also when a channel fails to start or the game restarts. Start() brings
 * the bundle up with chosen service settings, trackers are then called directly, and the outcome
 * is read from the per-channel event log and the store. What could not be delivered waits in the
 * store and goes out once the channel is ready. The last two tests install the business-events
 * service by hand and skip the bundle's start.
 */
#include <thread>

#include "engine/store/store.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/sdk_time.h"
#include "sdk_test.h"
#include "services/outside.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

class AttributionTest : public SdkTest {
 protected:
  // Runs one second past initialization, so that work left for the following frames, such as
  // sending stored milestones, is done before a test looks.
  void Start(const json& services = json::object(), SDKBundleSettings settings = SDKBundleSettings::Shipped()) {
    WriteServices(services);
    auto& sdk = StartSdk(std::move(settings));
    ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
    RunFor(1);
  }
  static void Impression(double revenue) {
    BVLtvTracker::Instance().OnPaidEvent("unit", {.networkName = "net", .revenue = revenue});
  }
  [[nodiscard]] std::vector<std::string> LtvNames() const {
    std::vector<std::string> names;
    for (const auto& event : Events("game_analytics"))
      if (auto name = event["name"].get<std::string>(); name.starts_with("user_value_achieved:bv_ltv"))
        names.push_back(name.substr(name.find(':') + 1));
    return names;
  }
};

TEST_F(AttributionTest, LifetimeRevenueFiresEachEarlyTierOnceAndIgnoresMissingRevenue) {
  Start();
  Impression(0.1);
  Impression(-1);  // none reported
  EXPECT_FLOAT_EQ(engine->store().GetFloat(BVLtvTracker::LTV_TOTAL_KEY), 0.1f);
  // The total is now 0.16, the refused -1 having left it at 0.1. Four tiers have fired by this
  // point.
  Impression(0.06);
  auto names = LtvNames();
  // Sorting is by text, so "bv_ltv_1d_10" comes before "bv_ltv_1d_5".
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<std::string>{"bv_ltv_1d_10", "bv_ltv_1d_15", "bv_ltv_1d_5", "bv_ltv_2d_15"}));
  // Raises the total to 0.17, which must not fire the same tiers again.
  Impression(0.01);
  EXPECT_EQ(LtvNames().size(), 4u);
  EXPECT_EQ(Events("second_attribution", "bv_ltv_1d_5").size(), 1u);
  EXPECT_TRUE(BVLtvTracker::Instance().pending().empty());
  EXPECT_EQ(engine->store().GetInt("BV_LTV_DONE_bv_ltv_2d_15"), 1);
}

TEST_F(AttributionTest, LimitedShowEventsStopAtFiftyAnInstall) {
  Start();
  int sent = 0;
  // LogEvent tells whether the event went out, so the sum counts the ones sent: 50 of 51.
  for (int i = 0; i < 51; ++i) sent += SecondAttributionMgr::LogEvent("ad_Total_Reward_Showed", std::nullopt);
  EXPECT_EQ(sent, 50);
  // The limit is kept by event name; one name running out does not block another.
  EXPECT_TRUE(SecondAttributionMgr::LogEvent("ad_Total_Interstitial_Showed", std::nullopt));
  EXPECT_TRUE(SecondAttributionMgr::LogEvent("anything_else", std::map<std::string, std::string>{{"", "dropped"}}));
  EXPECT_EQ(Events("second_attribution", "anything_else").at(0)["params"], json::object());
}

TEST_F(AttributionTest, AMilestoneWaitsForItsChannelAcrossARestart) {
  // One of three channels is down, so a milestone is delivered to two and stays pending for the
  // third.
  Start({{"analytics", {{"failing", {"app_events"}}}}});
  BVMilestoneTracker::Instance().OnActiveMinutes(5);
  for (const char* name : {"bv_time5_d0", "bv_time5_d2"}) {
    EXPECT_EQ(Events("app_analytics", name).size(), 1u) << name;
    EXPECT_EQ(Events("second_attribution", name).size(), 1u) << name;
    EXPECT_TRUE(Events("app_events", name).empty()) << name;
  }
  EXPECT_EQ(engine->store().GetInt("BV_MILESTONE_PENDING_bv_time5_d0_FB"), 1);
  engine->Quit();

  Boot();
  // The default settings have no failing channel. The stored milestone goes to the channel that
  // missed it, and the log, which spans both runs, still holds one for app_analytics.
  Start();
  EXPECT_EQ(Events("app_events", "bv_time5_d0").size(), 1u);
  EXPECT_EQ(Events("app_analytics", "bv_time5_d0").size(), 1u);
  EXPECT_FALSE(engine->store().HasKey("BV_MILESTONE_PENDING_bv_time5_d0_FB"));
}

TEST_F(AttributionTest, LevelMilestonesGoOutOnceAndWaitingOnesSurviveARestart) {
  Start({{"analytics", {{"failing", {"app_events"}}}}});
  // Passing level 8 directly also sends milestones named for levels 2, 6 and 7, seven in all. The
  // repeated call adds none.
  BVMilestoneTracker::Instance().OnLevelPass(8);
  BVMilestoneTracker::Instance().OnLevelPass(8);  // offered again: still once
  std::vector<std::string> sent;
  for (const auto& event : Events("app_analytics"))
    if (auto name = event["name"].get<std::string>(); name.starts_with("bv_level")) sent.push_back(name);
  std::ranges::sort(sent);
  EXPECT_EQ(sent, (std::vector<std::string>{"bv_level2_d90", "bv_level6_d0", "bv_level6_d90", "bv_level7_d0",
                                            "bv_level7_d2", "bv_level7_d3", "bv_level8_d7"}));
  EXPECT_EQ(engine->store().GetInt("BV_MILESTONE_PENDING_bv_level6_d90_FB"), 1);
  engine->Quit();

  Boot();
  Start();
  EXPECT_EQ(Events("app_events", "bv_level6_d90").size(), 1u);
  EXPECT_EQ(Events("app_events", "bv_level8_d7").size(), 1u);
  EXPECT_FALSE(engine->store().HasKey("BV_MILESTONE_PENDING_bv_level6_d90_FB"));
}

TEST_F(AttributionTest, AFailedAppEventsStartIsTriedAgainOnReturnToTheGame) {
  Start({{"analytics", {{"failing", {"app_events"}}}}});
  BVMilestoneTracker::Instance().OnActiveMinutes(5);
  EXPECT_TRUE(Events("app_events", "bv_time5_d0").empty());
  // Mends the channel in the running service, without a restart.
  engine->services().Get<services::local::Runtime>().config.analytics.failing.clear();
  RunFor(1);
  EXPECT_TRUE(Events("app_events", "bv_time5_d0").empty());  // nothing retries by itself

  // Coming back to the game starts the failed channel again, and its success releases the waiting
  // milestone.
  AnalyticsManager::OnApplicationResume();
  RunFor(1);
  EXPECT_TRUE(AnalyticsManager::IsReady(AnalyticsService::AppEvents));
  EXPECT_EQ(Events("app_events", "bv_time5_d0").size(), 1u);
}

// A business-events service that answers its start from a thread of its own, as the native one may.
class ThreadedBusinessEvents final : public services::BusinessEvents {
 public:
  ~ThreadedBusinessEvents() override {
    // Destroying a std::thread that is still joinable ends the process. The check covers a service
    // that was never started.
    if (thread_.joinable()) thread_.join();
  }
  void Start(std::function<void(bool)> onReady) override {
    // The callback runs off the main thread. Start may be called once per object, as assigning
    // over a joinable thread would end the process.
    thread_ = std::thread([onReady = std::move(onReady)] { onReady(true); });
  }
  void LogEvent(std::string_view, const nlohmann::json&) override {}
  void SetUserProperty(std::string_view, const std::optional<std::string>&) override {}
  void SetBuild(std::string_view) override {}
  void Configure(std::string_view, std::string_view, std::string_view, bool) override {}
  void TrackAdRevenue(const nlohmann::ordered_json& fields) override { events.push_back(fields); }
  std::vector<nlohmann::ordered_json> events;

 private:
  std::thread thread_;
};

TEST_F(AttributionTest, TheBusinessEventsStartIsHandedToTheMainThread) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAndroidBusinessEventsSdk = true;
  InstallServices();
  auto owned = std::make_unique<ThreadedBusinessEvents>();
  // Taken before the pointer is moved away; it stays valid while the engine's services own the
  // object.
  ThreadedBusinessEvents& business = *owned;
  services::Outside::Of(*engine).businessEvents = std::move(owned);
  SDKBundleSettings::Register(engine->resources(), settings);
  BusinessEventsMgr& manager = BusinessEventsMgr::Instance();
  manager.Init();
  // The answer comes on the service's own thread, in real time.
  for (int frame = 0; frame < 2000 && !manager.isInitialized(); ++frame) {
    // Sleeping gives the other thread real time to answer, and the frame lets the main thread pick
    // the answer up. The loop gives up after 2000 rounds, at least 2 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine->Frame(false);
  }
  ASSERT_TRUE(manager.isInitialized());
  // Negative revenue means none was reported, so the event is still sent but without a revenue
  // field.
  manager.TrackAdRevenue("unit", {.networkName = "net", .revenue = -1});
  ASSERT_EQ(business.events.size(), 1u);
  EXPECT_FALSE(business.events[0].contains("revenue"));
  EXPECT_EQ(business.events[0]["ad_unit_id"], "unit");
}

TEST_F(AttributionTest, BusinessEventsWithoutTheirIdsStayOff) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAndroidBusinessEventsSdk = true;
  // An id of blanks counts as missing: although the service is switched on, Init() logs one error
  // and does not start it.
  settings.androidBusinessEventsAppId = " ";
  InstallServices();
  SDKBundleSettings::Register(engine->resources(), settings);
  BusinessEventsMgr::Instance().Init();
  RunFor(1);
  EXPECT_FALSE(BusinessEventsMgr::Instance().isInitialized());
  EXPECT_EQ(Logged("Init skipped", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace sdk
