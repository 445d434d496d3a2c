/*
 * Drives a complete SDK start inside a test engine and reads the result back from log lines, from
 * the events the services recorded and from static state such as AgeSignalsMgr and
 * AnalyticsManager. A test that changes the services writes their configuration first, then calls
 * StartSdk, and advances time with RunFor or RunUntil before it counts anything that needs frames.
 * Boot begins another run within the same test, and stored values such as the build suffix carry
 * over it. Log texts are matched as written here, so rewording a message in the SDK breaks the
 * count that looks for it.
 */
#include <set>
#include <stdexcept>

#include "sdk/analytics/analytics_manager.h"
#include "sdk/consent/age_signals_mgr.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"
#include "services/outside.h"

namespace sdk {
namespace {

using testing::SdkTest;

class StartupTest : public SdkTest {
 protected:
  // The state is optional, and comparing it with true folds "not decided yet" and "false"
  // together. Tests that must tell an undecided start from a finished one ask has_value() instead.
  bool Initialised(const VIZUROdovovBehaviour& sdk) { return sdk.isInitialized() == true; }
};

TEST_F(StartupTest, FirstStartRunsConsentAgeSignalsAnalyticsAndAdsInOrder) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
  const int consent = FirstLine("收到GDPR/UMP回调");
  const int age = FirstLine("Age Signals检测完成");
  const int analytics = FirstLine("正在初始化Analytics...");
  const int ads = FirstLine("正在初始化Ads...");
  // This check has to precede the comparisons: a negative position would satisfy the next line by
  // itself. With consent at 0 or above, the chain of less-than checks forces the other three lines
  // to exist after it.
  ASSERT_GE(consent, 0);
  EXPECT_LT(consent, age);
  EXPECT_LT(age, analytics);
  EXPECT_LT(analytics, ads);
  EXPECT_EQ(Logged("=== SDK初始化完成 ==="), 1);
  EXPECT_TRUE(AgeSignalsMgr::Instance().CurrentResult.has_value());

  RunFor(3);  // the services start and the first events go out
  EXPECT_EQ(Errors(), 0);
  EXPECT_EQ(Events("game_analytics", "minutes_thousand:0").size(), 1u);
  EXPECT_EQ(Events("ads", "app_open").size(), 1u);
  // The keys are searched for in the full dump of an event as well as in the log, so a key nested
  // deep in the parameters is found too.
  for (const char* key : {"local-ad-sdk-key", "local-game-stats-secret-key", "local_first_attribution_key"}) {
    for (const auto& line : lines) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
    for (const auto& event : Events()) EXPECT_EQ(event.dump().find(key), std::string::npos) << event.dump();
  }
}

TEST_F(StartupTest, RefusesToStartBelowAnotherObjectOrWithoutItsSettings) {
  // Only the services are installed here, not the settings. The settings error is counted once
  // after both objects were added, so the object below a parent is turned away before its settings
  // are looked up.
  InstallServices();
  engine::Object& parent = engine->scene().Create("Game");
  engine->scene().Create("VIZUROdovov", &parent).Add<VIZUROdovovBehaviour>();
  EXPECT_EQ(Logged("root level of the scene", engine::LogLevel::Error), 1);

  auto& orphan = engine->scene().Create("VIZUROdovov").Add<VIZUROdovovBehaviour>();
  EXPECT_EQ(Logged("Can't find VIZUROdovov Settings file.", engine::LogLevel::Error), 1);
  RunFor(1);
  // A refused component stays undecided; it does not become false, so code waiting on it must not
  // expect an answer.
  EXPECT_FALSE(orphan.isInitialized().has_value());
}

TEST_F(StartupTest, ConsentThatNeverAnswersIsOutwaitedOnceAtSixtySeconds) {
  WriteServices({{"consent", {{"status", "required"}}}});
  dialogs.answerConsentAtOnce = false;
  auto& sdk = StartSdk();
  // The two runs end at 59.5 and 60.5 seconds, on either side of the limit, so a limit that moves
  // by more than half a second in either direction fails one of the checks.
  RunFor(59.5);
  EXPECT_EQ(dialogs.consentForms, 1);
  EXPECT_FALSE(sdk.isInitialized().has_value());
  RunFor(1);
  EXPECT_TRUE(Initialised(sdk));
  EXPECT_EQ(Logged("等待回调中..."), 4);  // 30, 40, 50 and 60 s
  EXPECT_EQ(Logged("超时强制初始化SDK", engine::LogLevel::Warning), 1);

  dialogs.pendingConsent(true);  // the form answered too late is no longer heard
  RunFor(1);
  // The count is taken over the whole run: a second core initialisation set off by the late answer
  // would make it 2.
  EXPECT_EQ(Logged("=== 开始SDK核心初始化 ==="), 1);
}

TEST_F(StartupTest, AMissingAgeSignalsServiceLeavesTheWatchdogToStartTheSdk) {
  WriteServices({{"age_signals", {{"available", false}}}});
  auto& sdk = StartSdk();
  // Nothing carries the chain on once the age step has failed, so the start is still undecided at
  // 58 seconds and is there by 61, after the sixty second watchdog.
  RunFor(58);
  EXPECT_FALSE(sdk.isInitialized().has_value());
  EXPECT_EQ(Logged("Failed to initialize AgeSignalsMgr", engine::LogLevel::Error), 1);
  RunFor(3);
  EXPECT_TRUE(Initialised(sdk));
}

TEST_F(StartupTest, WithoutAgeSignalsTheChainGoesFromConsentStraightToTheSdk) {
  auto& sdk = StartSdk(SDKBundleSettings::Shipped(),
                       [](VIZUROdovovBehaviour& component) { component.enableAgeSignals = false; });
  // The limit is 2 seconds where other tests allow 10, which keeps a start that was merely rescued
  // by the watchdog from passing.
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 2));
  EXPECT_EQ(Logged("Age Signals已禁用，直接跳过"), 1);
  EXPECT_EQ(Logged("Requesting age signals..."), 0);
}

TEST_F(StartupTest, AnAgeAnswerAfterTheTimeOutIsDroppedAndTheSdkStartsWithoutIt) {
  WriteServices({{"age_signals", {{"delay", 8}}}});
  auto& sdk = StartSdk();
  // The answer takes 8 seconds, so a start within 7 can only have come from the time-out. The 3
  // seconds that follow give the late answer time to arrive and be refused.
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 7));
  EXPECT_EQ(AgeSignalsMgr::Instance().LastError->errorCode, AgeSignalsMgr::TIMEOUT_ERROR_CODE);
  RunFor(3);
  // The answer belongs to request 1 while the manager has already moved on to 2; that mismatch is
  // what gets it dropped.
  EXPECT_EQ(Logged("Ignoring outdated success callback (seq 1 vs 2)", engine::LogLevel::Warning), 1);
  EXPECT_FALSE(AgeSignalsMgr::Instance().CurrentResult.has_value());
}

TEST_F(StartupTest, TooManyEventValuesAreReportedAndStillSent) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
  // Five values against a limit of four: the error is only a notice, and the event name still
  // takes all five, joined by colons.
  SDKBundle::TrackCustomEvent("crowded", {1, 2, 3, 4, 5});
  RunFor(1);
  EXPECT_EQ(Logged("More than  4 events count, please use other methods!", engine::LogLevel::Error), 1);
  EXPECT_EQ(Events("game_analytics", "crowded:1:2:3:4:5").size(), 1u);
}

TEST_F(StartupTest, AppEventsWithoutANameOrAValueWithoutItsParameterAreDroppedWithAReason) {
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
  const nlohmann::json none;
  SDKBundle::TrackAppAnalyticsCustomEvent("analytics_kept", "coins", 5);
  // A null value under a named parameter loses only the parameter, so the event goes out with an
  // empty object. The reverse, a value without a parameter name, loses the whole event.
  SDKBundle::TrackAppAnalyticsCustomEvent("analytics_bare", "coins", none);
  SDKBundle::TrackAppAnalyticsCustomEvent("analytics_lost", "", 5);
  SDKBundle::TrackAppAnalyticsCustomEvent("", "coins", 5);
  SDKBundle::TrackAppEventsCustomEvent("events_kept", "coins", 5);
  SDKBundle::TrackAppEventsCustomEvent("events_lost", "", 5);
  SDKBundle::TrackAppEventsCustomEvent("", "coins", 5);
  SDKBundle::TrackAppEventsCustomEvent("", std::optional<SDKBundle::EventProperties>{});
  // A currency of one blank counts as empty, so the purchase of 1.5 is refused and only the one in
  // USD is left to count below.
  SDKBundle::TrackAppEventsFakePurchaseEvent(1.5f, " ", std::nullopt);
  SDKBundle::TrackAppEventsFakePurchaseEvent(2.5f, "USD", std::nullopt);
  RunFor(1);

  EXPECT_EQ(Events("app_analytics", "analytics_kept").at(0)["params"], (nlohmann::json{{"coins", 5}}));
  EXPECT_EQ(Events("app_analytics", "analytics_bare").at(0)["params"], nlohmann::json::object());
  EXPECT_TRUE(Events("app_analytics", "analytics_lost").empty());
  EXPECT_EQ(Events("app_events", "events_kept").at(0)["params"], (nlohmann::json{{"coins", 5}}));
  EXPECT_TRUE(Events("app_events", "events_lost").empty());
  // One sweep over all recorded events covers the three calls with an empty name, whichever
  // service they might have reached.
  for (const auto& event : Events()) EXPECT_NE(event["name"], "") << event.dump();
  const auto purchases = Events("app_events", "purchase");
  ASSERT_EQ(purchases.size(), 1u);
  EXPECT_EQ(purchases[0]["params"]["currency"], "USD");
  // The two services word their message almost alike, Log_Event for app analytics and LogEvent for
  // app events, so each is counted by its own text.
  EXPECT_EQ(Logged("Log_Event 调用参数不完整：eventName=analytics_lost 传了 obj 但 param 为空，事件未上传",
                   engine::LogLevel::Error),
            1);
  EXPECT_EQ(Logged("LogEvent 调用参数不完整：eventName=events_lost 传了 obj 但 param 为空，事件未上传",
                   engine::LogLevel::Error),
            1);
  EXPECT_EQ(Logged("LogPurchase failed: currency is empty", engine::LogLevel::Error), 1);
}

TEST_F(StartupTest, LocalBuildSuffixIsDrawnOnceAVersionAndRedrawnAfterAnUpdate) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  // A blank entry is replaced by its place in the list, counted from one and written with two
  // digits: the second becomes "02". The draw may land on any of the three, hence the three
  // accepted results.
  settings.manualBuilds = {"A", " ", "C"};
  StartSdk(settings);
  const std::string first = SDKBundle::GetBuildSuffix();
  EXPECT_TRUE(first == "A" || first == "02" || first == "C") << first;
  EXPECT_EQ(SDKBundle::GetCurrentABGroup(), first);
  EXPECT_EQ(SDKBundle::GetLocalABLastVersion(), SDKBundle::ApplicationVersion());

  // The version is unchanged in this run, so the stored suffix is taken again and nothing is
  // drawn.
  Boot();
  StartSdk(settings);
  EXPECT_EQ(SDKBundle::GetBuildSuffix(), first);
  EXPECT_EQ(Logged("使用已保存的后缀: " + first), 1);

  Boot();
  // A version that differs from the stored one causes the new draw. The new suffix is not compared
  // with the first, since a draw may hit the same entry twice.
  SDKBundle::SetApplicationVersion("9.9.9");
  StartSdk(settings);
  EXPECT_EQ(Logged("重新分配后缀"), 1);
  EXPECT_EQ(SDKBundle::GetLocalABLastVersion(), "9.9.9");
  // The first version is kept apart from the last one: the update moves the latter to 9.9.9 and
  // leaves this one alone.
  EXPECT_EQ(SDKBundle::GetFirstAppVersion(), ZZ_VERSION);
}

TEST_F(StartupTest, ARefusedLocalBuildIsLoggedAndTheStartGoesOn) {
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  settings.manualBuilds = {"A"};
  auto& sdk = StartSdk(settings, [this](VIZUROdovovBehaviour&) {
    services::Outside::Of(*engine).gameAnalytics = std::make_unique<testing::RefusingAnalytics>();
  });
  // No time is advanced before these checks, so the build is reported within StartSdk itself. The
  // refusal costs the success line but neither the suffix nor the rest of the start.
  EXPECT_EQ(Logged("上报失败: build refused", engine::LogLevel::Error), 1);
  EXPECT_EQ(Logged("已上报GA版本号"), 0);
  EXPECT_EQ(SDKBundle::GetBuildSuffix(), "A");
  EXPECT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
}

// With the A/B builds taken from remote config, game analytics waits for the group, which waits for app analytics;
// when app analytics never starts, game analytics still does, on the application's own version.
TEST_F(StartupTest, GameAnalyticsStartsWhenAppAnalyticsFailsToStart) {
  WriteServices({{"analytics", {{"failing", {"app_analytics"}}}}});
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  settings.buildNumberConfigSource = BuildNumberConfigSource::Remote;
  auto& sdk = StartSdk(settings);
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk) && AnalyticsManager::IsGameStatsInitialized(); }, 10));
  // Confirms that the configured failure took effect; without it the test could pass with app
  // analytics running normally.
  EXPECT_FALSE(AnalyticsManager::IsReady(AnalyticsService::AppAnalytics));
}

TEST_F(StartupTest, MappedEventsGoOutOnePerEntryAndTheHandSetBuildHasItsHook) {
  int hooks = 0;
  // The subscription comes before StartSdk because the hook fires while game analytics is being
  // initialised, and a later subscriber would miss it.
  SDKBundle::OnBeforeGameStatsInitialize().Subscribe([&] { ++hooks; });
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  settings.manualBuilds = {"A"};
  auto& sdk = StartSdk(settings);
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk) && AnalyticsManager::IsGameStatsInitialized(); }, 10));
  EXPECT_EQ(hooks, 1);
  // A map gives one event per entry, here shop:coins:5 and shop:item:bed. An empty map therefore
  // sends nothing, while an absent map sends the bare name once.
  SDKBundle::TrackCustomEvent("shop", SDKBundle::EventProperties{{"coins", 5}, {"item", "bed"}});
  SDKBundle::TrackCustomEvent("nothing", SDKBundle::EventProperties{});
  SDKBundle::TrackCustomEvent("bare", std::optional<SDKBundle::EventProperties>{});
  SDKBundle::SetGameStatsBuildNumber("7.7");
  RunFor(1);
  EXPECT_EQ(Events("game_analytics", "shop:coins:5").size(), 1u);
  EXPECT_EQ(Events("game_analytics", "shop:item:bed").size(), 1u);
  EXPECT_TRUE(Events("game_analytics", "nothing").empty());
  EXPECT_EQ(Events("game_analytics", "bare").size(), 1u);
  const auto builds = Events("game_analytics", "set_build");
  ASSERT_FALSE(builds.empty());
  // The start may have recorded a build of its own, so only the last entry is compared with the
  // number set by hand.
  EXPECT_EQ(builds.back()["params"]["build"], "7.7");

  Boot();
  int automatic = 0;
  SDKBundle::OnBeforeGameStatsInitialize().Subscribe([&] { ++automatic; });
  auto& plain = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(plain) && AnalyticsManager::IsGameStatsInitialized(); }, 10));
  // Counted beforehand because the start itself may have set a build; only an increase after the
  // call would be wrong.
  const size_t before = Events("game_analytics", "set_build").size();
  SDKBundle::SetGameStatsBuildNumber("7.7");  // automatic numbering: the service keeps its own
  RunFor(1);
  EXPECT_EQ(automatic, 0);
  EXPECT_EQ(Events("game_analytics", "set_build").size(), before);
}

TEST_F(StartupTest, SecondAttributionIosAppIdLosesBlanksAndItsIdPrefix) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {{" id123 ", "123"}, {"ID9", "9"}, {"456", "456"}, {"", ""}};
  for (const auto& [stored, read] : cases) {
    Boot();
    SDKBundleSettings settings = SDKBundleSettings::Shipped();
    settings.secondAttributionIosAppId = stored;
    SDKBundleSettings::Register(engine->resources(), settings);
    EXPECT_EQ(SDKBundle::GetSecondAttributionIosAppId(), read) << stored;
  }
}

TEST_F(StartupTest, AUserWithoutAnAgeAnswerOrASharedStatusCountsAsAnAdult) {
  SDKBundleSettings::Register(engine->resources());
  // No result exists at this point, which counts as adult just as a result with an empty status
  // does. Of the statuses tried, only 0 gives the same.
  EXPECT_TRUE(VIZUROdovovBehaviour::IsUserAdult());
  const struct {
    std::optional<int> status;
    bool adult;
  } cases[] = {{0, true}, {1, false}, {3, false}, {std::nullopt, true}};
  for (const auto& [status, adult] : cases) {
    // The result is put straight into the manager, so the rule is tested without a start or an age
    // service.
    AgeSignalsMgr::Instance().CurrentResult = AgeSignalsResult{.userStatus = status};
    EXPECT_EQ(VIZUROdovovBehaviour::IsUserAdult(), adult) << status.value_or(-1);
  }
}

TEST_F(StartupTest, GroupReadsTheVersionWithAutomaticNumberingAndDefaultWithoutASuffix) {
  StartSdk();
  EXPECT_EQ(SDKBundle::GetCurrentABGroup(), SDKBundle::ApplicationVersion());
  Boot();
  // Automatic numbering is off and the list of builds is left empty, so there is nothing to draw
  // from: the group falls back to "default" and the empty list is logged as an error.
  SDKBundleSettings local = SDKBundleSettings::Shipped();
  local.enableAutoBuildNumber = false;
  StartSdk(local);
  EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "default");
  EXPECT_EQ(Logged("manualBuilds 数组为空", engine::LogLevel::Error), 1);
}

TEST(BVLogTest, ErrorKindsReadAsTheirTypeNames) {
  EXPECT_EQ(BVLog::TypeName(std::runtime_error("x")), "std::runtime_error");
  EXPECT_EQ(BVLog::TypeName(std::out_of_range("x")), "std::out_of_range");
}

TEST_F(StartupTest, GroupIndexReadsTheTrailingDigits) {
  const struct {
    const char* group;
    bool parsed;
    int index;
  } cases[] = {{"7", true, 7}, {" -7 ", true, -7}, {"B12", true, 12}, {"B", false, 0}, {"", false, 0}};
  for (const auto& [group, parsed, index] : cases) {
    // Starting from -1 shows that a failed parse writes 0 to the output and does not leave the
    // caller's old value in place.
    int read = -1;
    EXPECT_EQ(SDKBundle::TryParseABGroupIndex(group, read), parsed) << group;
    EXPECT_EQ(read, index) << group;
  }
}

TEST_F(StartupTest, DeveloperOperationsNeedDeveloperMode) {
  StartSdk();
  SDKBundle::TestForceABGroup("X");
  EXPECT_EQ(Logged("测试接口 TestForceABGroup 已忽略", engine::LogLevel::Warning), 1);
  // The ignored call must leave no trace in the store either, or the forced group could surface in
  // a later run with developer mode on.
  EXPECT_FALSE(engine->store().HasKey("AB_TEST_OVERRIDE_GROUP"));
  EXPECT_EQ(SDKBundle::TestGetABSnapshot(), "[AB][TEST] 非 DevMode，快照不可用");

  Boot();
  SDKBundleSettings dev = SDKBundleSettings::Shipped();
  dev.enableDevMode = true;
  dev.enableAutoBuildNumber = false;
  dev.manualBuilds = {"A"};
  StartSdk(dev);
  SDKBundle::TestForceABGroup("X");
  EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "X");
  EXPECT_NE(SDKBundle::TestGetABSnapshot().find("forcedGroup      : X\n"), std::string::npos);
  SDKBundle::TestResetAB();
  // The reset ends at "default" and not back at "A", so it discards the drawn suffix together with
  // the forced group.
  EXPECT_EQ(SDKBundle::GetCurrentABGroup(), "default");
}

TEST_F(StartupTest, OverlayShowsTheReadingAndInDeveloperModeTheAgeRange) {
  auto& quiet = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(quiet); }, 10));
  EXPECT_TRUE(quiet.OverlayLines().empty());
  // With both switches off the overlay object itself is absent, not merely empty.
  EXPECT_EQ(engine->scene().Find("VIZUROdovov/VIZUROdovovOverlay"), nullptr);

  Boot();
  SDKBundleSettings dev = SDKBundleSettings::Shipped();
  dev.enableFPS = dev.enableDevMode = true;
  auto& sdk = StartSdk(dev);
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
  RunFor(1);
  const auto shown = sdk.OverlayLines();
  ASSERT_EQ(shown.size(), 3u);
  // Only the start of the line is compared, as the measured figure varies.
  EXPECT_TRUE(shown[0].starts_with("FPS: ")) << shown[0];
  EXPECT_EQ(shown[1], "Dev Test");
  EXPECT_EQ(shown[2], "Age: " + AgeSignalsMgr::Instance().CurrentResult->GetAgeRangeDescription());
  EXPECT_NE(engine->scene().Find("VIZUROdovov/VIZUROdovovOverlay"), nullptr);
}

TEST_F(StartupTest, GameProgressReachesTheAdServiceAndAnalyticsWithinTheLevelLimits) {
  SDKBundle::OnGameStarted(4, "Platform");  // before the services start: kept, then sent once
  SDKBundle::UseProp();
  auto& sdk = StartSdk();
  ASSERT_TRUE(RunUntil([&] { return Initialised(sdk); }, 10));
  RunFor(3);
  SDKBundle::GameSuccess(4);
  SDKBundle::GameFailed(301);
  SDKBundle::GameFailed(300);
  SDKBundle::OnGameStarted(3001);
  SDKBundle::TutorialComplete();
  RunFor(1);
  const auto starts = Events("ads", "level_start");
  // The two starts are levels 4 and 3001: the ad service also gets the one above the limit, which
  // game analytics refuses further down.
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0]["params"]["value"], "4");
  EXPECT_EQ(Events("ads", "level_complete").size(), 1u);
  EXPECT_EQ(Events("ads", "tutorial_complete").size(), 1u);
  std::vector<std::string> kept;  // what waited for the start: plain events first, then app_open
  for (const auto& event : Events("ads"))
    if (!std::set<std::string>{"initialize", "load", "show"}.contains(event["name"])) kept.push_back(event["name"]);
  ASSERT_GE(kept.size(), 3u);
  // UseProp was called after OnGameStarted and still comes out first, because waiting events are
  // sent by kind and not in the order of the calls.
  EXPECT_EQ(std::vector(kept.begin(), kept.begin() + 3),
            (std::vector<std::string>{"use_prop", "level_start", "app_open"}));
  EXPECT_EQ(Events("game_analytics", "Start:4:Platform").size(), 1u);
  EXPECT_EQ(Events("game_analytics", "Complete:4").size(), 1u);
  // Level 300 is the last one reported as failed, and 301 already falls outside.
  EXPECT_EQ(Events("game_analytics", "Fail:300").size(), 1u);
  EXPECT_TRUE(Events("game_analytics", "Fail:301").empty());
  EXPECT_TRUE(Events("game_analytics", "Start:3001").empty());
  EXPECT_EQ(Events("app_analytics", "bv_level2_d90").size(), 1u);
}

}  // namespace
}  // namespace sdk
