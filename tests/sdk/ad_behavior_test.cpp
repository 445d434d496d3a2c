/*
 * Checks how ad plays, clicks and closes turn into stored records, a score and an interstitial
 * cooldown, and how a click that leaves the game is settled on return or at the next start.
 * Start() puts in a fake platform lifecycle, turns tiering on and runs the cold start, so a test
 * calls it again after a Boot(). Tests that drop the engine and boot anew rely on the profile
 * being kept in storage. The last test needs no engine and feeds tier tables to static functions.
 */
#include <thread>

#include "engine/store/store.h"
#include "sdk/ads/ad_behavior_score.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk_test.h"
#include "services/outside.h"

namespace sdk {
namespace {

using testing::SdkTest;
using Action = LivingDaysAdActionType;

// The platform's activity notices, sent from a thread of their own as a phone sends them.
class ThreadedLifecycle final : public services::ActivityLifecycle {
 public:
  std::optional<std::string> Observe(std::function<void()> onPaused, std::function<void()> onResumed) override {
    paused_ = std::move(onPaused);
    resumed_ = std::move(onResumed);
    return std::nullopt;
  }
  // Runs the callback on another thread, yet joins it, so the notice has been given when this
  // returns. Observe must have been called before: an empty std::function would throw inside the
  // new thread and end the process.
  void PauseFromPlatformThread() { std::thread(paused_).join(); }

 private:
  std::function<void()> paused_, resumed_;
};

class AdBehaviorTest : public SdkTest {
 protected:
  // The order matters: the fake goes in before the bridge is created, so that the bridge's Observe
  // call reaches it, and the settings are registered before the service starts.
  AdBehaviorScoreService& Start() {
    InstallServices();
    auto owned = std::make_unique<ThreadedLifecycle>();
    // Ownership moves to the engine's services just below. The raw pointer is good until that
    // engine is reset, and the next Start() renews it.
    lifecycle = owned.get();
    services::Outside::Of(*engine).activityLifecycle = std::move(owned);
    SDKBundleSettings settings = SDKBundleSettings::Shipped();
    settings.enableAndroidAdBehaviorScoreTiering = true;
    SDKBundleSettings::Register(engine->resources(), settings);
    AdBehaviorScoreService& service = AdBehaviorScoreService::Instance();
    service.OnColdStart();
    AdBehaviorLifecycleBridge::Instance();  // registers with the platform
    return service;
  }
  ThreadedLifecycle* lifecycle = nullptr;
};

TEST_F(AdBehaviorTest, ScoreNeedsEnoughRecentRecordsAndPicksTheCooldown) {
  AdBehaviorScoreService& service = Start();
  EXPECT_FLOAT_EQ(service.GetAdCompletedRate(), 1);
  EXPECT_FLOAT_EQ(service.GetCurrentInterstitialCooldown(), 180);
  // Five records are too few and score 0; the sixth brings the score to 6 × 27 = 162.
  for (int i = 0; i < 5; ++i) service.AddLivingDaysAdRecord(Action::ClosedInterAd);
  EXPECT_EQ(service.GetLivingDaysAdActionScore(), 0);
  service.AddLivingDaysAdRecord(Action::ClosedInterAd);
  EXPECT_EQ(service.GetLivingDaysAdActionScore(), 162);
  EXPECT_FLOAT_EQ(service.GetCurrentInterstitialCooldown(), 120);  // "High", fewer than 5 shown
  for (int i = 0; i < 5; ++i) service.IncrementSessionInterstitialShown();
  EXPECT_FLOAT_EQ(service.GetCurrentInterstitialCooldown(), 90);
  service.RecordAdPlay();  // never completed: the rate drops below 1
  // The lower completion rate stretches the cooldown: 90 × 1.2 = 108.
  EXPECT_FLOAT_EQ(service.GetCurrentInterstitialCooldown(), 108);
  // With the six from before, 36 records have been added, but the list is cut to 20.
  for (int i = 0; i < 30; ++i) service.AddLivingDaysAdRecord(Action::ClickAd);
  EXPECT_EQ(service.profile().livingDaysAdRecords.size(), 20u);

  // A record's weight shrinks with its age in days: ClickRewardAdBtn is worth 6 on day 0 and still
  // 1 on day 2000. AdLeaveGame weighs nothing even when fresh.
  const struct {
    int day;
    Action action;
    int weight;
  } weights[] = {{0, Action::ClickRewardAdBtn, 6}, {0, Action::AdQuitGame, 108},   {2000, Action::ClickRewardAdBtn, 1},
                 {2000, Action::ClickAd, 4},       {120, Action::GainRewardAd, 9}, {0, Action::AdLeaveGame, 0}};
  for (const auto& [day, action, weight] : weights)
    EXPECT_EQ(AdBehaviorScoreService::AdActionToScore(day, action), weight) << day;
}

TEST_F(AdBehaviorTest, ABackgroundNoticeFromThePlatformThreadIsHeardBeforeThePause) {
  AdBehaviorScoreService& service = Start();
  engine->Frame(false);
  engine::Object& sdk = engine->scene().Create("VIZUROdovov");
  sdk.Add<VIZUROdovovBehaviour>();
  service.RecordAdPlay();
  service.OnAdClicked("Interstitial", "unit", "net", "", "creative");
  lifecycle->PauseFromPlatformThread();
  // The notice is still waiting for the main thread here, so the pause itself has to take it in
  // first for both flags to be set.
  engine->SetPaused(true);  // no frame runs between the notice and the pause
  ASSERT_TRUE(service.profile().pendingAdClickJump.has_value());
  EXPECT_TRUE(service.profile().pendingAdClickJump->sawNativeBackgroundAfterClick);
  EXPECT_TRUE(service.profile().pendingAdClickJump->sawEnginePauseAfterClick);
  // There is no Quit() before this, so the pending jump must already be in storage.
  engine.reset();  // the game is ended in the other app

  Boot();
  // Five minutes is still soon enough for the cold start to turn the stored jump into an
  // AdQuitGame record and lock the play's sample.
  host->MoveClock(std::chrono::minutes(5));
  AdBehaviorScoreService& again = Start();
  ASSERT_FALSE(again.profile().livingDaysAdRecords.empty());
  EXPECT_EQ(again.profile().livingDaysAdRecords.back().actionType, static_cast<int>(Action::AdQuitGame));
  EXPECT_TRUE(again.profile().adCompletedSamples.back().lockedIncomplete);
  EXPECT_FALSE(again.profile().pendingAdClickJump.has_value());
}

TEST_F(AdBehaviorTest, AReturnAfterTheJumpLocksTheSampleWithoutARecord) {
  AdBehaviorScoreService& service = Start();
  service.RecordAdPlay();
  service.OnAdClicked("Rewarded", "unit", "net", "", "creative");
  service.OnEnginePause();
  // The player came back within the same run, so no record of quitting is added, though the sample
  // is locked and the jump cleared.
  service.OnForegroundReturn();
  EXPECT_TRUE(service.profile().livingDaysAdRecords.empty());
  EXPECT_TRUE(service.profile().adCompletedSamples.back().lockedIncomplete);
  EXPECT_FALSE(service.profile().pendingAdClickJump.has_value());
  service.RecordAdCompleted();  // the locked sample stays incomplete
  EXPECT_FLOAT_EQ(service.GetAdCompletedRate(), 0);
}

TEST_F(AdBehaviorTest, ClicksLeftTooLateOrResolvedTooLateAddNoRecord) {
  AdBehaviorScoreService& service = Start();
  service.RecordAdPlay();
  service.OnAdClicked("Interstitial", "unit", "net", "", "creative");
  host->MoveClock(std::chrono::seconds(2));
  service.OnNativeBackground();  // too long after the click to be its doing
  EXPECT_FALSE(service.profile().pendingAdClickJump->sawNativeBackgroundAfterClick);
  // A return with no background seen in time drops the click and leaves the sample unlocked.
  service.OnForegroundReturn();
  EXPECT_FALSE(service.profile().pendingAdClickJump.has_value());
  EXPECT_FALSE(service.profile().adCompletedSamples.back().lockedIncomplete);

  service.OnAdClicked("Interstitial", "unit", "net", "", "creative");
  service.OnNativeBackground();
  engine.reset();
  Boot();
  // Eleven minutes is past the limit that five minutes kept within, so the cold start discards the
  // jump.
  host->MoveClock(std::chrono::minutes(11));
  AdBehaviorScoreService& later = Start();
  EXPECT_EQ(Logged("Pending AdClickJump expired, discarding"), 1);
  EXPECT_TRUE(later.profile().livingDaysAdRecords.empty());
  EXPECT_FALSE(later.profile().pendingAdClickJump.has_value());
}

TEST(AdBehaviorTiers, TheScorePicksARowAndTheShownCountItsStage) {
  using Tier = AdBehaviorScoreTierConfig;
  // An upper bound of -1 leaves "High" open-ended. A stage holds while the shown count is below
  // its number: 1 shown gives 60 × 1.5 = 90, and 3 shown gives 60 × 1.2 = 72. A score of 3 lies
  // under both rows and falls to the first, 60 × 2 = 120.
  const std::vector<Tier> tiers = {{"Low", 5, 9, 2.0f, {}}, {"High", 10, -1, 1.0f, {{2, 1.5f}, {4, 1.2f}}}};
  EXPECT_EQ(AdBehaviorScoreService::LookupScoreTier({}, 3), nullptr);
  const struct {
    int score;
    int shown;
    const char* tier;
    float cd;
  } cases[] = {{7, 0, "Low", 120},  {3, 0, "Low", 120},  {10, 1, "High", 90},
               {99, 3, "High", 72}, {99, 4, "High", 90}, {99, 9, "High", 90}};  // past every stage: the first
  for (const auto& [score, shown, name, cd] : cases) {
    const Tier* tier = AdBehaviorScoreService::LookupScoreTier(tiers, score);
    ASSERT_NE(tier, nullptr);
    EXPECT_EQ(tier->tierName, name) << score;
    EXPECT_FLOAT_EQ(AdBehaviorScoreService::ResolveScoreAdjustedCd(60, tier, shown), cd) << score << " " << shown;
  }
  EXPECT_FLOAT_EQ(AdBehaviorScoreService::ResolveScoreAdjustedCd(60, nullptr, 0), 60);
}

}  // namespace
}  // namespace sdk
