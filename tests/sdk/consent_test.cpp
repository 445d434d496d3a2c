/*
 * Drives the consent flow and the age check on a real engine, then compares counters, log lines
 * and the event file. Both fixtures write services.json first, install the services from it,
 * register the settings, subscribe to the manager's completion event and call Init last. Frames
 * run when a test asks for them, so it can look at the state before and after an answer. A Boot
 * starts over on the same folder while the fixture's log lines carry on.
 */
#include "sdk/consent/age_signals_mgr.h"
#include "sdk/consent/consent_mgr.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"

namespace sdk {
namespace {

using nlohmann::json;
using testing::SdkTest;

TEST(AgeSignalsResultTest, RestrictionAndDescriptionFollowTheStatusAndBounds) {
  const struct {
    std::optional<int> status, lower, upper;
    bool restrict;
    const char* description;
  } cases[] = {
      {0, std::nullopt, std::nullopt, false, "18+ (Verified)"},
      {1, std::nullopt, std::nullopt, true, "Supervised"},
      {3, 13, 15, true, "13-15"},
      {5, 8, 12, true, "8-12"},
      {5, 13, std::nullopt, false, "13+"},
      {5, std::nullopt, 13, false, "0-13"},
      {4, std::nullopt, std::nullopt, false, "Unknown"},
      {9, std::nullopt, 12, false, "0-12"},
      {std::nullopt, std::nullopt, std::nullopt, false, "N/A"},
  };
  // Status 5 shows that the bounds count too: 8 to 12 restricts ads, while 13 with no upper bound,
  // or an upper bound of 13 with no lower one, does not. A missing lower bound is described as 0.
  for (const auto& [status, lower, upper, restrict, description] : cases) {
    AgeSignalsResult result{.userStatus = status, .ageLower = lower, .ageUpper = upper};
    EXPECT_EQ(result.GetAgeRangeDescription(), description) << result.ToString();
    engine::FixedHost host(std::filesystem::temp_directory_path() / "sdk-age-result");
    engine::Engine engine(host);
    AgeSignalsMgr::Instance().CurrentResult = result;
    EXPECT_EQ(AgeSignalsMgr::Instance().ShouldRestrictAds(), restrict) << result.ToString();
  }
  EXPECT_EQ((AgeSignalsResult{.userStatus = 9, .ageLower = 3}).ToString(), "AgeSignalsResult[Status=9, Age=3-null]");
}

class ConsentTest : public SdkTest {
 protected:
  void Start(const json& services, bool devMode = false) {
    WriteServices(services);
    InstallServices();
    SDKBundleSettings settings = SDKBundleSettings::Shipped();
    settings.enableDevMode = devMode;
    SDKBundleSettings::Register(engine->resources(), settings);
    // Subscribed before Init because a consent obtained earlier completes inside Init, without a
    // frame; a later subscriber would miss it.
    ConsentMgr::Instance().ConsentCallBackEvent.Subscribe([this] { ++completions; });
    ConsentMgr::Instance().Init();
  }
  int completions = 0;
};

TEST_F(ConsentTest, ARequiredConsentOpensTheFormAndCompletesOnceAnswered) {
  // The dialog host keeps the form's callback in pendingConsent instead of answering, which lets
  // the test see the state while the form is open.
  dialogs.answerConsentAtOnce = false;
  Start({{"consent", {{"status", "required"}}}});
  RunFor(1);
  EXPECT_EQ(dialogs.consentForms, 1);
  EXPECT_TRUE(ConsentMgr::Instance().IsConsentFormPending);
  EXPECT_EQ(completions, 0);
  dialogs.pendingConsent(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ConsentMgr::Instance().IsConsentFormPending);
  EXPECT_EQ(Logged("consent_form_completed status=Obtained"), 1);
}

TEST_F(ConsentTest, ConsentObtainedBeforeCompletesAtOnceAndNotAgain) {
  Start({{"consent", {{"status", "obtained"}}}});
  EXPECT_EQ(completions, 1);
  RunFor(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(ConsentMgr::Instance().IsConsentUpdateCompleted);
}

TEST_F(ConsentTest, FailuresStillCompleteWithTheErrorLogged) {
  Start({{"consent", {{"update_error", "no network"}}}});
  RunFor(1);
  // A failed update still raises the completion event, so whatever waits for consent goes on, and
  // no form is shown.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Logged("consent_update_failed message=no network", engine::LogLevel::Error), 1);
  EXPECT_EQ(dialogs.consentForms, 0);
}

TEST_F(ConsentTest, DeveloperModeResetsAndAsksAsIfInTheEea) {
  Start(json::object(), true);
  RunFor(1);
  EXPECT_EQ(Logged("[UMP_ATT] dev_mode_consent_reset"), 1);
  EXPECT_EQ(Events("consent", "info_update").at(0)["params"]["debug_geography_eea"], true);
  EXPECT_EQ(dialogs.consentForms, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(ConsentTest, AClockBeforeTheGatherDateCompletesWithoutAnUpdate) {
  // Moved before Start, since Init reads the date. The fixed clock starts on 1 January 2026, and
  // 24 * 365 * 3 hours are 1095 days, which leads to 2 January 2023.
  host->MoveClock(-std::chrono::hours(24 * 365 * 3));
  Start(json::object());
  EXPECT_EQ(Logged("Not Time Show Ads gathering consent."), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Events("consent", "info_update").empty());
}

class AgeSignalsTest : public SdkTest {
 protected:
  AgeSignalsMgr& Start(const json& age) {
    WriteServices({{"age_signals", age}});
    InstallServices();
    SDKBundleSettings::Register(engine->resources());
    AgeSignalsMgr& manager = AgeSignalsMgr::Instance();
    manager.AgeSignalsCallBackEvent.Subscribe([this] { ++ends; });
    manager.Init();
    return manager;
  }
  int ends = 0;
};

TEST_F(AgeSignalsTest, TheAnswerArrivesOnAFixedFrameAndEndsTheRequestOnce) {
  std::vector<uint64_t> frames;
  for (int run = 0; run < 2; ++run) {
    // The fixture has booted once already. Boot keeps the log lines gathered so far, so the
    // expected warning count is run + 1, while ends has to be set back by hand.
    if (run) Boot();
    ends = 0;
    AgeSignalsMgr& manager = Start({{"delay", 0.25}, {"status", 5}, {"age_lower", 8}, {"age_upper", 12}});
    manager.RequestAgeSignals();
    manager.RequestAgeSignals();
    EXPECT_EQ(Logged("Age signals request already in progress", engine::LogLevel::Warning), run + 1);
    ASSERT_TRUE(RunUntil([&] { return ends > 0; }, 2));
    frames.push_back(engine->time().frameCount());
    RunFor(1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(manager.ShouldRestrictAds());
  }
  EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(AgeSignalsTest, FailuresKeepTheirCodeOnlyFromTheServicesOwnError) {
  const struct {
    const char* className;
    int code;
    // The code -3 stays -3 under AgeSignalsException but becomes -100 under another class, so the
    // class name decides whether the code is kept.
    int expected;
  } cases[] = {{"AgeSignalsException", -3, -3}, {"AgeSignalsException", -10, -10}, {"IllegalStateException", -3, -100}};
  for (const auto& [className, code, expected] : cases) {
    Boot();
    AgeSignalsMgr& manager =
        Start({{"delay", 0}, {"failure", {{"class", className}, {"message", "boom"}, {"code", code}}}});
    manager.RequestAgeSignals();
    ASSERT_TRUE(RunUntil([&] { return manager.IsCompleted; }, 1));
    EXPECT_EQ(manager.LastError->errorCode, expected) << className;
    EXPECT_EQ(manager.LastError->errorMessage, "boom");
    EXPECT_FALSE(manager.CurrentResult.has_value());
  }
  // Log lines from the three boots add up, so these counts cover the cases together: one of the
  // three logs an outdated SDK.
  EXPECT_GE(Logged("is retryable"), 1);
  EXPECT_EQ(Logged("SDK version is outdated"), 1);
}

}  // namespace
}  // namespace sdk
