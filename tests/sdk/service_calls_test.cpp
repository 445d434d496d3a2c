// What the bundle hands its outside services, read off the event file the local stand-ins write, or off a
// scripted service where a failure has to be made.
#include <stdexcept>

#include "engine/core/time.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/analytics/app_events_mgr.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"
#include "services/local/local_analytics.h"
#include "services/outside.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

// Reads calls back from the event file. One service's lines stand in the order of its calls, so
// comparing names or positions checks what came first.
class ServiceCallsTest : public SdkTest {
 protected:
  // The names of one service's lines, in the order written.
  [[nodiscard]] std::vector<std::string> Names(std::string_view service) const {
    std::vector<std::string> names;
    for (const auto& event : Events(service)) names.push_back(event["name"]);
    return names;
  }
  [[nodiscard]] int IndexOf(std::string_view service, std::string_view name) const {
    const auto names = Names(service);
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  }
  // The keys of a line's [key, value] pairs, in order.
  static std::vector<std::string> Keys(const json& pairs) {
    // An array of pairs keeps the order the tests compare; a plain nlohmann object would sort its
    // keys and lose it.
    std::vector<std::string> keys;
    for (const auto& pair : pairs) keys.push_back(pair[0]);
    return keys;
  }
  static AppEventsMgr& AppEvents() { return AppEventsMgr::Instance(); }
};

TEST_F(ServiceCallsTest, AppEventsStartInTheirOrderAndReplayPurchasesFirst) {
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  // Nothing has started yet: true means that the call was kept for later, not that the service has
  // it.
  EXPECT_TRUE(AppEvents().LogEvent("early", std::nullopt));
  EXPECT_TRUE(AppEvents().LogEvent("early_map", json{{"count", 1}}));
  EXPECT_TRUE(AppEvents().LogPurchase(0.5f, "USD", std::nullopt));
  AppEvents().Init();
  ASSERT_TRUE(RunUntil([] { return AppEvents().IsInit(); }, 5));
  // The start calls come first. The purchase was logged last but is replayed before the events,
  // and the event without parameters goes before the one with a map.
  EXPECT_EQ(Names("app_events"), (std::vector<std::string>{"initialize", "set_auto_log_app_events_enabled",
                                                           "set_advertiser_tracking_enabled", "activate_app",
                                                           "purchase", "early", "early_map"}));
  EXPECT_EQ(Events("app_events", "set_auto_log_app_events_enabled")[0]["params"]["enabled"], false);
  EXPECT_EQ(Events("app_events", "set_advertiser_tracking_enabled")[0]["params"]["enabled"], true);
  EXPECT_EQ(Events("app_events", "early_map")[0]["params"]["count"], 1);

  // Once started, only a new request switches tracking on again.
  AnalyticsManager::InitAppEventsAdvertiserTracking(false);
  // Still the one line written during the start: false adds none, and the true below makes it two.
  EXPECT_EQ(Events("app_events", "set_advertiser_tracking_enabled").size(), 1u);
  AnalyticsManager::InitAppEventsAdvertiserTracking(true);
  EXPECT_EQ(Events("app_events", "set_advertiser_tracking_enabled").size(), 2u);
}

TEST_F(ServiceCallsTest, AppAnalyticsReplaysTheBareEventsKeptBeforeItWasReadyAheadOfThoseWithAParameter) {
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  // Both kinds are logged in turn so that the replay order shows: an event with an empty parameter
  // name counts as bare, bare ones go first, and within a kind the order of logging stays.
  AnalyticsManager::TrackAppAnalyticsCustomEvent("grouped", "ab_group", "B");
  AnalyticsManager::TrackAppAnalyticsCustomEvent("bare", "", nullptr);
  AnalyticsManager::TrackAppAnalyticsCustomEvent("grouped_later", "ab_group", "C");
  AnalyticsManager::TrackAppAnalyticsCustomEvent("bare_later", "", nullptr);
  AnalyticsManager::Start(AnalyticsService::AppAnalytics);
  ASSERT_TRUE(RunUntil([] { return AnalyticsManager::IsReady(AnalyticsService::AppAnalytics); }, 5));
  EXPECT_EQ(Names("app_analytics"),
            (std::vector<std::string>{"start", "bare", "bare_later", "grouped", "grouped_later"}));
  EXPECT_EQ(Events("app_analytics", "grouped")[0]["params"], (json{{"ab_group", "B"}}));
}

TEST_F(ServiceCallsTest, BeforeTheStartTwoHundredOfEachKindAreKeptAndSentInOrder) {
  // A failing start keeps the manager from getting ready, so everything logged below has to wait
  // in its queues.
  WriteServices({{"analytics", {{"failing", {"app_events"}}}}});
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  AppEvents().Init();
  RunFor(1);
  ASSERT_FALSE(AppEvents().IsReady());
  // e0 to e199 fill the queue for plain events. Map events and purchases have queues of their own,
  // so a full queue of one kind does not turn the others away, and a refused call returns false
  // instead of pushing out an older one.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(AppEvents().LogEvent(fmt::format("e{}", i), std::nullopt)) << i;
  EXPECT_FALSE(AppEvents().LogEvent("e200", std::nullopt)) << "the 201st is refused";
  EXPECT_TRUE(AppEvents().LogEvent("with_map", json{{"a", 1}})) << "map events are kept apart";
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(AppEvents().LogPurchase(0.01f, "USD", std::nullopt)) << i;
  EXPECT_FALSE(AppEvents().LogPurchase(0.01f, "USD", std::nullopt));

  // Lifts the failure in the running services instead of booting again, so the same manager still
  // holds its full queues when the resume makes it try the start once more.
  engine->services().Get<services::local::Runtime>().config.analytics.failing.clear();
  AnalyticsManager::OnApplicationResume();
  ASSERT_TRUE(RunUntil([] { return AppEvents().IsInit(); }, 5));
  std::vector<std::string> sent, expected;
  // The start calls, purchase and with_map begin with other letters, so the filter leaves e0 to
  // e199.
  for (const std::string& name : Names("app_events"))
    if (name.starts_with('e')) sent.push_back(name);
  for (int i = 0; i < 200; ++i) expected.push_back(fmt::format("e{}", i));
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(Events("app_events", "purchase").size(), 200u);
  EXPECT_EQ(Events("app_events", "with_map").size(), 1u);
}

// An app-events service whose start and purchases the test decides.
class ScriptedAppEvents final : public services::AppEvents {
 public:
  [[nodiscard]] bool IsInitialized() const override { return initialized; }
  // Only keeps the callbacks. The start stays open until the test calls finishStart, and hideGame
  // can be called at a chosen moment.
  void Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHideGame) override {
    finishStart = std::move(onInitialized);
    hideGame = std::move(onHideGame);
  }
  void SetAutoLogAppEventsEnabled(bool) override {}
  void SetAdvertiserTrackingEnabled(bool) override {}
  void ActivateApp() override {}
  void LogAppEvent(std::string_view, std::optional<double>, const nlohmann::json&) override {}
  void LogPurchase(float amount, std::string_view, const nlohmann::json&) override {
    // Amounts such as 2 are exact in a float, so the equality holds. The throw comes before the
    // push, which keeps a refused purchase out of the list; -1 matches none of the test's amounts.
    if (amount == refused) throw std::runtime_error("store closed");
    purchases.push_back(amount);
  }
  bool initialized = false;
  float refused = -1;
  std::vector<float> purchases;
  std::function<void()> finishStart;
  std::function<void(bool)> hideGame;
};

TEST_F(ServiceCallsTest, AFailedPurchaseStopsTheReplayAndTheServiceHoldsGameTimeWhileItHidesTheGame) {
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  auto owned = std::make_unique<ScriptedAppEvents>();
  // Taken before the move below: the pointer changes hands but the object stays where it is, so
  // the reference holds as long as the engine's services own it.
  ScriptedAppEvents& service = *owned;
  // Replaces the local service after the install and before Init, which hands its callbacks to
  // whatever service is in place.
  services::Outside::Of(*engine).appEvents = std::move(owned);
  for (float amount : {1.0f, 2.0f, 3.0f}) ASSERT_TRUE(AppEvents().LogPurchase(amount, "USD", std::nullopt));
  AppEvents().Init();
  // The replay runs inside finishStart, so the refused amount and the service's state are set
  // first.
  service.refused = 2;
  service.initialized = true;
  service.finishStart();
  // 1 goes out, 2 throws and 3 is not tried, so the purchases left keep their order and none is
  // lost.
  EXPECT_EQ(service.purchases, std::vector<float>{1});
  EXPECT_EQ(AppEvents().storedPurchases().size(), 2u) << "the refused one and the later one stay";
  EXPECT_EQ(Logged("LogPurchase failed: store closed", engine::LogLevel::Error), 1);

  service.refused = -1;
  // The resume replays from 2 on. 1 left the queue when it was sent, so it does not go out twice.
  AnalyticsManager::OnApplicationResume();
  EXPECT_EQ(service.purchases, (std::vector<float>{1, 2, 3}));
  EXPECT_TRUE(AppEvents().storedPurchases().empty());

  // False stops game time with a scale of 0 and true sets it back to 1.
  service.hideGame(false);
  EXPECT_EQ(engine->time().timeScale(), 0);
  service.hideGame(true);
  EXPECT_EQ(engine->time().timeScale(), 1);
}

TEST_F(ServiceCallsTest, WithoutABuildConfigurationGameAnalyticsStartsOnTheApplicationVersion) {
  // Tracked before the services are installed, so it is cached. The name and its value are joined
  // with a colon, which gives early:a in the file.
  AnalyticsManager::TrackCustomEvent("early", std::vector<json>{"a"});
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true && AnalyticsManager::IsGameStatsInitialized(); }, 10));
  const auto builds = Events("game_analytics", "set_build");
  ASSERT_EQ(builds.size(), 1u);
  EXPECT_EQ(builds[0]["params"]["build"], SDKBundle::ApplicationVersion());
  // The build has to be in place before the start, and the cached event follows only once the
  // service runs.
  EXPECT_LT(IndexOf("game_analytics", "set_build"), IndexOf("game_analytics", "start"));
  EXPECT_LT(IndexOf("game_analytics", "start"), IndexOf("game_analytics", "early:a"));
  EXPECT_EQ(Logged("使用默认版本号: " + SDKBundle::ApplicationVersion()), 1);
  EXPECT_EQ(Logged("GA未初始化，缓存 Design 事件: early:a"), 1);
  // The log brackets the upload: the line announcing 1 cached event, then the event itself, then
  // the line that all have been uploaded.
  EXPECT_LT(FirstLine("开始上传 1 个缓存的 GA 事件"), FirstLine("上传缓存的 Design 事件: early:a"));
  EXPECT_LT(FirstLine("上传缓存的 Design 事件: early:a"), FirstLine("所有缓存的 GA 事件已上传完成"));
}

TEST_F(ServiceCallsTest, TheUninstallTokenFollowsEveryRenewalOnceAppAnalyticsHasCheckedItself) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true && SecondAttributionMgr::IsInitialized(); }, 10));
  // Half a second of frames lets the first token arrive before the renewal brings the second.
  RunFor(0.5);
  // The cast relies on StartSdk having installed the local services; another implementation in
  // this place would make it undefined.
  auto& messaging = static_cast<services::local::LocalAppAnalytics&>(*services::Outside::Of(*engine).appAnalytics);
  messaging.RenewMessagingToken();
  std::vector<std::string> tokens;
  for (const auto& line : Events("second_attribution", "update_server_uninstall_token"))
    tokens.push_back(line["params"]["token"]);
  EXPECT_EQ(tokens, (std::vector<std::string>{"local-messaging-token-1", "local-messaging-token-2"}));
  EXPECT_EQ(Logged("Uninstall token updated"), 2);

  const auto names = Names("second_attribution");
  // Without at least four names, begin() + 4 below would run past the end.
  ASSERT_GE(names.size(), 4u);
  EXPECT_EQ(std::vector(names.begin(), names.begin() + 4),
            (std::vector<std::string>{"set_debug", "configure", "set_deep_link_timeout", "start"}));
  EXPECT_EQ(Events("second_attribution", "set_deep_link_timeout")[0]["params"]["milliseconds"], 60000);
  EXPECT_EQ(Events("second_attribution", "configure")[0]["params"], (json{{"dev_key", true}, {"app_id", false}}));
}

TEST_F(ServiceCallsTest, WithoutAppAnalyticsTheUninstallTokenIsNotRegistered) {
  WriteServices({{"analytics", {{"failing", {"app_analytics"}}}}});
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true && SecondAttributionMgr::IsInitialized(); }, 10));
  RunFor(0.5);
  EXPECT_EQ(Logged("uninstall-token registration skipped", engine::LogLevel::Warning), 1);
  EXPECT_TRUE(Events("second_attribution", "update_server_uninstall_token").empty());
  // Not only is nothing registered: the token is not even asked for.
  EXPECT_TRUE(Events("app_analytics", "get_messaging_token").empty());
}

TEST_F(ServiceCallsTest, AdRevenueReachesTheAttributionServicesWithItsFieldsInOrder) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAndroidBusinessEventsSdk = true;
  settings.enableAndroidBusinessEventsDebugMode = true;
  auto& sdk = StartSdk(settings);
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true && SecondAttributionMgr::IsInitialized(); }, 10));
  // The ad service names the country once it has started.
  ASSERT_TRUE(RunUntil(
      [] { return BusinessEventsMgr::Instance().isInitialized() && AppAnalyticsMgr::TryGetCountryCode(); }, 5));
  EXPECT_EQ(Events("business_events", "configure")[0]["params"],
            (json{{"app_secret", true}, {"app_id", true}, {"platform_app_id", true}, {"debug", true}}));

  const services::AdInfo info{.adUnitId = "unit-a",
                              .adFormat = "REWARDED",
                              .networkName = "net",
                              .networkPlacement = "net-slot",
                              .placement = "menu",
                              .revenue = 0.02,
                              .revenuePrecision = "exact"};
  // The call names unit-b while the information names unit-a. The report keeps both, ad_unit from
  // the information and ad_unit_id from the call, and the country, known from the ad service,
  // comes last.
  SecondAttributionMgr::OnPaidEvent("unit-b", info);
  const json revenue = Events("second_attribution", "ad_revenue").at(0)["params"];
  EXPECT_EQ(revenue["monetization_network"], "net");
  EXPECT_EQ(revenue["mediation_network"], SecondAttributionMgr::kMediationNetwork);
  EXPECT_EQ(revenue["currency"], "USD");
  EXPECT_EQ(revenue["revenue"], 0.02);
  EXPECT_EQ(revenue["additional"], json::parse(R"([["ad_unit","unit-a"],["ad_type","REWARDED"],["placement","menu"],
      ["ad_unit_id","unit-b"],["revenue_precision","exact"],["country","US"]])"));

  // An empty unit falls back to the information's unit-a. The second call has revenue -1 and no
  // format, placement or precision, so of the nine fields four remain.
  BusinessEventsMgr::Instance().TrackAdRevenue("", info);
  BusinessEventsMgr::Instance().TrackAdRevenue("unit-b", {.networkName = "net", .revenue = -1});
  const auto tracked = Events("business_events", "ad_revenue");
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(
      Keys(tracked[0]["params"]["fields"]),
      (std::vector<std::string>{"revenue", "network_name", "ad_unit_id", "ad_format", "placement", "network_placement",
                                "device_ad_mediation_platform", "revenue_precision", "country_code"}));
  EXPECT_EQ(tracked[0]["params"]["fields"][2][1], "unit-a") << "the information's unit when the call names none";
  EXPECT_EQ(Keys(tracked[1]["params"]["fields"]),
            (std::vector<std::string>{"network_name", "ad_unit_id", "device_ad_mediation_platform", "country_code"}))
      << "no revenue when none was reported, and no empty texts";
}

TEST_F(ServiceCallsTest, ImpressionsNameTheUnitAndTheFormatAsTheAdInformationDoes) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Waits for both services, since an event logged earlier might not be in the file yet when
        // the counts below are read.
        return sdk.isInitialized() == true && AnalyticsManager::IsReady(AnalyticsService::AppAnalytics) &&
               AppEvents().IsReady();
      },
      10));
  // The calls say unit-b and Rewarded, the information unit-a and REWARDED_INTERSTITIAL; both
  // services must be told what the information says.
  const services::AdInfo info{.adUnitId = "unit-a", .adFormat = "REWARDED_INTERSTITIAL", .revenue = 0.001};
  AppAnalyticsMgr::Instance().OnPaidEvent("unit-b", info, PaidAdType::Rewarded);
  AppAnalyticsMgr::Instance().OnAppEventsPaidEvent("unit-b", info, PaidAdType::Rewarded);
  for (const auto& [service, name] : {std::pair{"app_analytics", "ad_impression"}, {"app_events", "AdImpression"}}) {
    const auto lines = Events(service, name);
    ASSERT_EQ(lines.size(), 1u) << service;
    EXPECT_EQ(lines[0]["params"]["ad_unit_name"], "unit-a") << service;
    EXPECT_EQ(lines[0]["params"]["ad_format"], "REWARDED_INTERSTITIAL") << service;
  }
}

// A first attribution service that takes no event.
class ClosedFirstAttribution final : public services::FirstAttribution {
 public:
  // Ready at once, so an event goes straight to LogEvent and its exception instead of waiting for
  // the start.
  void Start(std::function<void(bool)> onReady) override { onReady(true); }
  void LogEvent(std::string_view, const nlohmann::json&) override { throw std::runtime_error("closed"); }
  void SetUserProperty(std::string_view, const std::optional<std::string>&) override {}
  void SetBuild(std::string_view) override {}
  void SetGlobalProperty(std::string_view, std::string_view, bool) override {}
  void Configure(std::string_view, std::string_view, std::string_view) override {}
  void ReportAdRevenue(const AdRevenue&) override {}
};

TEST_F(ServiceCallsTest, AFirstAttributionEventThatFailsIsLoggedWithItsName) {
  InstallServices();
  SDKBundleSettings::Register(engine->resources());
  services::Outside::Of(*engine).firstAttribution = std::make_unique<ClosedFirstAttribution>();
  FirstAttributionMgr::Instance().Init();
  // The exception must end inside the manager: if it came out here, the test would fail before the
  // log is checked.
  AnalyticsManager::TrackFirstAttributionCustomEvent("level_Total_Count", std::nullopt);
  EXPECT_EQ(Logged("LogEvent failed: level_Total_Count, closed", engine::LogLevel::Error), 1);
}

TEST_F(ServiceCallsTest, TheFirstAttributionIsConfiguredBeforeItsStartAndKeysNeverReachTheFile) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return sdk.isInitialized() == true; }, 10));
  const auto names = Names("first_attribution");
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(std::vector(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"set_global_property", "configure", "start"}));
  EXPECT_EQ(Events("first_attribution", "set_global_property")[0]["params"],
            (json{{"key", "app version"}, {"value", SDKBundle::ApplicationVersion()}, {"override", true}}));
  // Reads the file as raw text instead of through Events, so a key is found under whatever
  // service, name or field it was written.
  std::ifstream file(folder / "events.jsonl");
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const SDKBundleSettings shipped = SDKBundleSettings::Shipped();
  for (const std::string& secret : {shipped.firstAttributionApiKey, shipped.firstAttributionSecretKey,
                                    shipped.appEventsAppId, shipped.defaultSecondAttributionDevKey})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

}  // namespace
}  // namespace sdk
