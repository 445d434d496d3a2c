#include "services/local/local_ads.h"

#include <cmath>

#include "engine/core/engine.h"

namespace services::local {
namespace {

constexpr int kNoFillCode = 204;
constexpr int kShowFailedCode = -23;
constexpr double kCountdownStep = 0.1;

constexpr const char* kKinds[] = {"rewarded", "interstitial", "banner"};

const char* KindOf(AdFormat format) { return kKinds[static_cast<size_t>(format)]; }

AdCard CardFor(AdFormat format) { return format == AdFormat::Rewarded ? AdCard::Rewarded : AdCard::Interstitial; }

template <class F, class... Args>
void Call(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

void LocalAds::Initialize(std::function<void(std::string countryCode)> onStarted) {
  runtime_->events->Append("ads", "initialize", {{"has_user_consent", consent_}, {"do_not_sell", doNotSell_}});
  runtime_->After(runtime_->config.ads.startDelay,
                  [this, onStarted = std::move(onStarted)] { onStarted(runtime_->config.ads.country); });
}

void LocalAds::SetCallbacks(AdFormat format, AdCallbacks callbacks) { slot(format).callbacks = std::move(callbacks); }

AdInfo LocalAds::MakeInfo(AdFormat format, const std::string& unitId) {
  static constexpr const char* kFormats[] = {"REWARDED", "INTER", "BANNER"};
  const std::string kind = KindOf(format);
  return AdInfo{.adUnitId = unitId,
                .adFormat = kFormats[static_cast<size_t>(format)],
                .networkName = runtime_->config.ads.network,
                .networkPlacement = "local-" + kind + "-placement",
                .placement = "",
                .creativeId = "local-" + kind + "-" + std::to_string(++creatives_),
                .revenue = runtime_->config.ads.revenue,
                .revenuePrecision = runtime_->config.ads.revenue < 0 ? "undisclosed" : "exact"};
}

void LocalAds::Load(AdFormat format, const std::string& unitId) {
  runtime_->events->Append("ads", "load", {{"format", KindOf(format)}, {"unit_id", unitId}});
  if (slot(format).loading || slot(format).loaded) return;
  slot(format).loading = true;
  runtime_->After(runtime_->config.ads.loadDelay, [this, format, unitId] {
    Slot& loading = slot(format);
    loading.loading = false;
    if (!runtime_->config.ads.fill) return Call(loading.callbacks.loadFailed, unitId, AdError{kNoFillCode, "No fill"});
    loading.loaded = MakeInfo(format, unitId);
    Call(loading.callbacks.loaded, unitId, *loading.loaded);
  });
}

bool LocalAds::IsReady(AdFormat format, const std::string& /*unitId*/) const { return slot(format).loaded.has_value(); }

void LocalAds::Show(AdFormat format, const std::string& unitId) {
  runtime_->events->Append("ads", "show", {{"format", KindOf(format)}, {"unit_id", unitId}});
  Slot& shown = slot(format);
  if (!shown.loaded || showing_ || runtime_->config.ads.failShow) {
    const AdInfo info = shown.loaded.value_or(MakeInfo(format, unitId));
    shown.loaded.reset();
    runtime_->After(0, [this, format, unitId, info] {
      Call(slot(format).callbacks.displayFailed, unitId, AdError{kShowFailedCode, "Ad could not be shown"}, info);
      Call(slot(format).callbacks.hidden, unitId, info);
    });
    return;
  }
  const double seconds =
      format == AdFormat::Rewarded ? runtime_->config.ads.rewardedSeconds : runtime_->config.ads.interstitialSeconds;
  const uint64_t id = nextId_++;
  showing_ = Showing{format, *shown.loaded, runtime_->now() + seconds, static_cast<int>(std::ceil(seconds)), id};
  shown.loaded.reset();
  runtime_->dialogs->ShowAd(CardFor(format), [this, id] {
    if (showing_ && showing_->id == id) Close(false);
  });
  runtime_->dialogs->SetAdCountdown(showing_->shownCountdown);
  const AdInfo info = showing_->info;
  Call(shown.callbacks.displayed, unitId, info);
  Call(shown.callbacks.revenuePaid, unitId, info);
  runtime_->After(kCountdownStep, [this, id] { Tick(id); });
}

void LocalAds::Tick(uint64_t id) {
  if (!showing_ || showing_->id != id) return;
  const double left = showing_->endsAt - runtime_->now();
  if (left <= 0) return Close(true);
  if (const int whole = static_cast<int>(std::ceil(left)); whole != showing_->shownCountdown) {
    showing_->shownCountdown = whole;
    runtime_->dialogs->SetAdCountdown(whole);
  }
  runtime_->After(kCountdownStep, [this, id] { Tick(id); });
}

void LocalAds::Close(bool watched) {
  const Showing shown = *showing_;
  showing_.reset();
  runtime_->dialogs->HideAd();
  const AdCallbacks& callbacks = slot(shown.format).callbacks;
  if (watched && shown.format == AdFormat::Rewarded) Call(callbacks.rewarded, shown.info.adUnitId, shown.info);
  Call(callbacks.hidden, shown.info.adUnitId, shown.info);
}

void LocalAds::Click() {
  if (!showing_) return;
  const AdInfo info = showing_->info;
  Call(slot(showing_->format).callbacks.clicked, info.adUnitId, info);
}

void LocalAds::CreateBanner(const std::string& unitId) {
  runtime_->events->Append("ads", "create_banner", {{"unit_id", unitId}, {"position", "bottom_center"}});
  bannerCreated_ = true;
  Load(AdFormat::Banner, unitId);
}

void LocalAds::SetBannerShown(const std::string& unitId, bool shown) {
  runtime_->events->Append("ads", shown ? "show_banner" : "hide_banner", {{"unit_id", unitId}});
  if (shown == bannerShown_) return;
  bannerShown_ = shown;
  runtime_->dialogs->SetBanner(shown, ScreenDensity() * kBannerHeight);
  if (shown && slot(AdFormat::Banner).loaded)
    Call(slot(AdFormat::Banner).callbacks.revenuePaid, unitId, *slot(AdFormat::Banner).loaded);
}

void LocalAds::DestroyBanner(const std::string& unitId) {
  runtime_->events->Append("ads", "destroy_banner", {{"unit_id", unitId}});
  if (bannerShown_) runtime_->dialogs->SetBanner(false, 0);
  bannerShown_ = bannerCreated_ = false;
  slot(AdFormat::Banner).loaded.reset();
}

void LocalAds::SetBannerBackgroundColor(const std::string& unitId, const std::array<float, 4>& color) {
  runtime_->events->Append("ads", "set_banner_background_color", {{"unit_id", unitId}, {"color", color}});
}

float LocalAds::BannerLayoutHeight(const std::string& /*unitId*/) const {
  return bannerCreated_ && slot(AdFormat::Banner).loaded ? kBannerHeight : 0;
}

float LocalAds::AdaptiveBannerHeight(float /*width*/) const { return kBannerHeight; }

float LocalAds::ScreenDensity() const {
  constexpr float kBaseDpi = 160;  // one device-independent unit is one pixel at this density
  return runtime_->engine->host().Device().dpi / kBaseDpi;
}

void LocalAds::TrackEvent(std::string_view name, const std::optional<std::map<std::string, std::string>>& data) {
  runtime_->events->Append("ads", name, data ? nlohmann::json(*data) : nlohmann::json::object());
}

void LocalAds::ShowDebugScreen() { runtime_->events->Append("ads", "debug_screen", nlohmann::json::object()); }

void LocalAds::SetVerboseLogging(bool verbose) {
  runtime_->events->Append("ads", "set_verbose_logging", {{"verbose", verbose}});
}

}  // namespace services::local
