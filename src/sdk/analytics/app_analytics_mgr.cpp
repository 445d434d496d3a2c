/*
 * Turns each ad impression into analytics events and adds its revenue to running sums kept in the
 * engine store. OnPaidEvent sends the app-analytics events at once and passes revenue to
 * StepLadders, which queues a saved event when a sum reaches its threshold.
 * FlushPendingRevenueEvents offers the queue to the services and is run again when one of them
 * becomes ready, so a late service catches up. OnAppEventsPaidEvent keeps a separate sum for the
 * app-events service. Init must run before the first impression, because StepLadders writes its
 * in-memory sums over the stored ones.
 */
#include "sdk/analytics/app_analytics_mgr.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_events_mgr.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/saved_record.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk/core/sdk_time.h"

namespace sdk {

SDK_SAVED_RECORD(PendingRevenueEvent, SchemaVersion, RequiredPlatforms, EventName, TotalRevenue, AppAnalyticsSent,
                 SecondAttributionSent, AppEventsSent, GameStatsSent)

namespace {

using nlohmann::ordered_json;

// Seconds of active play. Entry i belongs to entry i of kPlayEvents, so both arrays must keep the
// same length and order.
constexpr double kPlayHours[] = {3600, 7200, 10800};
constexpr const char* kPlayEvents[] = {"BV_Ad_Play1H", "BV_Ad_Play2H", "BV_Ad_Play3H"};

engine::Store& Store() { return engine::Engine::Current().store(); }

// Text made up of blanks counts as not configured.
bool Configured(std::string_view text) { return !Trim(text).empty(); }

// An impression as both app services take it: the unit and the format as the ad's own information names them.
ordered_json ImpressionParams(const services::AdInfo& info) {
  return {{"ad_platform", AppAnalyticsMgr::PLATFORM},
          {"ad_source", info.networkName},
          {"ad_unit_name", info.adUnitId},
          {"ad_format", info.adFormat},
          {"value", info.revenue},
          {"currency", "USD"}};
}

}  // namespace

// Repeated calls return at once; a second read of the store would be redundant, since StepLadders
// writes through on each change.
void AppAnalyticsMgr::Init() {
  if (std::exchange(initialized_, true)) return;
  for (Ladder& ladder : ladders_) ladder.AccumulatedRevenue = Store().GetFloat(ladder.PrefsKey, 0);
  Load();
}

// The callback runs inside this call when the result is already known, otherwise later from
// CompleteDependencyCheck.
void AppAnalyticsMgr::SubscribeToDependencyCheck(std::function<void(bool available)> callback) {
  AppAnalyticsMgr& self = Instance();
  if (self.dependencyCheckAvailable_) return callback(*self.dependencyCheckAvailable_);
  self.onDependencyCheckCompleted_.push_back(std::move(callback));
}

// The result is stored before the callbacks run and the list is emptied first. A callback that
// subscribes again is therefore answered at once and does not alter the list being walked.
void AppAnalyticsMgr::CompleteDependencyCheck(bool available) {
  dependencyCheckAvailable_ = available;
  for (auto& callback : std::exchange(onDependencyCheckCompleted_, {})) callback(available);
}

std::optional<std::string> AppAnalyticsMgr::TryGetCountryCode() {
  const std::string& country = Instance().countryCode;
  if (country.empty()) return std::nullopt;
  return country;
}

// App analytics and game stats are required whatever the settings say. With the attribution key
// set and no app-events id the result is 1 + 8 + 2 = 11.
int AppAnalyticsMgr::RequiredPlatformsNow() {
  int platforms = kAppAnalytics | kGameStats;
  if (Configured(SDKBundle::GetSecondAttributionDevKey())) platforms |= kSecondAttribution;
  if (Configured(SDKBundle::SDKSettings().appEventsAppId)) platforms |= kAppEvents;
  return platforms;
}

// Reads the saved queue on first use; later calls return the same vector. Text that cannot be
// parsed is logged and leaves the queue empty.
std::vector<PendingRevenueEvent>& AppAnalyticsMgr::Load() {
  if (std::exchange(loaded_, true)) return pending_;
  const std::string text = Store().GetString(kPendingKey, "");
  if (text.empty()) return pending_;
  try {
    bool upgraded = false;
    for (PendingRevenueEvent event : LoadedEvents<PendingRevenueEvent>(nlohmann::json::parse(text))) {
      // Entries of version 1 or lower get their set of required services from the current
      // settings; their sent flags are kept.
      if (event.SchemaVersion <= 1) {
        event.SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION;
        event.RequiredPlatforms = RequiredPlatformsNow();
        upgraded = true;
      }
      pending_.push_back(std::move(event));
    }
    // Save works on pending_ directly and does not call Load, so calling it from here cannot
    // recurse.
    if (upgraded) Save();
  } catch (const std::exception& error) {
    BVLog::LogE(TAG, std::string("Load pending revenue events failed: ") + error.what());
  }
  return pending_;
}

void AppAnalyticsMgr::Save() {
  if (pending_.empty()) {
    Store().DeleteKey(kPendingKey);
  } else {
    Store().SetString(kPendingKey, SavedEvents(pending_).dump());
  }
  Store().FlushInBackground();
}

// The required services are fixed here: one configured later is not added to an event already
// waiting. The event is saved before anything is sent.
void AppAnalyticsMgr::EnqueueRevenueEvent(const std::string& eventName, double totalRevenue) {
  Load().push_back({.SchemaVersion = PENDING_REVENUE_SCHEMA_VERSION,
                    .RequiredPlatforms = RequiredPlatformsNow(),
                    .EventName = eventName,
                    .TotalRevenue = totalRevenue});
  Save();
}

// Offers each waiting event to the services it still lacks and removes it once none is left.
// Calling it at any time is harmless to finished deliveries, because the sent flags block a
// repeat.
void AppAnalyticsMgr::FlushPendingRevenueEvents() {
  auto& events = Load();
  bool changed = false;
  // Sets the flag only when the send succeeds, so a refused send is tried again at the next flush.
  const auto deliver = [&](PendingRevenueEvent& event, int bit, bool& sent, AnalyticsService service,
                           std::string_view name, const nlohmann::json& params) {
    if (!(event.RequiredPlatforms & bit) || sent) return;
    if (AnalyticsManager::SendNow(service, name, params)) sent = changed = true;
  };
  // Walks from the back so that erasing entry i moves only entries already visited.
  for (size_t i = events.size(); i-- > 0;) {
    PendingRevenueEvent& event = events[i];
    const nlohmann::json value = {{"ad_platform", PLATFORM}, {"value", event.TotalRevenue}, {"currency", "USD"}};
    deliver(event, kAppAnalytics, event.AppAnalyticsSent, AnalyticsService::AppAnalytics, event.EventName, value);
    deliver(event, kSecondAttribution, event.SecondAttributionSent, AnalyticsService::SecondAttribution,
            event.EventName, value);
    // LogPurchase also returns true for a purchase it merely holds in memory. Readiness is checked
    // first so that such a purchase is not marked as sent and then lost at a restart.
    if ((event.RequiredPlatforms & kAppEvents) && !event.AppEventsSent && AppEventsMgr::Instance().IsReady() &&
        AppEventsMgr::Instance().LogPurchase(static_cast<float>(event.TotalRevenue), "USD",
                                             nlohmann::json{{"ad_platform", PLATFORM}}))
      event.AppEventsSent = changed = true;
    // Game stats receives the name alone; the amount is not passed.
    deliver(event, kGameStats, event.GameStatsSent, AnalyticsService::GameAnalytics,
            "user_value_achieved:" + event.EventName, nlohmann::json::object());
    // A service that is not required counts as served. With RequiredPlatforms 9 (1 + 8),
    // AppAnalyticsSent and GameStatsSent are enough.
    const bool done = (!(event.RequiredPlatforms & kAppAnalytics) || event.AppAnalyticsSent) &&
                      (!(event.RequiredPlatforms & kSecondAttribution) || event.SecondAttributionSent) &&
                      (!(event.RequiredPlatforms & kAppEvents) || event.AppEventsSent) &&
                      (!(event.RequiredPlatforms & kGameStats) || event.GameStatsSent);
    if (done) {
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  }
  if (changed) Save();
}

// An impression that comes before app analytics is ready is left out here altogether, its ladder
// revenue included.
void AppAnalyticsMgr::OnPaidEvent(const std::string& /*adUnitId*/, const services::AdInfo& info, PaidAdType type) {
  if (!AnalyticsManager::IsReady(AnalyticsService::AppAnalytics)) return;
  const ordered_json params = ImpressionParams(info);
  BVSDKTime& clock = BVSDKTime::Instance();
  const int livingDays = clock.LivingDays();
  // Days 0 to 31 inclusive count as early; a negative day count does not.
  const bool early = livingDays >= 0 && livingDays <= GRT_USER_LIFETIME_MAX_DAYS;
  if (early) AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, "ad_impression", params);
  AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, "Ad_Impression_Revenue", params);

  using namespace std::chrono;
  const auto now = time_point_cast<microseconds>(engine::Engine::Current().host().Now());
  // Fractional hours since the first open, so the limits fall at exactly 24 and 48 hours. At 50
  // hours an impression worth 0.01 or more sends both events.
  const double hours = duration<double, std::ratio<3600>>(now - clock.PreciseFirstOpenUtc()).count();
  if (info.revenue >= FILTERED_AD_REVENUE_MIN_VALUE) {
    if (hours >= 24) AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, "BV_Ad_After24H_001", params);
    if (hours >= 48) AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, "BV_Ad_After48H_001", params);
  }
  if (type != PaidAdType::Banner) {
    const double played = clock.ActivePlaySeconds();
    // The steps are cumulative and sent per impression: at 8000 seconds played, the 1H and 2H
    // events go out and the 3H one does not.
    for (size_t i = 0; i < std::size(kPlayHours); ++i)
      if (played >= kPlayHours[i]) AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, kPlayEvents[i], params);
  }
  // A negative revenue means the network reported none: it is passed on above but counts toward no ladder.
  if (early && info.revenue >= 0) StepLadders(info.revenue);
}

// The match is exact and case-sensitive; an empty or unlisted country gets the global 0.01.
float AppAnalyticsMgr::GetCountryPurchaseThreshold() {
  static constexpr std::pair<std::string_view, float> kCountries[] = {
      {"US", 0.05f}, {"GB", 0.03f}, {"DE", 0.03f}, {"BR", 0.02f}, {"FR", 0.02f}};
  const std::string& country = Instance().countryCode;
  for (const auto& [code, threshold] : kCountries)
    if (country == code) return threshold;
  return GLOBAL_PURCHASE_THRESHOLD;
}

// Uses the same 0 to 31 day window as the ladders, but its own sum, which depends on the
// app-events service being ready.
void AppAnalyticsMgr::OnAppEventsPaidEvent(const std::string& /*adUnitId*/, const services::AdInfo& info,
                                           PaidAdType /*type*/) {
  const int livingDays = BVSDKTime::Instance().LivingDays();
  if (!AppEventsMgr::Instance().IsReady() || livingDays < 0 || livingDays > GRT_USER_LIFETIME_MAX_DAYS) return;
  AppEventsMgr::Instance().TrackEvent("AdImpression", nlohmann::json(ImpressionParams(info)));
  // A negative revenue means the network reported none: nothing is gathered for it.
  if (info.revenue < 0) return;
  // The whole sum is logged, not the threshold. For US, 0.04 stored plus 0.02 gives 0.06, which
  // passes 0.05, so 0.06 is logged and the sum restarts at 0. If the purchase is refused the sum
  // stays and the next impression tries again.
  float gathered = Store().GetFloat(PURCHASE_ACCUM_KEY, 0) + static_cast<float>(info.revenue);
  if (gathered >= GetCountryPurchaseThreshold() && AppEventsMgr::Instance().LogPurchase(gathered, "USD", std::nullopt))
    gathered = 0;
  Store().SetFloat(PURCHASE_ACCUM_KEY, gathered);
  Store().FlushInBackground();
}

// The ladders count independently. From empty sums, revenue 0.025 fires the 0.01 and 0.02 ladders
// once each with value 0.025, while the other three keep 0.025.
void AppAnalyticsMgr::StepLadders(double revenue) {
  for (Ladder& ladder : ladders_) {
    const double total = revenue + ladder.AccumulatedRevenue;
    if (total >= ladder.Threshold) {
      // Nothing above the threshold is carried over, since the event reports the full total. The
      // reset is written before the event is queued, so the flush in Save covers both.
      ladder.AccumulatedRevenue = 0;
      Store().SetFloat(ladder.PrefsKey, 0);
      EnqueueRevenueEvent(ladder.EventName, total);
      FlushPendingRevenueEvents();
      // Sent directly to app analytics and not queued, so it is not retried.
      AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, "Total_Revenue",
                                {{"value", total}, {"currency", "USD"}});
    } else {
      ladder.AccumulatedRevenue = static_cast<float>(total);
      Store().SetFloat(ladder.PrefsKey, ladder.AccumulatedRevenue);
    }
  }
  Store().FlushInBackground();
}

}  // namespace sdk
