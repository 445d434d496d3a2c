// Paces interstitials by how the player deals with ads. Ad actions are recorded with their day and weighted by
// how old the player is; their sum over recent days picks a tier, the tier a multiplier of the base interstitial
// interval, and players who leave ads unfinished wait longer still. A click that throws the player out of the
// game is told apart by the pause that follows it. The profile is saved in the store at every change.
//
// Only runs when scoring is switched on in the settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/settings.h"
#include "sdk/core/singleton.h"

namespace sdk {

enum class LivingDaysAdActionType {
  None = 0,
  ClickRewardAdBtn = 2,
  GainRewardAd = 4,
  ClosedInterAd = 6,
  ClickAd = 8,
  AdQuitGame = 10,
  AdLeaveGame = 12
};
enum class AdQuitConfidence { None = 0, Low = 1, Medium = 2, High = 3 };

struct AdBehaviorActionRecord {
  int64_t timestampUtcTicks = 0;
  int livingDays = 0;
  int actionType = 0;
};

struct AdCompletedSample {
  int64_t timestampUtcTicks = 0;
  bool completed = false;
  bool lockedIncomplete = false;
};

struct AdClickJumpCandidate {
  int64_t clickUtcTicks = 0, backgroundUtcTicks = 0, foregroundUtcTicks = 0;
  std::string sessionId, adFormat, adUnitId, networkName, placement, creativeId;
  bool sawEnginePauseAfterClick = false, sawNativeBackgroundAfterClick = false, sawForegroundReturn = false;
  int confidence = 0;
};

struct AdBehaviorProfileData {
  std::vector<AdBehaviorActionRecord> livingDaysAdRecords;
  std::vector<AdCompletedSample> adCompletedSamples;
  int livingDaysAdActionScore = 0;
  float adCompletedRate = 0;
  std::optional<AdClickJumpCandidate> pendingAdClickJump;
};

class AdBehaviorScoreService : public Singleton<AdBehaviorScoreService> {
 public:
  static constexpr const char* TAG = "[AdBehaviorScore]";
  static constexpr const char* kProfileKey = "SDKBundle_AD_BEHAVIOR_PROFILE";
  static constexpr double kClickJumpSeconds = 1.5;
  static constexpr double kPendingClickMinutes = 10;

  AdBehaviorScoreService();

  void OnColdStart();
  void AddLivingDaysAdRecord(LivingDaysAdActionType actionType);
  void RecordAdPlay();
  // A display known not to finish; counted as any display is, since its end decides.
  void RecordAdPlayIncomplete();
  void RecordAdCompleted();
  void OnAdClicked(std::string adFormat, std::string adUnitId, std::string networkName, std::string placement,
                   std::string creativeId);
  void OnEnginePause();
  void OnNativeBackground();
  void OnForegroundReturn();
  [[nodiscard]] float GetCurrentInterstitialCooldown() const;
  [[nodiscard]] int GetLivingDaysAdActionScore() const { return profile_.livingDaysAdActionScore; }
  [[nodiscard]] float GetAdCompletedRate() const { return profile_.adCompletedRate; }
  void IncrementSessionInterstitialShown() { ++sessionInterstitialShown_; }
  [[nodiscard]] const AdBehaviorProfileData& profile() const { return profile_; }

  [[nodiscard]] static int GetBaseScoreByLivingDays(int livingDays);
  [[nodiscard]] static int AdActionToScore(int livingDays, LivingDaysAdActionType actionType);
  // The first row that holds the score, else the first row; none for an empty table.
  [[nodiscard]] static const AdBehaviorScoreTierConfig* LookupScoreTier(
      const std::vector<AdBehaviorScoreTierConfig>& tiers, int score);
  // The tier's interval before the caps: its stage for this many plain interstitials shown, else its own multiplier.
  [[nodiscard]] static float ResolveScoreAdjustedCd(float baseCd, const AdBehaviorScoreTierConfig* tier,
                                                    int sessionInterstitialShown);

 private:
  void Save();
  void ResolvePendingAdClickJump();
  void RecalculateScore();
  void UpdateAdCompletedRate();
  void LockLatestIncompleteSample();
  [[nodiscard]] double SecondsSinceClick() const;
  [[nodiscard]] static int64_t NowTicks();

  AdBehaviorProfileData profile_;
  bool dirty_ = false;
  int sessionInterstitialShown_ = 0;
};

// Connects the scoring to the platform's activity notices, which arrive on another thread: each is handed to
// the main thread, and a pause of the engine first runs whatever was handed over, so a background notice is seen
// before the pause takes effect.
class AdBehaviorLifecycleBridge : public Singleton<AdBehaviorLifecycleBridge> {
 public:
  // Making the bridge registers it with the platform.
  AdBehaviorLifecycleBridge();
  // Called by the engine's pause, before the scoring hears of it.
  static void DeliverWaitingNotices();

  // Each reaches the scoring only while it is switched on.
  void OnNativeBackground();
  void OnNativeForeground();
  void OnEnginePause();
  void OnEngineResume();

 private:
  void InitNativeBridge();
};

}  // namespace sdk
