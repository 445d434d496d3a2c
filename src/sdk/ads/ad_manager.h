// The placement policy: whether a rewarded ad or an interstitial standing in for it is shown, the interstitial's
// cooldowns, the saved ad counters and their once-only count events, and the short wait before a reward is paid.
// It listens to AdsHandler and starts it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "framework/core/singleton.h"

namespace sdk {

class AdsHandler;

class AdManager : public framework::SingletonMonoBehavior<AdManager> {
 public:
  static constexpr const char* TAG = "[AdManager]";
  static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
  static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
  static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
  static constexpr float kDelayRewardSeconds = 0.1f;
  static constexpr int adCountList[] = {1, 5, 10, 15, 20};

  void Awake() override;
  void Update() override;

  void Init();
  void ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                    std::function<void()> failedCallBack);
  void ShowInterstitialAD(const std::string& adName);
  [[nodiscard]] bool IsRewardADReady() const;
  [[nodiscard]] bool IsInterstitialADReady() const;
  [[nodiscard]] bool IsInterstitialCanShow() const;
  [[nodiscard]] float GetCurrentInterstitialInterval() const;
  void ResetInterTime();
  [[nodiscard]] int RewardAdCount() const { return rewardAdCount_; }
  [[nodiscard]] int InterstitialAdCount() const { return interstitialAdCount_; }
  [[nodiscard]] bool IsPlayingAD() const { return playingAd_; }
  void ShowBannerAD();
  void HideBannerAD();
  void DestoryannerAD();
  [[nodiscard]] bool IsBannerADReady() const;
  [[nodiscard]] float GetBannerHeigh() const;

 private:
  void OnInterClose();
  void OnRVClose() { playingAd_ = false; }
  void OnRVRewardUser();
  void OnRVFailedToShow();
  void OnInterFailedToShow();
  engine::Routine PayAfterDelay(std::function<void()> done);
  void SetRewardAdCount(int count);
  void SetInterstitialAdCount(int count);
  void SetIsFirstOpen(bool first);
  static void ReportCount(const char* name, int count);
  [[nodiscard]] bool ShouldUseInterForHighEcpm() const;
  static void SendShowEvent(const std::string& text);

  float curInterTime_ = 0;
  std::optional<std::string> adName_;
  bool isReadyInterTime_ = false;
  std::function<void()> rewardDoneCallBack_, rewardFailedCallBack_;
  int rewardAdCount_ = 0;
  int interstitialAdCount_ = 0;
  bool isFirstOpen_ = true;
  bool playingAd_ = false;
  float interIntervalTime_ = 0;
  float cutdownOpenTime_ = 0;
  bool waitToShowBanner_ = false;
  float curWaitBannerTime_ = 0;
  bool initialized_ = false;
  // Held from Init: looking the handler up in the scene every frame costs a tenth of a busy frame.
  engine::Handle<AdsHandler> handler_;
};

}  // namespace sdk
