/*
 * Decides when an ad may be shown and what follows from it, and leaves loading and showing to
 * AdsHandler. Init restores the saved counters, sets the first interstitial wait and subscribes to
 * the handler before starting it; Update then runs the clocks that lead to isReadyInterTime_. A
 * show call sets playingAd_ and, for rewards, stores the caller's callbacks; the handler's events
 * later clear the flag, settle those callbacks and restart the interval through ResetInterTime.
 * With scoring on, ad actions are recorded before that restart, because the next interval is read
 * from the score.
 */
#include "sdk/ads/ad_manager.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/ads/ad_behavior_score.h"
#include "sdk/ads/ads_handler.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"

namespace sdk {
namespace {

constexpr float kBannerRetrySeconds = 1;

engine::Store& Store() { return engine::Engine::Current().store(); }
void Log(const std::string& text) { BVLog::Log(AdManager::TAG, text); }
bool Scoring() { return SDKBundle::IsEnableAdBehaviorScoreTiering(); }

}  // namespace

// The base Awake runs first because it can leave this object removed, and a removed one must not
// be kept across scene clears.
void AdManager::Awake() {
  framework::SingletonMonoBehavior<AdManager>::Awake();
  if (!removed()) engine::Engine::Current().scene().KeepOnClear(object());
}

void AdManager::Init() {
  if (std::exchange(initialized_, true)) return;
  rewardAdCount_ = Store().GetInt(REWARD_AD_COUNT, 0);
  interstitialAdCount_ = Store().GetInt(INTERSTITIAL_AD_COUNT, 0);
  SetIsFirstOpen(Store().GetInt(AD_IS_FIRST_OPEN, 1) == 1);
  // Scoring first: with no opening cooldown, the first interval is read from the score the cold start sets.
  if (Scoring()) {
    AdBehaviorScoreService::Instance().OnColdStart();
    AdBehaviorLifecycleBridge::Instance();  // registers with the platform
  }
  const SDKBundleSettings& settings = SDKBundle::SDKSettings();
  if (settings.enableOpenIntervalTime) {
    const float open =
        isFirstOpen_ ? settings.firstOpenInterstitialIntervalTime : settings.OpenInterstitialIntervalTime;
    // The interval clock starts at the opening wait, so that wait counts towards the first regular
    // interval. With an opening of 30 s and an interval of 45 s, 15 s remain once the opening
    // ends; with an interval of 20 s the ad is ready in that same frame.
    interIntervalTime_ = cutdownOpenTime_ = curInterTime_ = open;
    // Cleared only in this branch: while the opening cooldown is switched off the flag stays set,
    // and the first launch with it on still counts as the first open.
    SetIsFirstOpen(false);
    Store().FlushInBackground();
  } else {
    // Clock and interval start equal, so the first counted Update makes an interstitial ready
    // without any wait.
    interIntervalTime_ = curInterTime_ = GetCurrentInterstitialInterval();
  }
  AdsHandler& handler = AdsHandler::Instance();
  handler_ = &handler;
  handler.OnInterCloseEvent.Subscribe([this] { OnInterClose(); });
  handler.OnRVCloseEvent.Subscribe([this] { OnRVClose(); });
  handler.OnRVRewardUserEvent.Subscribe([this] { OnRVRewardUser(); });
  handler.OnRVFailedToShowEvent.Subscribe([this] { OnRVFailedToShow(); });
  handler.OnInterFailedToShowEvent.Subscribe([this] { OnInterFailedToShow(); });
  // Started last, so that events raised during the start already find their subscribers.
  handler.Init();
}

// Nothing is counted until the handler reports IsInitSuccess, so time spent before that does not
// shorten the opening wait or the interval.
void AdManager::Update() {
  AdsHandler* handler = handler_.get();
  if (!handler || !handler->IsInitSuccess) return;
  const float step = engine::Engine::Current().time().deltaTime();
  if (waitToShowBanner_) curWaitBannerTime_ += step;
  if (waitToShowBanner_ && curWaitBannerTime_ >= kBannerRetrySeconds) {
    curWaitBannerTime_ = 0;
    if (handler->BannerInitialize) ShowBannerAD();
  }
  // Once ready, the clocks rest until ResetInterTime clears the flag.
  if (isReadyInterTime_) return;
  if (cutdownOpenTime_ > 0) {
    cutdownOpenTime_ -= step;
    if (cutdownOpenTime_ > 0) return;
    cutdownOpenTime_ = 0;
    // Read again here because the interval has held the opening wait until now.
    interIntervalTime_ = GetCurrentInterstitialInterval();
  }
  curInterTime_ += step;
  if (curInterTime_ >= interIntervalTime_) {
    curInterTime_ = 0;
    isReadyInterTime_ = true;
  }
}

bool AdManager::IsRewardADReady() const {
  const AdsHandler& handler = AdsHandler::Instance();
  return handler.IsRewardADReady() ||
         (SDKBundle::SDKSettings().enableAndroidInterstitialAsReward && handler.IsInterstitialADReady());
}

bool AdManager::IsInterstitialADReady() const { return AdsHandler::Instance().IsInterstitialADReady(); }

bool AdManager::IsInterstitialCanShow() const {
  return cutdownOpenTime_ <= 0 && isReadyInterTime_ && AdsHandler::Instance().IsInterstitialADReady();
}

float AdManager::GetCurrentInterstitialInterval() const {
  if (Scoring()) return AdBehaviorScoreService::Instance().GetCurrentInterstitialCooldown();
  return SDKBundle::SDKSettings().interstitialIntervalTime;
}

// Leaves cutdownOpenTime_ alone: a reward paid during the opening wait zeroes the interval clock,
// and the full interval then follows the rest of that wait.
void AdManager::ResetInterTime() {
  curInterTime_ = 0;
  isReadyInterTime_ = false;
  interIntervalTime_ = GetCurrentInterstitialInterval();
}

// Needs a known revenue on both sides; a tie keeps the real rewarded ad.
bool AdManager::ShouldUseInterForHighEcpm() const {
  const AdsHandler& handler = AdsHandler::Instance();
  return handler.HasValidRewardRevenue() && handler.HasValidInterstitialRevenue() &&
         handler.GetInterstitialRevenue() > handler.GetRewardRevenue();
}

void AdManager::SendShowEvent(const std::string& text) {
  SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, {text});
}

// Picks in order: an interstitial that pays more, the rewarded ad, an interstitial because no
// rewarded ad is ready, and last the failure callback at once. The callbacks are stored before any
// show, since the handler's events settle them.
void AdManager::ShowRewardAD(const std::string& adName, std::function<void()> doneCallBack,
                             std::function<void()> failedCallBack) {
  AdsHandler& handler = AdsHandler::Instance();
  const bool rewarded = handler.IsRewardADReady();
  const bool asReward = handler.IsInterstitialADReady() && SDKBundle::SDKSettings().enableAndroidInterstitialAsReward;
  adName_ = adName;
  if ((rewarded || asReward) && Scoring())
    AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::ClickRewardAdBtn);
  rewardDoneCallBack_ = std::move(doneCallBack);
  rewardFailedCallBack_ = std::move(failedCallBack);
  const std::string showEvent = "ad_aa_Reward_Showed:ad_" + adName + "_Reward_Showed";
  if (rewarded) {
    SendShowEvent(showEvent);
    if (asReward && ShouldUseInterForHighEcpm()) {
      handler.ShowInterstitialAsReward(RewardShowType::HighEcpm);
      playingAd_ = true;
      return Log("ShowRewardAD -> InterAsReward(HighEcpm)");
    }
    handler.ShowRewardAD();
    playingAd_ = true;
    return Log("ShowRewardAD -> Reward");
  }
  if (asReward) {
    SendShowEvent(showEvent);
    handler.ShowInterstitialAsReward(RewardShowType::NotReady);
    playingAd_ = true;
    return Log("ShowRewardAD -> InterAsReward(NotReady)");
  }
  if (auto failed = std::move(rewardFailedCallBack_)) failed();
  rewardFailedCallBack_ = nullptr;
  rewardDoneCallBack_ = nullptr;
  adName_.reset();
  Log("ShowRewardAD -> Failed, nothing ready");
}

// Applies the same three gates as IsInterstitialCanShow, so callers may call it without asking
// first. An empty adName still shows the ad but sends no show event.
void AdManager::ShowInterstitialAD(const std::string& adName) {
  if (cutdownOpenTime_ > 0) return Log("Skip Inter, CutDown Open Time");
  if (!isReadyInterTime_)
    return Log(fmt::format("Skip Inter, interval not reached: {:.1f}/{:.1f}", curInterTime_, interIntervalTime_));
  AdsHandler& handler = AdsHandler::Instance();
  if (!handler.IsInterstitialADReady()) return;
  if (!adName.empty()) SendShowEvent("ad_aa_Interstitial_Showed:ad_" + adName + "_Interstitial_Showed");
  handler.ShowInterstitialAD();
  SetInterstitialAdCount(interstitialAdCount_ + 1);
  // Shuts the gate as soon as the ad is requested; OnInterClose restarts the clock, so the
  // interval is measured from the end of the ad.
  ResetInterTime();
  playingAd_ = true;
}

void AdManager::OnInterClose() {
  playingAd_ = false;
  if (Scoring()) {
    AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::ClosedInterAd);
    AdBehaviorScoreService::Instance().RecordAdCompleted();
  }
  ResetInterTime();
}

void AdManager::OnInterFailedToShow() {
  playingAd_ = false;
  ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
  playingAd_ = false;
  if (auto failed = std::move(rewardFailedCallBack_)) failed();
  rewardFailedCallBack_ = nullptr;
  rewardDoneCallBack_ = nullptr;
  adName_.reset();
}

// Reached both from a rewarded ad and from a displayed interstitial that stood in for one.
// playingAd_ is left to the close event, which is separate.
void AdManager::OnRVRewardUser() {
  SetRewardAdCount(rewardAdCount_ + 1);
  adName_.reset();
  if (Scoring()) {
    AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::GainRewardAd);
    AdBehaviorScoreService::Instance().RecordAdCompleted();
  }
  // Moved out before the wait, so a ShowRewardAD made during it stores its own callbacks without
  // replacing the one still to be paid. The fields are then set to null because a moved-from
  // std::function is not guaranteed to be empty.
  std::function<void()> done = std::move(rewardDoneCallBack_);
  rewardDoneCallBack_ = nullptr;
  rewardFailedCallBack_ = nullptr;
  StartRoutine(PayAfterDelay(std::move(done)));
}

// Takes the callback by value, which keeps it in the coroutine while it waits. The interval
// restarts after the payment even when there is no callback.
engine::Routine AdManager::PayAfterDelay(std::function<void()> done) {
  co_await engine::WaitSeconds{kDelayRewardSeconds};
  if (done) done();
  ResetInterTime();
}

void AdManager::SetRewardAdCount(int count) {
  rewardAdCount_ = count;
  ReportCount("Reward", count);
  Store().SetInt(REWARD_AD_COUNT, count);
}

void AdManager::SetInterstitialAdCount(int count) {
  interstitialAdCount_ = count;
  ReportCount("Interstitial", count);
  Store().SetInt(INTERSTITIAL_AD_COUNT, count);
}

void AdManager::SetIsFirstOpen(bool first) {
  isFirstOpen_ = first;
  Store().SetInt(AD_IS_FIRST_OPEN, first ? 1 : 0);
}

// Reports only counts found in adCountList: 5 rewards send ad_Reward_Count_5, a sixth sends
// nothing. The callers raise a saved count by one at a time, so a restart does not repeat a
// number.
void AdManager::ReportCount(const char* name, int count) {
  if (std::ranges::find(adCountList, count) == std::end(adCountList)) return;
  const std::string event = fmt::format("ad_{}_Count_{}", name, count);
  AnalyticsManager::TrackAppAnalyticsCustomEvent(event, "", nullptr);
  SDKBundle::TrackFirstAttributionCustomEvent(event, std::nullopt);
}

// Before the banner exists the request is only remembered, and Update tries it again about once a
// second.
void AdManager::ShowBannerAD() {
  AdsHandler& handler = AdsHandler::Instance();
  if (!handler.BannerInitialize) {
    waitToShowBanner_ = true;
    return;
  }
  waitToShowBanner_ = false;
  handler.ShowBanner();
}

// Also drops a remembered request, or Update would show the banner after it was hidden.
void AdManager::HideBannerAD() {
  waitToShowBanner_ = false;
  curWaitBannerTime_ = 0;
  AdsHandler::Instance().HideBanner();
}

void AdManager::DestoryannerAD() {
  waitToShowBanner_ = false;
  curWaitBannerTime_ = 0;
  AdsHandler::Instance().DestroyBanner();
}

bool AdManager::IsBannerADReady() const { return AdsHandler::Instance().IsBannerLoad; }

float AdManager::GetBannerHeigh() const { return AdsHandler::Instance().GetBannerHeigh(); }

}  // namespace sdk
