/*
 * Turns what the player does with ads into a score and a completion rate, and uses both to stretch
 * or shrink the interstitial cooldown. The profile is loaded from the store once, changed in
 * memory, marked dirty and written back as JSON by Save. An ad click is kept as a pending
 * candidate that pause and background notices mark; a return to the game settles it, or the next
 * OnColdStart does if the game never came back. The lifecycle bridge at the end passes platform
 * and engine notices to the service while score tiering is enabled.
 */
#include "sdk/ads/ad_behavior_score.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/consent/main_thread_dispatcher.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/saved_record.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk/core/sdk_time.h"
#include "services/outside.h"

namespace sdk {

SDK_SAVED_RECORD(AdBehaviorActionRecord, timestampUtcTicks, livingDays, actionType)
SDK_SAVED_RECORD(AdCompletedSample, timestampUtcTicks, completed, lockedIncomplete)
SDK_SAVED_RECORD(AdClickJumpCandidate, clickUtcTicks, backgroundUtcTicks, foregroundUtcTicks, sessionId, adFormat,
                 adUnitId, networkName, placement, creativeId, sawEnginePauseAfterClick, sawNativeBackgroundAfterClick,
                 sawForegroundReturn, confidence)

namespace {

// One tick is 100 nanoseconds.
constexpr int64_t kTicksPerSecond = 10'000'000;
// Indexed by the number of AdQuitConfidence, so the order must follow that enum.
constexpr std::string_view kConfidenceNames[] = {"None", "Low", "Medium", "High"};

void Log(const std::string& text) { BVLog::Log(AdBehaviorScoreService::TAG, text); }

engine::Store& Store() { return engine::Engine::Current().store(); }

std::string_view ActionName(LivingDaysAdActionType type) {
  switch (type) {
    case LivingDaysAdActionType::ClickRewardAdBtn:
      return "ClickRewardAdBtn";
    case LivingDaysAdActionType::GainRewardAd:
      return "GainRewardAd";
    case LivingDaysAdActionType::ClosedInterAd:
      return "ClosedInterAd";
    case LivingDaysAdActionType::ClickAd:
      return "ClickAd";
    case LivingDaysAdActionType::AdQuitGame:
      return "AdQuitGame";
    case LivingDaysAdActionType::AdLeaveGame:
      return "AdLeaveGame";
    case LivingDaysAdActionType::None:
      break;
  }
  return "None";
}

// The key names must match those FromJson reads. A missing pending click is written as null.
nlohmann::ordered_json ToJson(const AdBehaviorProfileData& profile) {
  nlohmann::ordered_json saved;
  saved["livingDaysAdRecords"] = profile.livingDaysAdRecords;
  saved["adCompletedSamples"] = profile.adCompletedSamples;
  saved["livingDaysAdActionScore"] = profile.livingDaysAdActionScore;
  saved["adCompletedRate"] = profile.adCompletedRate;
  saved["pendingAdClickJump"] = profile.pendingAdClickJump ? nlohmann::ordered_json(*profile.pendingAdClickJump)
                                                           : nlohmann::ordered_json(nullptr);
  return saved;
}

// at() throws when a key is missing, so a profile without any one of the first four fields is
// rejected whole. Only the pending click may be absent or null.
AdBehaviorProfileData FromJson(const nlohmann::json& saved) {
  AdBehaviorProfileData profile;
  profile.livingDaysAdRecords = saved.at("livingDaysAdRecords").get<std::vector<AdBehaviorActionRecord>>();
  profile.adCompletedSamples = saved.at("adCompletedSamples").get<std::vector<AdCompletedSample>>();
  profile.livingDaysAdActionScore = saved.at("livingDaysAdActionScore").get<int>();
  profile.adCompletedRate = saved.at("adCompletedRate").get<float>();
  if (saved.contains("pendingAdClickJump") && !saved.at("pendingAdClickJump").is_null())
    profile.pendingAdClickJump = saved.at("pendingAdClickJump").get<AdClickJumpCandidate>();
  return profile;
}

}  // namespace

AdBehaviorScoreService::AdBehaviorScoreService() {
  const std::string text = Store().GetString(kProfileKey, "");
  if (text.empty()) return;
  try {
    profile_ = FromJson(nlohmann::json::parse(text));
  } catch (const std::exception& error) {
    BVLog::LogE(TAG, std::string("Unreadable profile: ") + error.what());
    // Unreadable text costs the player the saved history but not the start: the service goes on
    // with an empty profile, which the next successful Save writes over the old text.
    profile_ = {};
  }
}

int64_t AdBehaviorScoreService::NowTicks() {
  return BVSDKTime::ToTicks(
      std::chrono::time_point_cast<std::chrono::microseconds>(engine::Engine::Current().host().Now()));
}

// Does nothing unless dirty_ is set, so every change to the profile has to set it before calling
// this.
void AdBehaviorScoreService::Save() {
  if (!dirty_) return;
  Store().SetString(kProfileKey, ToJson(profile_).dump());
  // A failed write stays marked, so the next change writes again.
  if (!Store().Flush()) return BVLog::LogE(TAG, "Saving the profile failed");
  dirty_ = false;
}

void AdBehaviorScoreService::OnColdStart() {
  // Comes first because it may add a record and lock a sample. The score is then worked out again
  // even without new records, since old ones drop out of the window as days pass.
  ResolvePendingAdClickJump();
  RecalculateScore();
  UpdateAdCompletedRate();
  dirty_ = true;
  Save();
}

// OnForegroundReturn clears the candidate, so one still present at a cold start belongs to a run
// that saw no return after the click. Only a native background notice makes that a recorded quit;
// an engine pause or no notice at all just locks the sample.
void AdBehaviorScoreService::ResolvePendingAdClickJump() {
  if (!profile_.pendingAdClickJump) return;
  const AdClickJumpCandidate click = *profile_.pendingAdClickJump;
  // Ticks to minutes: 3,000,000,000 ticks are 300 seconds, or 5 minutes.
  const double minutes = static_cast<double>(NowTicks() - click.clickUtcTicks) / kTicksPerSecond / 60;
  if (click.clickUtcTicks != 0 && minutes <= kPendingClickMinutes) {
    const AdQuitConfidence confidence = click.sawNativeBackgroundAfterClick ? AdQuitConfidence::High
                                        : click.sawEnginePauseAfterClick    ? AdQuitConfidence::Medium
                                                                            : AdQuitConfidence::Low;
    Log(fmt::format("ResolvePendingAdClickJump: confidence={}", kConfidenceNames[static_cast<int>(confidence)]));
    // Cleared before the record is added, because AddLivingDaysAdRecord saves the profile. Were
    // the click still in it, a process that ended right afterwards would count the same quit again
    // at the next start.
    profile_.pendingAdClickJump.reset();
    if (confidence == AdQuitConfidence::High) AddLivingDaysAdRecord(LivingDaysAdActionType::AdQuitGame);
    LockLatestIncompleteSample();
  } else {
    Log("Pending AdClickJump expired, discarding");
  }
  profile_.pendingAdClickJump.reset();
  dirty_ = true;
}

// AdLeaveGame is deliberately not stored: leaving through an ad and coming back adds nothing to
// the score.
void AdBehaviorScoreService::AddLivingDaysAdRecord(LivingDaysAdActionType actionType) {
  if (actionType == LivingDaysAdActionType::None || actionType == LivingDaysAdActionType::AdLeaveGame) return;
  const int day = BVSDKTime::Instance().CountDayKey();
  profile_.livingDaysAdRecords.push_back({NowTicks(), day, static_cast<int>(actionType)});
  const auto max = static_cast<size_t>(SDKBundle::SDKSettings().livingDaysAdActionRecordMaxCount);
  // Records are appended in time order, so the oldest ones are dropped from the front.
  while (profile_.livingDaysAdRecords.size() > max)
    profile_.livingDaysAdRecords.erase(profile_.livingDaysAdRecords.begin());
  dirty_ = true;
  RecalculateScore();
  Save();
  Log(fmt::format("AddRecord: {}, livingDays={}, score={}", ActionName(actionType), day,
                  profile_.livingDaysAdActionScore));
}

// The window includes its first day: with today at 100 and a span of 7, records from day 93 on
// count. Each is scored by the day it was made, not by today, and below the minimum number of
// recent records the score is 0.
void AdBehaviorScoreService::RecalculateScore() {
  const SDKBundleSettings& settings = SDKBundle::SDKSettings();
  const int today = BVSDKTime::Instance().CountDayKey();
  int recent = 0;
  int score = 0;
  for (const auto& record : profile_.livingDaysAdRecords) {
    if (record.livingDays < today - settings.livingDaysAdScoreCalculateDays) continue;
    ++recent;
    score += AdActionToScore(record.livingDays, static_cast<LivingDaysAdActionType>(record.actionType));
  }
  profile_.livingDaysAdActionScore = recent < settings.livingDaysAdActionRecordMinCount ? 0 : score;
}

// Takes the first row whose upper bound is not below the day, so the rows must stay in ascending
// order. Day 100 gives 27, day 101 gives 18 and day 1251 falls through to 2.
int AdBehaviorScoreService::GetBaseScoreByLivingDays(int livingDays) {
  static constexpr std::pair<int, int> kBases[] = {{100, 27}, {150, 18}, {200, 15}, {250, 12}, {300, 9}, {350, 8},
                                                   {400, 7},  {500, 6},  {600, 5},  {800, 4},  {1250, 3}};
  for (const auto& [last, base] : kBases)
    if (livingDays <= last) return base;
  return 2;
}

// Uses whole-number division. A base of 27 gives 6, 13, 27, 54 and 108 from the reward button to
// quitting; the floor of 1 matters for bases below 4, where a quarter would be 0.
int AdBehaviorScoreService::AdActionToScore(int livingDays, LivingDaysAdActionType actionType) {
  const int base = GetBaseScoreByLivingDays(livingDays);
  switch (actionType) {
    case LivingDaysAdActionType::ClickRewardAdBtn:
      return std::max(1, base / 4);
    case LivingDaysAdActionType::GainRewardAd:
      return base / 2;
    case LivingDaysAdActionType::ClosedInterAd:
      return base;
    case LivingDaysAdActionType::ClickAd:
      return 2 * base;
    case LivingDaysAdActionType::AdQuitGame:
      return 4 * base;
    default:
      return 0;
  }
}

// Each play starts as incomplete and RecordAdCompleted turns it over later, so the rate dips while
// an ad runs: 3 of 4 is 0.75, a new play makes it 0.6, and completing that play makes it 0.8.
void AdBehaviorScoreService::RecordAdPlay() {
  profile_.adCompletedSamples.push_back({NowTicks(), false, false});
  const auto max = static_cast<size_t>(SDKBundle::SDKSettings().adCompletedRecordCount);
  while (profile_.adCompletedSamples.size() > max)
    profile_.adCompletedSamples.erase(profile_.adCompletedSamples.begin());
  dirty_ = true;
  UpdateAdCompletedRate();
  Save();
}

void AdBehaviorScoreService::RecordAdPlayIncomplete() { RecordAdPlay(); }

// Completes the newest sample that is still open. Locked ones are passed over, so a play that the
// player left through a click cannot be completed afterwards. With no open sample, none changes.
void AdBehaviorScoreService::RecordAdCompleted() {
  for (auto sample = profile_.adCompletedSamples.rbegin(); sample != profile_.adCompletedSamples.rend(); ++sample) {
    if (sample->completed || sample->lockedIncomplete) continue;
    sample->completed = true;
    break;
  }
  dirty_ = true;
  UpdateAdCompletedRate();
  Save();
}

// The rate needs no update here, since the sample already counted as incomplete. Saving is left to
// the caller.
void AdBehaviorScoreService::LockLatestIncompleteSample() {
  for (auto sample = profile_.adCompletedSamples.rbegin(); sample != profile_.adCompletedSamples.rend(); ++sample) {
    if (sample->completed || sample->lockedIncomplete) continue;
    sample->lockedIncomplete = true;
    dirty_ = true;
    return;
  }
}

void AdBehaviorScoreService::UpdateAdCompletedRate() {
  const auto& samples = profile_.adCompletedSamples;
  // An empty history counts as fully completed, which also avoids dividing by zero.
  if (samples.empty()) {
    profile_.adCompletedRate = 1;
    return;
  }
  const auto completed = std::ranges::count_if(samples, [](const auto& sample) { return sample.completed; });
  profile_.adCompletedRate = static_cast<float>(completed) / static_cast<float>(samples.size());
}

void AdBehaviorScoreService::OnAdClicked(std::string adFormat, std::string adUnitId, std::string networkName,
                                         std::string placement, std::string creativeId) {
  AdClickJumpCandidate click;
  click.clickUtcTicks = NowTicks();
  click.sessionId = engine::Engine::Current().device().identifier;
  click.adFormat = std::move(adFormat);
  click.adUnitId = std::move(adUnitId);
  click.networkName = std::move(networkName);
  click.placement = std::move(placement);
  click.creativeId = std::move(creativeId);
  // Replaces any earlier click that is still pending. It is saved at once so that the next cold
  // start can judge it if the process ends while the ad's page is open.
  profile_.pendingAdClickJump = std::move(click);
  dirty_ = true;
  Save();
}

// Requires a pending click, which it dereferences without a check; both callers test for one
// first.
double AdBehaviorScoreService::SecondsSinceClick() const {
  return static_cast<double>(NowTicks() - profile_.pendingAdClickJump->clickUtcTicks) / kTicksPerSecond;
}

void AdBehaviorScoreService::OnEnginePause() {
  if (!profile_.pendingAdClickJump || profile_.pendingAdClickJump->clickUtcTicks == 0) return;
  const double since = SecondsSinceClick();
  // A pause long after the click is not put down to the ad and leaves the candidate unmarked.
  if (since > kClickJumpSeconds) return;
  profile_.pendingAdClickJump->sawEnginePauseAfterClick = true;
  profile_.pendingAdClickJump->backgroundUtcTicks = NowTicks();
  dirty_ = true;
  Save();
  Log(fmt::format("Engine pause detected within {:.2f}s after ad click", since));
}

void AdBehaviorScoreService::OnNativeBackground() {
  if (!profile_.pendingAdClickJump || profile_.pendingAdClickJump->clickUtcTicks == 0) return;
  const double since = SecondsSinceClick();
  if (since > kClickJumpSeconds) return;
  AdClickJumpCandidate& click = *profile_.pendingAdClickJump;
  click.sawNativeBackgroundAfterClick = true;
  // Keeps the time of an engine pause that came first, so the field holds the earlier moment.
  if (click.backgroundUtcTicks == 0) click.backgroundUtcTicks = NowTicks();
  dirty_ = true;
  Save();
  Log(fmt::format("Native Background detected within {:.2f}s after ad click", since));
}

// Both the native foreground notice and the engine's resume lead here. The first to arrive settles
// the click and clears it; the second finds nothing and returns.
void AdBehaviorScoreService::OnForegroundReturn() {
  if (!profile_.pendingAdClickJump) return;
  AdClickJumpCandidate& click = *profile_.pendingAdClickJump;
  // Without a pause or background notice in time, the click did not take the player away, so it is
  // dropped and the sample stays open.
  if (click.sawEnginePauseAfterClick || click.sawNativeBackgroundAfterClick) {
    click.sawForegroundReturn = true;
    click.foregroundUtcTicks = NowTicks();
    click.confidence = static_cast<int>(AdQuitConfidence::Low);
    LockLatestIncompleteSample();
    Log("AdLeaveGame: user returned after ad click jump");
  }
  profile_.pendingAdClickJump.reset();
  dirty_ = true;
  Save();
}

// Both bounds are inclusive, and a negative maxScore means no upper limit. A score that fits no
// row gets the first one. The result points into the given vector and is valid only while that
// vector is unchanged.
const AdBehaviorScoreTierConfig* AdBehaviorScoreService::LookupScoreTier(
    const std::vector<AdBehaviorScoreTierConfig>& tiers, int score) {
  if (tiers.empty()) return nullptr;
  for (const auto& row : tiers)
    if (row.minScore <= score && (row.maxScore < 0 || score <= row.maxScore)) return &row;
  return &tiers.front();
}

float AdBehaviorScoreService::ResolveScoreAdjustedCd(float baseCd, const AdBehaviorScoreTierConfig* tier,
                                                     int sessionInterstitialShown) {
  if (!tier) return baseCd;
  const auto& stages = tier->stagedMultipliers;
  if (stages.empty()) return baseCd * tier->cdMultiplier;
  // Picks the first stage whose threshold is above the number shown; a negative threshold matches
  // any number. With thresholds 3, 6 and -1, two ads shown pick the first stage, three the second
  // and six the last.
  for (const auto& stage : stages)
    if (stage.triggerThreshold < 0 || stage.triggerThreshold > sessionInterstitialShown)
      return baseCd * stage.cdMultiplier;
  return baseCd * stages.front().cdMultiplier;
}

// Applies two caps, because the tolerance factor can lift the value above the first. With a base
// of 60, a tier factor of 2 and a first cap of 1.5, 120 becomes 90; a tolerance of 1.5 makes it
// 135, and a final cap of 2 brings it to 120.
float AdBehaviorScoreService::GetCurrentInterstitialCooldown() const {
  const SDKBundleSettings& settings = SDKBundle::SDKSettings();
  const float base = settings.interstitialIntervalTime;
  const AdBehaviorScoreTierConfig* tier =
      LookupScoreTier(settings.androidAdBehaviorScoreTierConfigs, profile_.livingDaysAdActionScore);
  const float cd = std::min(ResolveScoreAdjustedCd(base, tier, sessionInterstitialShown_),
                            base * settings.adBehaviorMaxCdMultiplier);
  const float tolerance =
      profile_.adCompletedRate >= settings.highToleranceAdCompletedRate ? 1.0f : settings.lowToleranceCdMultiplier;
  const float final = std::min(cd * tolerance, base * settings.adBehaviorFinalMaxCdMultiplier);
  return std::nearbyint(final);  // halves to even
}

namespace {

constexpr const char* kBridgeTag = "[AdBehaviorAndroid]";
bool Scoring() { return SDKBundle::IsEnableAdBehaviorScoreTiering(); }

}  // namespace

AdBehaviorLifecycleBridge::AdBehaviorLifecycleBridge() { InitNativeBridge(); }

// The platform's notices come on its own thread and are handed to the main thread, where the profile lives.
void AdBehaviorLifecycleBridge::InitNativeBridge() {
  services::ActivityLifecycle* platform = services::Outside::Current().activityLifecycle.get();
  if (!platform) return BVLog::LogW(kBridgeTag, "Android lifecycle observer not available: no platform activity");
  // The callbacks share ownership of the queue and use nothing else on the platform's thread; the
  // profile is reached only when the queued action runs.
  const std::shared_ptr<DispatchQueue> queue = MainThreadDispatcher::Ensure().queue();
  const auto failure = platform->Observe(
      [queue] { queue->Enqueue([] { AdBehaviorLifecycleBridge::Instance().OnNativeBackground(); }); },
      [queue] { queue->Enqueue([] { AdBehaviorLifecycleBridge::Instance().OnNativeForeground(); }); });
  if (failure) return BVLog::LogW(kBridgeTag, "Android lifecycle observer not available: " + *failure);
  BVLog::Log(kBridgeTag, "Android lifecycle observer registered");
}

void AdBehaviorLifecycleBridge::OnNativeBackground() {
  if (Scoring()) AdBehaviorScoreService::Instance().OnNativeBackground();
}

void AdBehaviorLifecycleBridge::OnNativeForeground() {
  if (Scoring()) AdBehaviorScoreService::Instance().OnForegroundReturn();
}

void AdBehaviorLifecycleBridge::OnEnginePause() {
  if (Scoring()) AdBehaviorScoreService::Instance().OnEnginePause();
}

void AdBehaviorLifecycleBridge::OnEngineResume() {
  if (Scoring()) AdBehaviorScoreService::Instance().OnForegroundReturn();
}

// Runs the waiting notices now, on the calling thread. Since they change the profile, that has to
// be the main thread. Without a dispatcher in the scene it does nothing.
void AdBehaviorLifecycleBridge::DeliverWaitingNotices() {
  if (auto* dispatcher = engine::Engine::Current().scene().FindFirst<MainThreadDispatcher>(true))
    dispatcher->queue()->Drain();
}

}  // namespace sdk
