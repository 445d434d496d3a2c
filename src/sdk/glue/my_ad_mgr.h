// The game's only door to ads. Screens ask for a placement; a rewarded request that finds no ad ready shows the
// "AD not ready" tip and drops its callback, and a granted one runs the callback once, a tenth of a second after
// the reward (which comes before the ad closes). Interstitial requests queue their callback for the next
// interstitial close, shown or not.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/enum_names.h"
#include "framework/core/singleton.h"

namespace game {

// clang-format off
#define GAME_AD_TYPES(X) \
  X(IncomeDouble, 0) X(SpeedDouble, 1) X(MoneyCollect, 2) X(OfflineReward, 3) X(FreeUpgrade, 4) \
  X(UnlockCarriage, 5) X(RichMan, 6)
#define GAME_INTER_AD_TYPES(X) X(GetLostItem, 0) X(CarriageUpgrade, 1) X(ManagerUpgrade, 2)
// clang-format on
FRAMEWORK_ENUM(ADType, GAME_AD_TYPES)
FRAMEWORK_ENUM(InterADType, GAME_INTER_AD_TYPES)

class MyAdMgr : public framework::Singleton<MyAdMgr> {
 public:
  static constexpr std::string_view kNotReadyTip = "AD not ready";

  // Subscribes to the ad layer's close and failure events.
  void Init();
  void ShowRewardAD(ADType _adType, std::function<void()> doneCallBack);
  void ShowInterstitialAD(InterADType interType, std::function<void()> action = {});
  [[nodiscard]] bool IsRewardADReady() const;
  [[nodiscard]] bool IsInterADReady() const;
  [[nodiscard]] bool IsInterADTimeReady() const;
  [[nodiscard]] bool IsBannerADReady() const;
  // No screen of the game shows a banner.
  void ShowBannerAD() {}
  void HideBanner() {}

  void SuccessRewardAD();
  void OnInterClose();
  void OnBannerLoadEvent() {}
  void ADBeforeCallBack() {}
  void ADAfterCallBack() {}
  void FailedRewardAD() {}

  ADType lastADType = ADType::IncomeDouble;
  std::function<void()> rewardDoneCallBack;
  std::vector<std::function<void()>> InterCloseCallBack;

 private:
  bool subscribed_ = false;
};

}  // namespace game
