/*
 * Turns the ad service's callbacks into the events the game listens to, and keeps the ads loaded.
 * Init passes on the age restriction and starts the service; OnStarted then subscribes to each
 * format, requests the first ads and sends the events cached so far. After a full-screen ad
 * closes, fails to load or fails to display, its format is requested again. An interstitial can
 * stand in for a rewarded ad: currentRewardShowType_, set just before the show, tells the
 * interstitial callbacks whether to raise the rewarded events instead of their own. Displays,
 * clicks and revenue also go to analytics, and displays and clicks to the behavior score when it
 * is on.
 */
#include "sdk/ads/ads_handler.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "sdk/ads/ad_behavior_score.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/analytics/attribution.h"
#include "sdk/consent/age_signals_mgr.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

using services::AdFormat;
using services::AdInfo;

constexpr const char* kRelayTag = "[AdSdkEventTracker]";

void Log(const std::string& text) { BVLog::Log(AdsHandler::TAG, text); }

// Indexed by the enum's number, so the names must stay in the enum's order and a new type needs
// its entry here, or the lookup reads past the table.
std::string_view TypeName(RewardShowType type) {
  constexpr std::string_view kNames[] = {"None", "Reward", "NotReady", "HighEcpm"};
  return kNames[static_cast<int>(type)];
}

bool Scoring() { return SDKBundle::IsEnableAdBehaviorScoreTiering(); }

// The click is scored first and then handed over with its ad details, so that a pause following it
// can be matched to it. Banner clicks do not come through here.
void RecordClick(const char* format, const std::string& unitId, const AdInfo& info) {
  if (!Scoring()) return;
  AdBehaviorScoreService::Instance().AddLivingDaysAdRecord(LivingDaysAdActionType::ClickAd);
  AdBehaviorScoreService::Instance().OnAdClicked(format, unitId, info.networkName, info.placement, info.creativeId);
}

// Doubles the wait with each failure in a row until the exponent reaches its cap. Callers raise
// the attempt before the call, so the first failure waits 2 s, then 4 s and 8 s as far as the cap
// allows.
float RetryDelay(int attempt) {
  return static_cast<float>(std::exp2(std::min(AdsHandler::kMaxRetryExponent, attempt)));
}

}  // namespace

void AdsHandler::Awake() {
  SingletonMonoBehavior<AdsHandler>::Awake();
  if (!removed()) engine::Engine::Current().scene().KeepOnClear(object());
}

services::Ads* AdsHandler::Service() const { return services::Outside::Current().ads.get(); }
// Unscaled time, so that slowing or stopping the game's clock does not distort the play durations.
double AdsHandler::Now() const { return engine::Engine::Current().time().unscaledTime(); }

// Without a service it returns with IsInitSuccess still false, which makes both ready checks
// answer no and the show calls do nothing.
void AdsHandler::Init() {
  AgeSignalsMgr& age = AgeSignalsMgr::Instance();
  ageRestricted_ = age.ShouldRestrictAds();
  if (age.CurrentResult && age.CurrentResult->HasSharedStatus()) {
    const auto status = age.CurrentResult->GetVerificationStatus();
    Log(fmt::format("Age Signals applied: status={}, restricted={}, age={}",
                    status ? VerificationStatusName(*status) : "null", ageRestricted_ ? "True" : "False",
                    age.CurrentResult->GetAgeRangeDescription()));
  } else {
    Log("No Age Signals data, using default ad settings");
  }
  BusinessEventsMgr::Instance().Init();
  services::Ads* service = Service();
  if (!service) return BVLog::LogW(TAG, "No ad service; ads stay unavailable");
  // One age result drives both flags in opposite directions: a restricted player has no consent
  // and is marked as do-not-sell. They are set before Initialize so that the start already runs
  // under them.
  service->SetHasUserConsent(!ageRestricted_);
  service->SetDoNotSell(ageRestricted_);
  // The start may finish after this object is gone, so the handle is tested before any member is
  // touched. The country code belongs to another object and is stored either way.
  service->Initialize([this, handle = engine::Handle<AdsHandler>(this)](const std::string& country) {
    AppAnalyticsMgr::Instance().countryCode = country;
    if (handle) OnStarted();
  });
  // Means that the start was requested, not that it has finished; adSdkInitialized_ marks the
  // finish and decides whether ad events are sent or cached.
  IsInitSuccess = true;
  Log("Ads Initialized");
}

// Each format's callbacks are set before its first load, so that an early result is not missed.
// The banner is created only when the settings enable it.
void AdsHandler::OnStarted() {
  adSdkInitialized_ = true;
  Log("InitializeInterstitialAds");
  SubscribeInterstitial();
  LoadInterstitial();
  Log("InitializeRewardedAds");
  SubscribeRewarded();
  LoadRewarded();
  if (SDKBundle::SDKSettings().enableBanner) SubscribeBanner();
  if (SDKBundle::IsEnableDevMode()) {
    Service()->ShowDebugScreen();
    Service()->SetVerboseLogging(true);
  }
  // Plain events first, then those with data, each kind in the order kept.
  BVLog::Log(kRelayTag, "Ad SDK initialized; sending the cached events");
  // Takes the list out of the member first, which leaves the cache empty and the loop working on
  // its own copy.
  auto stored = std::exchange(storedEvents_, {});
  // For example, A with data, B, C with data and D are sent as B, D, A, C.
  std::ranges::stable_partition(stored, [](const auto& event) { return !event.second.has_value(); });
  for (const auto& [name, data] : stored) SendAdEvent(name, data);
  TrackAdEvent("app_open");
}

void AdsHandler::SendAdEvent(const std::string& name, const EventData& data) {
  Service()->TrackEvent(name, data);
  BVLog::Log(kRelayTag, "Sent " + name);
}

// Events tracked before the service has started wait in storedEvents_, since SendAdEvent uses the
// service without testing for null.
void AdsHandler::TrackAdEvent(const std::string& name, const EventData& data) {
  if (adSdkInitialized_) return SendAdEvent(name, data);
  storedEvents_.emplace_back(name, data);
  BVLog::Log(kRelayTag, "Cached " + name + " until the ad SDK has started");
}

void AdsHandler::SubscribeInterstitial() {
  services::AdCallbacks callbacks;
  callbacks.loaded = [this](const std::string&, const AdInfo& info) {
    lastInterstitial_ = info;
    OnInterLoadSucceedEvent.Raise();
    Log("OnInterLoadSucceedEvent");
    // A success ends the run of failures, so the next failure starts again from the 2 s wait.
    retryAttempt_ = 0;
  };
  callbacks.loadFailed = [this](const std::string&, const services::AdError& error) {
    OnInterLoadFailEvent.Raise();
    Log(fmt::format("OnInterstitiaLoadlFailedEvent:{}_{}", error.message, error.code));
    StartRoutine(LoadAfter(RetryDelay(++retryAttempt_), AdFormat::Interstitial));
  };
  callbacks.displayed = [this](const std::string&, const AdInfo&) {
    if (Scoring()) AdBehaviorScoreService::Instance().RecordAdPlay();
    if (currentRewardShowType_ == RewardShowType::None) {
      if (Scoring()) AdBehaviorScoreService::Instance().IncrementSessionInterstitialShown();
      OnInterShownEvent.Raise();
      ShowReport("ad_Total_Interstitial_Showed", "Interstitial");
      Log("OnInterSucceedShownEvent");
      return;
    }
    interAsRewardDisplayed_ = true;
    OnRVShownEvent.Raise();
    // The view event is held back here and sent after the replacement event below, so one display
    // still gives one ad_view.
    ShowReport("ad_Total_Reward_Showed", "RewardedVideo", false);
    SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT,
                                {"ad_Total_Replace_Rewarded_Showed",
                                 currentRewardShowType_ == RewardShowType::NotReady ? "NotReady" : "HighEcpm"});
    TrackAdEvent("ad_view");
    Log(fmt::format("InterAsReward DisplayedEvent, type={}", TypeName(currentRewardShowType_)));
  };
  callbacks.hidden = [this](const std::string&, const AdInfo& info) {
    ReportPlayDuration("Interstitial", interstitialStartedAt_, info);
    const RewardShowType type = currentRewardShowType_;
    const bool displayed = interAsRewardDisplayed_;
    ClearInterAsRewardContext();
    if (type == RewardShowType::None) {
      OnInterCloseEvent.Raise();
    } else if (displayed) {
      Log(fmt::format("InterAsReward HideEvent -> RewardUser, type={}", TypeName(type)));
      OnRVRewardUserEvent.Raise();
      OnRVCloseEvent.Raise();
    } else {
      Log(fmt::format("InterAsReward HideEvent but not displayed, type={}", TypeName(type)));
      OnRVCloseEvent.Raise();
    }
    Log("OnInterstitialHideEvent");
    StartRoutine(LoadAfter(AD_RELOAD_DELAY_AFTER_CLOSE, AdFormat::Interstitial));
  };
  callbacks.displayFailed = [this](const std::string&, const services::AdError&, const AdInfo&) {
    const RewardShowType type = currentRewardShowType_;
    ClearInterAsRewardContext();
    if (type == RewardShowType::None) {
      OnInterFailedToShowEvent.Raise();
    } else {
      Log(fmt::format("InterAsReward FailedToDisplay, type={}", TypeName(type)));
      if (type == RewardShowType::HighEcpm && IsRewardADReady()) {
        Log("InterAsReward HighEcpm failed, fallback to Reward");
        ShowRewardAD();
      } else {
        OnRVFailedToShowEvent.Raise();
      }
    }
    // Requested at once, without the delay used after a close.
    LoadInterstitial();
  };
  callbacks.clicked = [this](const std::string& unitId, const AdInfo& info) {
    if (currentRewardShowType_ == RewardShowType::None) {
      OnInterClickEventEvent.Raise();
      Log("OnInterClickEventEvent");
    } else {
      OnRVClickEevent.Raise();
      Log("InterAsReward ClickedEvent -> RVClick");
    }
    TrackAdEvent("ad_clicked");
    RecordClick("Interstitial", unitId, info);
  };
  callbacks.revenuePaid = [](const std::string& unitId, const AdInfo& info) {
    TrackRevenue(unitId, info);
    AppAnalyticsMgr::Instance().OnPaidEvent(unitId, info, PaidAdType::Interstitial);
    AppAnalyticsMgr::Instance().OnAppEventsPaidEvent(unitId, info, PaidAdType::Interstitial);
  };
  Service()->SetCallbacks(AdFormat::Interstitial, std::move(callbacks));
}

void AdsHandler::SubscribeRewarded() {
  services::AdCallbacks callbacks;
  callbacks.loaded = [this](const std::string&, const AdInfo& info) {
    lastReward_ = info;
    OnRVLoadSucceedEvent.Raise();
    Log("OnRewardedAdLoadedEvent");
    retryRVAttempt_ = 0;
  };
  callbacks.loadFailed = [this](const std::string&, const services::AdError& error) {
    const float delay = RetryDelay(++retryRVAttempt_);
    OnRVLoadFailedEvent.Raise();
    Log(fmt::format("OnRewardedAdFailedEvent:{}_{}", error.message, error.code));
    StartRoutine(LoadAfter(delay, AdFormat::Rewarded));
  };
  callbacks.displayed = [this](const std::string&, const AdInfo&) {
    if (Scoring()) AdBehaviorScoreService::Instance().RecordAdPlay();
    OnRVShownEvent.Raise();
    ShowReport("ad_Total_Reward_Showed", "RewardedVideo");
    Log("OnRewardedAdDisplayedEvent");
  };
  // The reward comes from this callback and not from the close, so closing a rewarded ad that gave
  // no reward pays nothing.
  callbacks.rewarded = [this](const std::string&, const AdInfo&) {
    OnRVRewardUserEvent.Raise();
    Log("OnRewardedAdReceivedRewardEvent");
  };
  callbacks.hidden = [this](const std::string&, const AdInfo& info) {
    ReportPlayDuration("Rewarded", rewardedStartedAt_, info);
    OnRVCloseEvent.Raise();
    Log("OnRewardedAdHideEvent");
    StartRoutine(LoadAfter(AD_RELOAD_DELAY_AFTER_CLOSE, AdFormat::Rewarded));
  };
  callbacks.displayFailed = [this](const std::string&, const services::AdError& error, const AdInfo&) {
    Log(fmt::format("OnRewardedAdFailedToDisplayEvent:{}_{}", error.message, error.code));
    // Tries an interstitial before giving up; passing NotReady rather than HighEcpm keeps the two
    // formats from falling back to each other without end.
    if (SDKBundle::SDKSettings().enableAndroidInterstitialAsReward && IsInterstitialADReady()) {
      Log("Reward FailedToDisplay, fallback to InterAsReward(NotReady)");
      ShowInterstitialAsReward(RewardShowType::NotReady);
    } else {
      OnRVFailedToShowEvent.Raise();
    }
    LoadRewarded();
  };
  callbacks.clicked = [this](const std::string& unitId, const AdInfo& info) {
    OnRVClickEevent.Raise();
    TrackAdEvent("ad_clicked");
    Log("OnRewardedAdClickedEvent");
    RecordClick("Rewarded", unitId, info);
  };
  callbacks.revenuePaid = [](const std::string& unitId, const AdInfo& info) {
    TrackRevenue(unitId, info);
    AppAnalyticsMgr::Instance().OnPaidEvent(unitId, info, PaidAdType::Rewarded);
    AppAnalyticsMgr::Instance().OnAppEventsPaidEvent(unitId, info, PaidAdType::Rewarded);
  };
  Service()->SetCallbacks(AdFormat::Rewarded, std::move(callbacks));
}

void AdsHandler::SubscribeBanner() {
  Log("InitializeBannerAds");
  services::AdCallbacks callbacks;
  callbacks.loaded = [this](const std::string& unitId, const AdInfo&) {
    IsBannerLoad = true;
    OnBannerLoadEvent.Raise();
    Log("OnBannerAdLoadedEvent");
    // The flag is set as it is read, so the background color is applied on the first load and
    // skipped on later ones.
    if (std::exchange(IsSetBannerBG, true)) return;
    Service()->SetBannerBackgroundColor(unitId, SDKBundle::SDKSettings().bannerBGColor);
  };
  callbacks.loadFailed = [this](const std::string&, const services::AdError& error) {
    IsBannerLoad = false;
    OnBannerLoadFailEvent.Raise();
    Log(fmt::format("OnBannerAdLoadFailedEvent:{}_{}", error.message, error.code));
  };
  callbacks.clicked = [this](const std::string&, const AdInfo&) {
    OnBannerClickEvent.Raise();
    Log("OnBannerAdClickedEvent");
  };
  callbacks.revenuePaid = [this](const std::string& unitId, const AdInfo& info) {
    TrackRevenue(unitId, info);
    AppAnalyticsMgr::Instance().OnPaidEvent(unitId, info, PaidAdType::Banner);
    AppAnalyticsMgr::Instance().OnAppEventsPaidEvent(unitId, info, PaidAdType::Banner);
    // With no displayed callback set for banners, a paid impression serves as the sign that one
    // was shown. Impressions before the first ShowBanner call are not logged as shows.
    if (tryShowBanner_ && services::Outside::Current().gameAnalytics)
      services::Outside::Current().gameAnalytics->LogEvent(
          "ad_event",
          {{"action", "Show"}, {"type", "Banner"}, {"sdk", SDK_NAME}, {"placement", "ad_Total_Banner_Showed"}});
  };
  Service()->SetCallbacks(AdFormat::Banner, std::move(callbacks));
  Service()->CreateBanner(SDKBundle::SDKSettings().androidBannerAdUnitID);
  // Set after the banner has been created, because AdManager holds back a show request until this
  // is true.
  BannerInitialize = true;
}

void AdsHandler::LoadInterstitial() {
  OnInterLoadEvent.Raise();
  Log("OnInterLoadEvent");
  Service()->Load(AdFormat::Interstitial, SDKBundle::SDKSettings().androidInterstitialAdUnitID);
}

void AdsHandler::LoadRewarded() {
  Service()->Load(AdFormat::Rewarded, SDKBundle::SDKSettings().androidRewardAdUnitID);
  Log("LoadRewardedAd");
}

// Runs as a routine, so the wait does not block the game. Any format other than Interstitial loads
// the rewarded ad.
engine::Routine AdsHandler::LoadAfter(float seconds, AdFormat format) {
  co_await engine::WaitSeconds{seconds};
  if (format == AdFormat::Interstitial) {
    LoadInterstitial();
  } else {
    LoadRewarded();
  }
}

bool AdsHandler::IsInterstitialADReady() const {
  return IsInitSuccess && Service() &&
         Service()->IsReady(AdFormat::Interstitial, SDKBundle::SDKSettings().androidInterstitialAdUnitID);
}

bool AdsHandler::IsRewardADReady() const {
  return IsInitSuccess && Service() &&
         Service()->IsReady(AdFormat::Rewarded, SDKBundle::SDKSettings().androidRewardAdUnitID);
}

// Leaves currentRewardShowType_ at None, which is how the callbacks know a plain interstitial. The
// play duration is counted from this request, so it includes the time the ad takes to appear.
void AdsHandler::ShowInterstitialAD() {
  if (!IsInterstitialADReady()) return;
  interstitialStartedAt_ = Now();
  Service()->Show(AdFormat::Interstitial, SDKBundle::SDKSettings().androidInterstitialAdUnitID);
  Log("ShowInterAD");
}

void AdsHandler::ShowRewardAD() {
  if (!IsInitSuccess) return Log("Ad SDK is not initialized");
  rewardedStartedAt_ = Now();
  Service()->Show(AdFormat::Rewarded, SDKBundle::SDKSettings().androidRewardAdUnitID);
}

void AdsHandler::ShowInterstitialAsReward(RewardShowType type) {
  if (!IsInitSuccess) return Log("Ad SDK is not initialized");
  // The context must be in place before Show, since the callbacks choose between rewarded and
  // interstitial events by it. The displayed flag is cleared so that an earlier show cannot earn
  // this one's reward.
  currentRewardShowType_ = type;
  interAsRewardDisplayed_ = false;
  interstitialStartedAt_ = Now();
  Service()->Show(AdFormat::Interstitial, SDKBundle::SDKSettings().androidInterstitialAdUnitID);
  Log(fmt::format("ShowInterstitialAsReward, type={}", TypeName(type)));
}

void AdsHandler::ShowBanner() {
  if (!IsInitSuccess) return;
  tryShowBanner_ = true;
  Service()->SetBannerShown(SDKBundle::SDKSettings().androidBannerAdUnitID, true);
}

void AdsHandler::HideBanner() {
  if (!IsInitSuccess || SDKBundle::SDKSettings().androidBannerAdUnitID.empty()) return;
  Service()->SetBannerShown(SDKBundle::SDKSettings().androidBannerAdUnitID, false);
}

void AdsHandler::DestroyBanner() {
  if (services::Ads* service = Service()) service->DestroyBanner(SDKBundle::SDKSettings().androidBannerAdUnitID);
}

// Returns the height in canvas units, padding included, or 0 if none has ever been known. It
// prefers the height of the laid-out banner, then the service's adaptive height for the window's
// width, then the last good result.
float AdsHandler::GetBannerHeigh() {
  constexpr float kDefaultWidth = 750, kDefaultHeight = 1334;
  const SDKBundleSettings& settings = SDKBundle::SDKSettings();
  // Rejects zero, negative, infinite and NaN values, any of which would spoil the divisions and
  // logarithms below.
  const auto valid = [](float value) { return std::isfinite(value) && value > 0; };
  const float designWidth = valid(settings.canvasDesignWidth) ? settings.canvasDesignWidth : kDefaultWidth;
  const float designHeight = valid(settings.canvasDesignHeight) ? settings.canvasDesignHeight : kDefaultHeight;
  const float match =
      std::isfinite(settings.canvasMatchWidthOrHeight) ? std::clamp(settings.canvasMatchWidthOrHeight, 0.0f, 1.0f) : 0;
  const engine::ivec2 screen = engine::Engine::Current().ui().screenSize();
  float width = static_cast<float>(screen.x), height = static_cast<float>(screen.y);
  // A window without a size has no usable scale. The last good height is returned if there is one;
  // otherwise the design size stands in, which makes the scale 1.
  if (width < 1 || height < 1) {
    if (hasValidBannerHeight_) return lastValidBannerHeight_;
    width = designWidth;
    height = designHeight;
  }
  // The scale of a canvas that matches the window's width and height by `match`.
  const float scale = std::exp2(std::lerp(std::log2(width / designWidth), std::log2(height / designHeight), match));
  services::Ads* service = Service();
  const std::string& unitId = settings.androidBannerAdUnitID;
  const float reported = service ? service->ScreenDensity() : 1;
  const float density = valid(reported) ? reported : 1;
  // Density turns the service's height into pixels and the scale turns pixels into canvas units.
  // On a 1500 by 2668 window with a 750 by 1334 design the scale is 2, so a height of 50 at
  // density 3 becomes 150 pixels and 75 units.
  float banner = service ? density * service->BannerLayoutHeight(unitId) / scale : 0;
  // The width is divided by the density because this call works in the service's units: 1500
  // pixels at density 3 are passed as 500.
  if (!valid(banner) && service) banner = density * service->AdaptiveBannerHeight(width / density) / scale;
  if (!valid(banner)) return hasValidBannerHeight_ ? lastValidBannerHeight_ : 0;
  // Stored with the padding already added, so the fallbacks above return it as it is and must not
  // add it again.
  lastValidBannerHeight_ = banner + BANNER_SAFE_PADDING_CANVAS;
  hasValidBannerHeight_ = true;
  return lastValidBannerHeight_;
}

void AdsHandler::ClearInterAsRewardContext() {
  currentRewardShowType_ = RewardShowType::None;
  interAsRewardDisplayed_ = false;
}

// Sends one display to the bundle's tracker, game analytics if present, app analytics and both
// attribution channels. A caller that passes false for viewEvent sends ad_view itself.
void AdsHandler::ShowReport(const std::string& event, const char* adType, bool viewEvent) {
  SDKBundle::TrackCustomEvent(AD_TOTAL_EVENT, {event});
  if (auto& game = services::Outside::Current().gameAnalytics)
    game->LogEvent("ad_event", {{"action", "Show"}, {"type", adType}, {"sdk", SDK_NAME}, {"placement", event}});
  AnalyticsManager::TrackAppAnalyticsCustomEvent(event, "", nullptr);
  SDKBundle::TrackFirstAttributionCustomEvent(event, std::nullopt);
  SDKBundle::TrackSecondAttributionCustomEvent(event, std::nullopt);
  if (viewEvent) TrackAdEvent("ad_view");
}

// Gives a whole number up to and including the cap, and text beyond it, so a reader of the event
// must accept both. If the cap were 60, 60.4 s would give the number 60 and 60.6 s the text 60+.
nlohmann::json AdsHandler::PlayDurationValue(double seconds) {
  const double whole = std::nearbyint(seconds);  // halves to even in the default rounding mode
  if (whole < AD_PLAY_DURATION_CAP_SECONDS + 1) return static_cast<int>(whole);
  return fmt::format("{}+", AD_PLAY_DURATION_CAP_SECONDS);
}

void AdsHandler::ReportPlayDuration(const char* placement, double startedAt, const AdInfo& info) {
  SDKBundle::TrackCustomEvent("ad_play_duration", {placement, info.networkName, PlayDurationValue(Now() - startedAt)});
}

// Called by the paid callbacks of all three formats, before they pass the same impression to app
// analytics. Being static, it lets the full-screen formats' callbacks capture nothing.
void AdsHandler::TrackRevenue(const std::string& unitId, const AdInfo& info) {
  // One fan-out for every revenue listener of the bundle, all registered before the first impression.
  BusinessEventsMgr::Instance().TrackAdRevenue(unitId, info);
  FirstAttributionMgr::OnPaidEvent(unitId, info);
  SecondAttributionMgr::OnPaidEvent(unitId, info);
  BVLtvTracker::Instance().OnPaidEvent(unitId, info);
}

}  // namespace sdk
