// The bundle's wrapper around the ad mediation service: it starts the service with the consent flags that follow
// from the age signals, keeps one rewarded and one interstitial ad loaded (reloading after each close and, with a
// growing delay, after each failed load), can show the interstitial in place of a rewarded ad, reports every
// display, and raises plain events that the placement policy listens to.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "sdk/core/event.h"
#include "sdk/core/singleton.h"
#include "services/ads.h"

namespace sdk {

// How a rewarded request is served by an interstitial standing in for it: NotReady when no rewarded ad was
// loaded, HighEcpm when the loaded interstitial pays more; None while no interstitial stands in. Reward is never
// set.
enum class RewardShowType { None = 0, Reward = 1, NotReady = 2, HighEcpm = 3 };

class AdsHandler : public SingletonMonoBehavior<AdsHandler> {
 public:
  static constexpr const char* TAG = "[AdsHandler]";
  static constexpr const char* SDK_NAME = "LocalMediation";
  static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";
  static constexpr int AD_PLAY_DURATION_CAP_SECONDS = 180;
  static constexpr float AD_RELOAD_DELAY_AFTER_CLOSE = 0.3f;
  static constexpr int kMaxRetryExponent = 6;
  // Canvas units kept clear above the banner.
  static constexpr float BANNER_SAFE_PADDING_CANVAS = 10;

  void Awake() override;

  void Init();
  [[nodiscard]] bool IsInterstitialADReady() const;
  [[nodiscard]] bool IsRewardADReady() const;
  void ShowInterstitialAD();
  void ShowRewardAD();
  void ShowInterstitialAsReward(RewardShowType type);
  [[nodiscard]] double GetRewardRevenue() const { return lastReward_ ? lastReward_->revenue : -1; }
  [[nodiscard]] double GetInterstitialRevenue() const { return lastInterstitial_ ? lastInterstitial_->revenue : -1; }
  [[nodiscard]] bool HasValidRewardRevenue() const { return lastReward_ && lastReward_->revenue >= 0; }
  [[nodiscard]] bool HasValidInterstitialRevenue() const {
    return lastInterstitial_ && lastInterstitial_->revenue >= 0;
  }
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  // The banner's height in the design canvas's units with the safe padding above it; the last valid height
  // while the screen or the banner has none, and 0 before there was one.
  [[nodiscard]] float GetBannerHeigh();
  // The reported play time: whole seconds, halves to the even one, or "180+" past the cap.
  [[nodiscard]] static nlohmann::json PlayDurationValue(double seconds);
  // The interstitial no longer stands in for a rewarded ad.
  void ClearInterAsRewardContext();

  bool IsInitSuccess = false;
  bool IsBannerLoad = false;
  bool BannerInitialize = false;
  bool IsSetBannerBG = false;

  Event<> OnInterLoadEvent, OnInterLoadSucceedEvent, OnInterLoadFailEvent, OnInterShownEvent, OnInterFailedToShowEvent,
      OnInterCloseEvent, OnInterClickEventEvent;
  Event<> OnRVLoadSucceedEvent, OnRVLoadFailedEvent, OnRVShownEvent, OnRVRewardUserEvent, OnRVCloseEvent,
      OnRVFailedToShowEvent, OnRVClickEevent;
  Event<> OnBannerLoadEvent, OnBannerLoadFailEvent, OnBannerClickEvent;

  // Named events for the ad service, kept until it has started: the ad events and the game's progress.
  using EventData = std::optional<std::map<std::string, std::string>>;
  void TrackAdEvent(const std::string& name, const EventData& data = std::nullopt);
  void TrackLevelStart(int level) { TrackAdEvent("level_start", LevelData(level)); }
  void TrackLevelComplete(int level) { TrackAdEvent("level_complete", LevelData(level)); }

 private:
  static EventData LevelData(int level) { return std::map<std::string, std::string>{{"value", std::to_string(level)}}; }
  void OnStarted();
  void SendAdEvent(const std::string& name, const EventData& data);
  void SubscribeInterstitial();
  void SubscribeRewarded();
  void SubscribeBanner();
  void LoadInterstitial();
  void LoadRewarded();
  engine::Routine LoadAfter(float seconds, services::AdFormat format);
  void ShowReport(const std::string& event, const char* adType, bool viewEvent = true);
  void ReportPlayDuration(const char* placement, double startedAt, const services::AdInfo& info);
  static void TrackRevenue(const std::string& unitId, const services::AdInfo& info);
  [[nodiscard]] double Now() const;
  [[nodiscard]] services::Ads* Service() const;

  std::optional<services::AdInfo> lastReward_, lastInterstitial_;
  std::vector<std::pair<std::string, EventData>> storedEvents_;
  RewardShowType currentRewardShowType_ = RewardShowType::None;
  bool interAsRewardDisplayed_ = false;
  bool adSdkInitialized_ = false;
  bool ageRestricted_ = false;
  bool tryShowBanner_ = false;
  int retryAttempt_ = 0;
  int retryRVAttempt_ = 0;
  double interstitialStartedAt_ = 0;
  double rewardedStartedAt_ = 0;
  float lastValidBannerHeight_ = 0;
  bool hasValidBannerHeight_ = false;
};

}  // namespace sdk
