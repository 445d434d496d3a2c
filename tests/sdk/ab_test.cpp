/*
 * Checks how a remote A/B record turns into a group, a build version and typed values, and how the
 * provider that fetches such records answers its callers. The decision tests put a record into a
 * local service, register the SDK settings and start analytics; app analytics then triggers the
 * decision, which in turn starts game analytics with the group's build. The outcome is kept in the
 * engine's store, so booting again between two decisions shows what a returning device gets. The
 * provider tests leave analytics out and drive the fetch directly by running time forward.
 */
#include "engine/store/store.h"
#include "sdk/ab/ab_manager.h"
#include "sdk/ab/remote_config_provider.h"
#include "sdk/ab/version_mgr.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"
#include "services/outside.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

TEST(ABPieces, StableBucketVersionOrderAndBuildString) {
  // The fixed bucket pins the hash itself: a different hash would move devices into other buckets.
  EXPECT_EQ(ABManager::GetStableBucket("abc", 100), 12u);

  // Parts compare as numbers, so 1.10 is later than 1.9. A missing part counts as 0, which makes
  // 1.2 equal to 1.2.0, and so does a part that is no number, which makes 1.x equal to 1.0.
  const struct {
    const char* a;
    const char* b;
    int order;
  } versions[] = {{"1.10", "1.9", 1}, {"1.2", "1.2.0", 0}, {"1.4.0", "1.4", 0}, {"1.2", "1.10", -1}, {"1.x", "1.0", 0}};
  for (const auto& [a, b, order] : versions) EXPECT_EQ(ABManager::CompareVersion(a, b), order) << a << " " << b;

  // The default and the empty group keep the application version, a group that is itself a version
  // replaces it, and a plain name is appended: B on 2.0 gives 2.0B.
  const struct {
    const char* group;
    const char* build;
  } builds[] = {{"default", "2.0"}, {"", "2.0"}, {"1.5.0", "1.5.0"}, {"B", "2.0B"}};
  for (const auto& [group, build] : builds) EXPECT_EQ(ABManager::ResolveGameStatsBuildVersion(group, "2.0"), build);
}

class ABTest : public SdkTest {
 protected:
  // Starts the A/B decision on the record given as the service's value and waits for it.
  void Decide(const std::optional<json>& record, bool devMode = false) {
    json remote = {{"fetch_delay", 0.2}};
    // The service's value is the record as JSON text, not a nested object. Without a record the
    // key is absent altogether, which is a different case from a record that cannot be read.
    if (record) remote["values"] = {{ABManager::DEFAULT_ANDROID_REMOTE_CONFIG_KEY, record->dump()}};
    WriteServices({{"remote_config", remote}});
    InstallServices();
    SDKBundleSettings settings = SDKBundleSettings::Shipped();
    settings.enableAutoBuildNumber = false;
    settings.buildNumberConfigSource = BuildNumberConfigSource::Remote;
    settings.enableDevMode = devMode;
    SDKBundleSettings::Register(engine->resources(), settings);
    SDKBundle::SetFirstAppVersion("1.4.0");
    // The app-analytics service starts the decision once it is ready, and the decision starts game analytics.
    AnalyticsManager::Initialize(settings, true);
    // The group must be settled before game analytics can start, as its build carries the group's
    // name; hence two waits in this order.
    ASSERT_TRUE(RunUntil([&] { return ABManager::Instance().IsInitialized(); }, 60));
    ASSERT_TRUE(RunUntil([&] { return AnalyticsManager::IsGameStatsInitialized(); }, 5));
  }
  [[nodiscard]] std::string Group() const { return ABManager::Instance().GetCurrentGroup(); }
  [[nodiscard]] std::string SavedParams() const { return engine->store().GetString(ABManager::KEY_AB_PARAMS_JSON); }
};

TEST_F(ABTest, OutsideTheRatioSettlesDefaultAndClearsTheExposure) {
  // A ratio of 0 leaves out every device. The user property is still sent once, with a null value,
  // while no exposure event goes out.
  Decide(json{{"default_config", {{"ab_user_ratio", 0}, {"params", json::object()}}}});
  EXPECT_EQ(Group(), "default");
  EXPECT_EQ(SDKBundle::GetFullBuildVersion(), SDKBundle::ApplicationVersion());
  RunFor(1);
  const auto property = Events("app_analytics", "set_user_property");
  ASSERT_EQ(property.size(), 1u);
  EXPECT_TRUE(property[0]["params"]["value"].is_null());
  EXPECT_TRUE(Events("app_analytics", "ab_exposure").empty());
}

TEST_F(ABTest, AGroupWithoutParametersIsJoinedAndAbsentSetsCountAsEmpty) {
  // Every device is inside the ratio; only B can be drawn, as A has a negative weight.
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}},
              {"ab_groups", {{"A", {{"ab_weight", -50}}}, {"B", {{"ab_weight", 10}, {"params", {{"speed", 2}}}}}}}});
  EXPECT_EQ(Group(), "B");
  EXPECT_EQ(SavedParams(), R"({"speed":2})");
  EXPECT_EQ(ABManager::Instance().Get<int>("speed", 0), 2);
  EXPECT_EQ(ABManager::Instance().Get<std::string>("missing", "none"), "none");
  EXPECT_EQ(SDKBundle::GetFullBuildVersion(), SDKBundle::ApplicationVersion() + "B");
  RunFor(1);
  ASSERT_EQ(Events("app_analytics", "ab_exposure").size(), 1u);
  EXPECT_EQ(Events("app_analytics", "ab_exposure")[0]["params"]["ab_group"], "B");
  EXPECT_EQ(Errors(), 0);
}

// The device's roll r out of 100 falls in A when A's weight is above r, and in B when A's weight is exactly r.
TEST_F(ABTest, TheGroupWalkPutsARollOnAWeightBoundaryInTheNextGroup) {
  // The roll is computed once, before the folder is wiped, so the device identifier must stay the
  // same across installs. With a roll of 37, A at weight 37 covers rolls 0 to 36 and B is joined;
  // at 38 it covers 37 too. The two weights add up to 100 in both passes.
  const uint32_t roll = ABManager::GetStableBucket(ABManager::Instance().DeviceId() + "_group", 100);
  for (const auto& [weightOfA, joined] : {std::pair{static_cast<int>(roll), "B"}, {static_cast<int>(roll) + 1, "A"}}) {
    // A new install each time: a saved group would be kept.
    engine.reset();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Boot();
    Decide(json{{"default_config", {{"ab_user_ratio", 100}}},
                {"ab_groups", {{"A", {{"ab_weight", weightOfA}}}, {"B", {{"ab_weight", 100 - weightOfA}}}}}});
    EXPECT_EQ(Group(), joined) << "roll " << roll << ", A weighs " << weightOfA;
    engine->Quit();
  }
}

TEST_F(ABTest, StructuredValuesReadFromObjectsOrJsonTextAndFallBackWhenUnreadable) {
  // A similar list is given as JSON, as JSON text and as text that ends too early. A has no
  // ab_weight and is joined all the same.
  const json params = {{"levels", {1, 2, 3}}, {"levels_text", "[4, 5]"}, {"broken", "[4,"}};
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}}, {"ab_groups", {{"A", {{"params", params}}}}}});
  using Levels = std::vector<int>;
  EXPECT_EQ(SDKBundle::GetRemoteObject<Levels>("levels", {}), (Levels{1, 2, 3}));
  EXPECT_EQ(SDKBundle::GetRemoteObject<Levels>("levels_text", {}), (Levels{4, 5}));
  EXPECT_EQ(SDKBundle::GetRemoteObject<Levels>("broken", {9}), Levels{9});
  EXPECT_EQ(Logged("GetObject(broken)", engine::LogLevel::Error), 1);
  EXPECT_EQ(SDKBundle::GetRemoteValue<int>("missing", 7), 7);

  const auto record = SDKBundle::GetRemoteConfigJson<json>(ABManager::DEFAULT_ANDROID_REMOTE_CONFIG_KEY);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ((*record)["default_config"]["ab_user_ratio"], 100);
  EXPECT_FALSE(SDKBundle::GetRemoteConfigJson<json>("nowhere").has_value());
  EXPECT_EQ(Logged("Remote config nowhere does not exist", engine::LogLevel::Warning), 1);
}

TEST_F(ABTest, TypedValuesConvertAsTheStandardConversionsDo) {
  const json params = {{"half", 2.5},      {"past_half", 1.7},  {"one", 1},          {"zero", 0},
                       {"loud", " TRUE "}, {"signed", " +12 "}, {"fraction", "1.5"}, {"word", "x"},
                       {"on", true},       {"big", 1e30},       {"pi_text", "3.25"}};
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}}, {"ab_groups", {{"A", {{"params", params}}}}}});
  ABManager& ab = ABManager::Instance();
  // The fallback of -1 marks a refused conversion. Halves go to the even number (2.5 gives 2), and
  // text may have spaces and a plus sign, but text with a fraction and a number beyond the range
  // of int are refused.
  const struct {
    const char* key;
    int number;
  } integers[] = {{"half", 2},      {"past_half", 2}, {"signed", 12}, {"on", 1},
                  {"fraction", -1}, {"word", -1},     {"big", -1}};
  for (const auto& [key, number] : integers) EXPECT_EQ(ab.Get<int>(key, -1), number) << key;
  const struct {
    const char* key;
    bool flag;
  } flags[] = {{"one", true}, {"zero", false}, {"loud", true}, {"word", false}, {"on", true}};
  for (const auto& [key, flag] : flags) EXPECT_EQ(ab.Get<bool>(key, false), flag) << key;
  EXPECT_FLOAT_EQ(ab.Get<float>("pi_text", 0), 3.25f);
  EXPECT_FLOAT_EQ(ab.Get<float>("on", 0), 1);
  EXPECT_EQ(ab.Get<std::string>("on", ""), "True");
  EXPECT_EQ(ab.Get<std::string>("one", ""), "1");
}

TEST_F(ABTest, ASavedGroupStaysWhileListedAndFallsBackWhenGone) {
  const json record = {{"default_config", {{"ab_user_ratio", 100}, {"params", {{"light", 1}}}}},
                       {"ab_groups", {{"A", {{"params", {{"light", 3}}}}}}}};
  Decide(record);
  ASSERT_EQ(Group(), "A");

  Boot();
  Decide(record);
  EXPECT_EQ(Group(), "A");
  EXPECT_EQ(SavedParams(), R"({"light":3})");

  Boot();
  // The saved A is not in this record. The device is not drawn again into Z but settles on
  // default, and the saved parameters become the text of a JSON null.
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}}, {"ab_groups", {{"Z", json::object()}}}});
  EXPECT_EQ(Group(), "default");
  EXPECT_EQ(SavedParams(), "null");
  EXPECT_EQ(engine->store().GetString(ABManager::KEY_AB_GROUP), "default");
}

TEST_F(ABTest, AVersionConditionKeepsLaterInstallsOut) {
  // Decide sets the first version to 1.4.0. That is past Old's maximum of 1.3 but equal to New's
  // 1.4, as a missing part counts as 0, and the upper bound is inclusive.
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}},
              {"ab_groups",
               {{"Old", {{"condition", {{"first_app_version", {{"min", "1.2"}, {"max", "1.3"}}}}}}},
                {"New", {{"condition", {{"first_app_version", {{"min", "1.2"}, {"max", "1.4"}}}}}}}}}});
  EXPECT_EQ(Group(), "New");
}

TEST_F(ABTest, NoRecordOrAnUnreadableOneKeepsTheSavedDecisionOrFallsBack) {
  Decide(std::nullopt);
  EXPECT_EQ(Group(), "default");
  EXPECT_EQ(Logged("获取配置失败", engine::LogLevel::Warning), 1);

  Boot();
  // The default taken for want of a record does not bind the device: the next readable record
  // still puts it in A.
  Decide(json{{"default_config", {{"ab_user_ratio", 100}}}, {"ab_groups", {{"A", json::object()}}}});
  ASSERT_EQ(Group(), "A");
  Boot();
  // Valid JSON without the keys of a record counts as unreadable. It logs an error and leaves the
  // saved A in place.
  Decide(json{{"not_a_record", true}});
  EXPECT_EQ(Group(), "A");
  EXPECT_EQ(Logged("Unreadable A/B record", engine::LogLevel::Error), 1);
}

TEST_F(ABTest, ARefusedGroupBuildFallsBackToTheApplicationVersion) {
  // Goes through the steps of Decide by hand, because the game analytics service has to be
  // replaced after the services are installed and before analytics starts.
  WriteServices(
      {{"remote_config",
        {{"fetch_delay", 0.2},
         {"values",
          {{ABManager::DEFAULT_ANDROID_REMOTE_CONFIG_KEY,
            json{{"default_config", {{"ab_user_ratio", 100}}}, {"ab_groups", {{"B", json::object()}}}}.dump()}}}}}});
  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  settings.buildNumberConfigSource = BuildNumberConfigSource::Remote;
  SDKBundleSettings::Register(engine->resources(), settings);
  InstallServices();
  auto refusing = std::make_unique<testing::RefusingAnalytics>(SDKBundle::ApplicationVersion());
  testing::RefusingAnalytics& service = *refusing;
  services::Outside::Of(*engine).gameAnalytics = std::move(refusing);
  AnalyticsManager::Initialize(settings, true);
  ASSERT_TRUE(RunUntil([&] { return AnalyticsManager::IsGameStatsInitialized(); }, 60));
  // The refusal changes the build alone: the device stays in B while game analytics runs under the
  // application version.
  EXPECT_EQ(Group(), "B");
  EXPECT_EQ(Logged("build refused", engine::LogLevel::Error), 1);
  EXPECT_EQ(service.builds, std::vector<std::string>{SDKBundle::ApplicationVersion()});
}

TEST_F(ABTest, AZeroDeviceIdGetsOneSavedIdentifier) {
  device.identifier = "00000000-0000-0000-0000-000000000000";
  Boot();
  Decide(json{{"default_config", {{"ab_user_ratio", 0}}}});
  const std::string made = ABManager::Instance().DeviceId();
  EXPECT_EQ(made.size(), 36u);
  EXPECT_EQ(ABManager::Instance().DeviceId(), made);
  // The made identifier has to survive a boot, since the group roll is computed from it and a new
  // one could change the roll.
  Boot();
  SDKBundleSettings::Register(engine->resources());
  EXPECT_EQ(ABManager::Instance().DeviceId(), made);
}

TEST_F(ABTest, VariantFollowsTheGroupNumber) {
  // Text that is not a whole number gives 1, as does empty text, which also logs the warning
  // counted below.
  const struct {
    const char* text;
    int number;
  } numbers[] = {{"02", 2}, {" +3 ", 3}, {"default", 1}, {"1.4.2", 1}, {"", 1}};
  for (const auto& [text, number] : numbers) EXPECT_EQ(VersionMgr::StringToInt(text), number) << text;
  EXPECT_EQ(Logged("字符串为空", engine::LogLevel::Warning), 1);

  SDKBundleSettings settings = SDKBundleSettings::Shipped();
  settings.enableAutoBuildNumber = false;
  settings.manualBuilds = {"03"};
  StartSdk(settings);
  ASSERT_NE(VersionMgr::Instance().GetCurVersion(), nullptr);
  EXPECT_FLOAT_EQ(VersionMgr::Instance().GetCurVersion()->LightRate, 0.6f);
  // There is no variant for 4, so the current version becomes null instead of keeping the previous
  // one.
  VersionMgr::Instance().ForceSet(4);
  EXPECT_EQ(VersionMgr::Instance().GetCurVersion(), nullptr);
}

class ProviderTest : public SdkTest {
 protected:
  // Has to run before a test touches provider, which is null until then. The 40 is the fetch limit
  // in seconds.
  RemoteConfigProvider& Make(const json& remote) {
    WriteServices({{"remote_config", remote}});
    InstallServices();
    SDKBundleSettings::Register(engine->resources());
    provider = std::make_unique<RemoteConfigProvider>(40);
    return *provider;
  }
  std::unique_ptr<RemoteConfigProvider> provider;
};

TEST_F(ProviderTest, CallersWaitingForOneFetchAreAnsweredInOrderAndLaterOnesAtOnce) {
  auto& remote = Make({{"values", {{"greeting", "hello"}}}});
  std::vector<std::string> answers;
  // The inner lambda copies who, because that parameter is gone by the time the answer comes;
  // answers is held by reference and must outlive the fetch.
  const auto record = [&](const char* who) {
    return [&answers, who](std::optional<std::string> value) { answers.push_back(who + value.value_or("-")); };
  };
  remote.FetchConfig("greeting", record("1:"));
  remote.FetchConfig("greeting", record("2:"));
  remote.FetchConfig("", record("empty:"));
  EXPECT_EQ(answers, std::vector<std::string>{"empty:-"});
  ASSERT_TRUE(RunUntil([&] { return remote.state() == GlobalFetchState::Fetched; }, 5));
  remote.FetchConfig("nowhere", record("3:"));
  remote.FetchConfig("ab_config_android", record("4:"));
  // Both calls made after the fetch are answered before they return, so five answers exist without
  // running further. A key the service lacks falls back on its in-app default, and one known to
  // neither gives none.
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_EQ(answers[1], "1:hello");
  EXPECT_EQ(answers[2], "2:hello");
  EXPECT_EQ(answers[3], "3:-");
  EXPECT_EQ(answers[4], "4:" + RemoteConfigProvider::InAppDefaults().at("ab_config_android"));
}

TEST_F(ProviderTest, AFetchThatNeverCompletesFailsAtItsLimitAndStaysFailed) {
  auto& remote = Make({{"never_complete", true}});
  int answered = 0;
  // An empty answer adds 1 and a value adds 100, so the sum shows how many answers came and of
  // which kind. The checks at 39 and 41 seconds lie on either side of the limit of 40.
  remote.FetchConfig("any", [&](std::optional<std::string> value) { answered += value ? 100 : 1; });
  RunFor(39);
  EXPECT_EQ(answered, 0);
  RunFor(2);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(remote.state(), GlobalFetchState::Failed);
  RunFor(10);  // the overall guard was stopped with the fetch
  EXPECT_EQ(Logged("still running after"), 0);
  // A failed provider does not wait for a new fetch: the call is answered at once with none,
  // taking the sum from 1 to 2.
  remote.FetchConfig("any", [&](std::optional<std::string> value) { answered += value ? 100 : 1; });
  EXPECT_EQ(answered, 2);
}

TEST_F(ProviderTest, AFailedFetchAnswersNoneAndItsErrorIsNamed) {
  auto& remote = Make({{"fetch_error", "offline"}});
  // Starts with a value, so finding it empty later proves that the callback ran.
  std::optional<std::string> value = "unset";
  remote.FetchConfig("any", [&](std::optional<std::string> answer) { value = answer; });
  ASSERT_TRUE(RunUntil([&] { return remote.state() == GlobalFetchState::Failed; }, 5));
  EXPECT_FALSE(value.has_value());
  EXPECT_EQ(Logged("Fetch failed: LocalFetchException: offline", engine::LogLevel::Error), 1);

  // The group's own type is left out and its inner errors are joined with semicolons. A code
  // appears where one was set, and a nested cause follows in brackets.
  services::OperationError grouped{.type = "Aggregate", .message = "", .groups = true};
  grouped.inner.push_back({.type = "Net", .message = "down", .code = 7});
  grouped.inner.push_back({.type = "Io", .message = "cut", .inner = {{.type = "Os", .message = "eof"}}});
  EXPECT_EQ(RemoteConfigProvider::ErrorText(grouped), "Net (ErrorCode: 7): down; Io: cut [Inner: Os: eof]");
  EXPECT_EQ(RemoteConfigProvider::ErrorText(std::nullopt), "Unknown error");
}

TEST_F(ProviderTest, CancelledCallersAreAnsweredOnceAndSourcesAreNamedAfterTheFetch) {
  auto& remote = Make({{"values", {{"greeting", "hello"}}}});
  int cancelled = 0;
  remote.FetchConfig("greeting", [&](std::optional<std::string> value) { cancelled += value ? 100 : 1; });
  remote.FetchConfig("other", [&](std::optional<std::string> value) { cancelled += value ? 100 : 1; });
  EXPECT_EQ(remote.GetConfigSource("greeting"), "NotFetched");
  // Cancelling answers the waiting callers with none, yet the fetch itself goes on and still
  // reaches Fetched.
  remote.CancelAllFetches();
  EXPECT_EQ(cancelled, 2);
  ASSERT_TRUE(RunUntil([&] { return remote.state() == GlobalFetchState::Fetched; }, 5));
  EXPECT_EQ(cancelled, 2);  // the fetch's end does not answer them again

  EXPECT_EQ(remote.GetConfigSource("greeting"), "Remote");
  EXPECT_EQ(remote.GetConfigSource("ab_config_android"), "Default");
  // Static is the answer for a key found neither in the service nor among the in-app defaults;
  // GetConfigs leaves such a key out of its map.
  EXPECT_EQ(remote.GetConfigSource("nowhere"), "Static");
  EXPECT_EQ(remote.GetConfigs({"greeting", "nowhere"}), (std::map<std::string, std::string>{{"greeting", "hello"}}));
}

}  // namespace
}  // namespace sdk
