/*
 * Connects the game to two attribution services and a business-events service, and tracks lifetime
 * ad revenue and play milestones. Each OnPaidEvent or TrackAdRevenue reshapes one impression for
 * its service. The lifetime-value and milestone trackers record in the engine store what is still
 * owed to each service and what was delivered, so that an event survives a restart and is not
 * repeated. When the second attribution service becomes ready, its start callback flushes these
 * trackers and the revenue queue.
 */
#include "sdk/analytics/attribution.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/consent/main_thread_dispatcher.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/saved_record.h"
#include "sdk/core/sdk_bundle.h"
#include "sdk/core/sdk_time.h"
#include "services/outside.h"

namespace sdk {

SDK_SAVED_RECORD(PendingLtvEvent, SchemaVersion, RequiredPlatforms, EventName, TotalLtv, AppEventsSent,
                 SecondAttributionSent, GameStatsSent)

namespace {

// Names with a lifetime cap on how often the second attribution service gets them;
// CanSendLimitedEvent lets other names pass uncounted.
constexpr const char* kLimitedEvents[] = {"ad_Total_Reward_Showed", "ad_Total_Interstitial_Showed"};

engine::Store& Store() { return engine::Engine::Current().store(); }

bool AppEventsConfigured() { return !Trim(SDKBundle::SDKSettings().appEventsAppId).empty(); }

// No properties gives an empty object, not null; entries with an empty key are dropped.
nlohmann::json Map(const std::optional<std::map<std::string, std::string>>& properties) {
  nlohmann::json params = nlohmann::json::object();
  if (properties)
    for (const auto& [key, value] : *properties)
      if (!key.empty()) params[key] = value;
  return params;
}

}  // namespace

// --- first attribution

void FirstAttributionMgr::Init() {
  // The service is optional: without it the game runs on and only a warning is logged.
  services::FirstAttribution* service = services::Outside::Current().firstAttribution.get();
  if (!service) return BVLog::LogW(TAG, "No first attribution service; its events go nowhere");
  const SDKBundleSettings& settings = SDKBundle::SDKSettings();
  Guarded(TAG, "Init failed: ", [&] {
    // The property is set before the service is configured and started, so it is in place when
    // reporting begins.
    service->SetGlobalProperty("app version", SDKBundle::ApplicationVersion(), true);
    service->Configure(settings.firstAttributionApiKey, settings.firstAttributionSecretKey, settings.appEventsAppId);
    AnalyticsManager::Start(AnalyticsService::FirstAttribution);
  });
  BVLog::Log(TAG, "Initializing first attribution");
}

// Goes straight to the service with no queue behind it; a report that fails is logged and not
// repeated.
void FirstAttributionMgr::OnPaidEvent(const std::string& /*adUnitId*/, const services::AdInfo& info) {
  services::FirstAttribution* service = services::Outside::Current().firstAttribution.get();
  if (!service) return;
  Guarded(TAG, "AdRevenue failed: ", [&] {
    service->ReportAdRevenue({.platform = AppAnalyticsMgr::PLATFORM,
                              .currency = "USD",
                              .revenue = info.revenue,
                              .adUnitId = info.adUnitId,
                              .networkName = info.networkName,
                              .placement = info.placement});
  });
}

// --- second attribution

namespace {

// Borrowed pointer, null when the platform has no such service. It must not be kept or deleted by
// the caller.
services::SecondAttribution* SecondAttribution() { return services::Outside::Current().secondAttribution.get(); }

}  // namespace

// Starts the service at most once. The order matters: debug mode, key and deep-link timeout are
// set before Start.
void SecondAttributionMgr::Init() {
  if (IsInitialized() || startRequested_) return;
  if (!IsConfigured()) return BVLog::LogW(TAG, "The developer key is empty; the start is skipped");
  services::SecondAttribution* service = SecondAttribution();
  if (!service) return BVLog::LogW(TAG, "No second attribution service; it stays off");
  // Set only after the key and the service were found, so an Init that returned earlier can be
  // repeated.
  startRequested_ = true;
  Guarded(TAG, "Init failed: ", [&] {
    service->SetDebug(SDKBundle::SDKSettings().enableSecondAttributionDebug);
    service->Configure(SDKBundle::GetSecondAttributionDevKey());
    service->SetDeepLinkTimeout(kDeepLinkTimeoutMs);
    // Once it is ready it receives what waited for it.
    AnalyticsManager::Start(AnalyticsService::SecondAttribution, [] {
      // All three flushes are needed, because each tracker holds its own queue. Milestones are
      // flushed for this channel alone; the other two offer their events to every service still
      // owed one.
      BVMilestoneTracker::Instance().FlushChannel(BVMilestoneTracker::ChannelId::AF);
      AppAnalyticsMgr::Instance().FlushPendingRevenueEvents();
      BVLtvTracker::Instance().FlushPending();
    });
    // Does not wait for the start above: it hangs on the dependency check of app analytics, which
    // supplies the token.
    RegisterUninstallTokenAfterAnalyticsReady();
    BVLog::Log(TAG, "Initializing the second attribution service");
  });
}

bool SecondAttributionMgr::IsConfigured() { return !SDKBundle::GetSecondAttributionDevKey().empty(); }

// Checks the key as well as the service state, so without a key nothing is sent.
bool SecondAttributionMgr::IsInitialized() {
  return IsConfigured() && AnalyticsManager::IsReady(AnalyticsService::SecondAttribution);
}

// Answers and counts in one step: a true result for a capped name uses up one of its sends. The
// count is stored, so the cap holds across restarts. With a stored count one below the cap, this
// call returns true and the next returns false.
bool SecondAttributionMgr::CanSendLimitedEvent(std::string_view eventName) {
  if (std::ranges::find(kLimitedEvents, eventName) == std::end(kLimitedEvents)) return true;
  const std::string key = LimitedEventCountKeyPrefix + std::string(eventName);
  const int sent = Store().GetInt(key, 0);
  if (sent >= LimitedAdShowEventMaxCount) return false;
  Store().SetInt(key, sent + 1);
  return true;
}

// False covers an empty name, a service that is not ready, a used-up cap and a failed send alike.
// Callers with a queue keep the event and try again.
bool SecondAttributionMgr::LogEvent(std::string_view eventName,
                                    const std::optional<std::map<std::string, std::string>>& properties) {
  // CanSendLimitedEvent must come last: it uses up a send, which would be wasted if the service
  // were not ready.
  if (eventName.empty() || !IsInitialized() || !CanSendLimitedEvent(eventName)) return false;
  return AnalyticsManager::SendNow(AnalyticsService::SecondAttribution, eventName, Map(properties));
}

void SecondAttributionMgr::OnPaidEvent(const std::string& adUnitId, const services::AdInfo& info) {
  if (IsInitialized()) LogAdRevenue(adUnitId, info);
}

// Requires a ready service, as it uses the pointer without a check; OnPaidEvent makes sure of
// that.
void SecondAttributionMgr::LogAdRevenue(const std::string& adUnitId, const services::AdInfo& info) {
  // ad_unit comes from the ad's own information and ad_unit_id from the caller, so the two may
  // differ.
  services::OrderedParams additional = {{"ad_unit", info.adUnitId},
                                        {"ad_type", info.adFormat},
                                        {"placement", info.placement},
                                        {"ad_unit_id", adUnitId},
                                        {"revenue_precision", info.revenuePrecision}};
  // Left out when unknown, so the service does not receive an empty country.
  if (auto country = AppAnalyticsMgr::TryGetCountryCode()) additional.emplace_back("country", *country);
  Guarded(TAG, "AdRevenue failed: ", [&] {
    // An ad without a network name is credited to the mediation platform itself, so the field is
    // not empty.
    SecondAttribution()->LogAdRevenue(
        {.monetizationNetwork = info.networkName.empty() ? AppAnalyticsMgr::PLATFORM : info.networkName,
         .mediationNetwork = kMediationNetwork,
         .currency = RevenueCurrency,
         .revenue = info.revenue},
        additional);
  });
}

// The token comes from the app-analytics service, so nothing is asked of it until its dependency
// check has ended. If the check is already over, all this happens within the call.
void SecondAttributionMgr::RegisterUninstallTokenAfterAnalyticsReady() {
  AppAnalyticsMgr::SubscribeToDependencyCheck([](bool available) {
    if (!available)
      return BVLog::LogW(TAG, "App analytics dependencies are not available; uninstall-token registration skipped");
    try {
      // The callback is registered before the current token is requested, so a renewal in between
      // is not missed.
      Instance().RegisterUninstallTokenCallbacks();
      RefreshCurrentUninstallToken();
    } catch (const std::exception& error) {
      // This may run long after Init has returned and its guard has ended, so exceptions are
      // caught here.
      BVLog::LogW(TAG, std::string("Uninstall token registration failed: ") + error.what());
    }
  });
}

// Registers once. The flag is set only when the service exists, so a call without one does not
// block a later registration.
void SecondAttributionMgr::RegisterUninstallTokenCallbacks() {
  services::AppAnalytics* messaging = services::Outside::Current().appAnalytics.get();
  if (isRegisteredForUninstallToken_ || !messaging) return;
  // A renewed token is forwarded as well.
  messaging->SetMessagingTokenReceived([](const std::string& token) { UpdateUninstallToken(token); });
  isRegisteredForUninstallToken_ = true;
}

// The answer arrives through a callback, and no value means the request failed. The current token
// has to be asked for because the registered callback reports only tokens that arrive later.
void SecondAttributionMgr::RefreshCurrentUninstallToken() {
  services::AppAnalytics* messaging = services::Outside::Current().appAnalytics.get();
  if (!messaging) return;
  messaging->GetMessagingToken([](const std::optional<std::string>& token) {
    if (!token) return BVLog::LogW(TAG, "Getting the messaging token failed");
    UpdateUninstallToken(*token);
  });
}

// Both the current and renewed tokens end here. An empty one is skipped so that it does not
// replace a token the service already has.
void SecondAttributionMgr::UpdateUninstallToken(const std::string& token) {
  if (token.empty()) return BVLog::LogW(TAG, "The messaging token is empty; the uninstall-token update is skipped");
  services::SecondAttribution* service = SecondAttribution();
  if (!service) return;
  if (Guarded(TAG, "Update uninstall token failed: ", [&] { service->UpdateServerUninstallToken(token); }))
    BVLog::Log(TAG, "Uninstall token updated");
}

// --- business events

void BusinessEventsMgr::Init() {
  // initRequested_ blocks a second start while one is running or done. Each failure path below
  // clears it again, so a later Init can retry.
  if (initRequested_ || !SDKBundle::SDKSettings().enableAndroidBusinessEventsSdk) return;
  initRequested_ = true;
  const std::string secret = SDKBundle::GetAndroidBusinessEventsAppSecret();
  const std::string appId = SDKBundle::GetAndroidBusinessEventsAppId();
  const std::string platformAppId = SDKBundle::GetAndroidBusinessEventsServiceAppId();
  // All three values are required; one missing is enough to skip the start.
  if (secret.empty() || appId.empty() || platformAppId.empty()) {
    initRequested_ = false;
    return BVLog::LogE(TAG, "Init skipped: App Secret, App ID or TikTok App ID is empty.");
  }
  services::BusinessEvents* service = services::Outside::Current().businessEvents.get();
  if (!service) {
    initRequested_ = false;
    return BVLog::LogE(TAG, "Init failed: no business-events service");
  }
  const bool asked = Guarded(TAG, "Init failed: ", [&] {
    service->Configure(secret, appId, platformAppId, SDKBundle::SDKSettings().enableAndroidBusinessEventsDebugMode);
    // The service may answer on a thread of its own: only the main thread touches this object.
    service->Start([queue = MainThreadDispatcher::Ensure().queue()](bool ready) {
      // The queue was fetched on the thread that called Init, not on the one that answers. Only
      // the result is copied into the job, and the flags change when the job runs.
      queue->Enqueue([ready] {
        BusinessEventsMgr& self = BusinessEventsMgr::Instance();
        self.initialized_ = ready;
        if (ready) return BVLog::Log(TAG, "Init success.");
        // A refused start frees the flag, so Init may be called again.
        self.initRequested_ = false;
        BVLog::LogE(TAG, "Init failed: the service did not start");
      });
    });
  });
  // The request itself failed, so no answer can be relied on to reset the flags.
  if (!asked) {
    initialized_ = initRequested_ = false;
    return;
  }
  BVLog::Log(TAG, "Init requested.");
}

// Impressions before a successful start are dropped, not queued. Fields without a value are left
// out, so the service can tell missing from empty.
void BusinessEventsMgr::TrackAdRevenue(const std::string& adUnitId, const services::AdInfo& info) {
  if (!initialized_) return;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  if (info.revenue >= 0) fields["revenue"] = info.revenue;  // a negative revenue means none was reported
  const auto put = [&](const char* key, const std::string& value) {
    if (!value.empty()) fields[key] = value;
  };
  put("network_name", info.networkName);
  // The caller's unit id comes first; the ad's own one fills in when it is empty.
  put("ad_unit_id", adUnitId.empty() ? info.adUnitId : adUnitId);
  put("ad_format", info.adFormat);
  put("placement", info.placement);
  put("network_placement", info.networkPlacement);
  put("device_ad_mediation_platform", AppAnalyticsMgr::PLATFORM);
  put("revenue_precision", info.revenuePrecision);
  // An unknown country becomes an empty string here, which put then leaves out.
  put("country_code", AppAnalyticsMgr::TryGetCountryCode().value_or(""));
  Guarded(TAG, "TrackAdRevenue failed: ", [&] { services::Outside::Current().businessEvents->TrackAdRevenue(fields); });
}

// --- lifetime value

std::vector<PendingLtvEvent>& BVLtvTracker::Load() {
  // Marked as loaded before reading, so a failed parse is logged once and not tried again at each
  // call. The queue then starts out empty.
  if (std::exchange(loaded_, true)) return pending_;
  const std::string text = Store().GetString(PENDING_KEY, "");
  if (text.empty()) return pending_;
  try {
    for (auto& event : LoadedEvents<PendingLtvEvent>(nlohmann::json::parse(text))) pending_.push_back(std::move(event));
  } catch (const std::exception& error) {
    BVLog::LogE(TAG, std::string("Load pending ltv events failed: ") + error.what());
  }
  return pending_;
}

// An empty queue removes its key, so the next start has nothing to parse.
void BVLtvTracker::Save() {
  if (pending_.empty()) {
    Store().DeleteKey(PENDING_KEY);
  } else {
    Store().SetString(PENDING_KEY, SavedEvents(pending_).dump());
  }
  Store().FlushInBackground();
}

// Adds the impression to the lifetime total, then checks the tiers. A stored 1.5 with a reported
// revenue of -1 stays 1.5, yet the tiers are still checked, which gives waiting events another
// try.
void BVLtvTracker::OnPaidEvent(const std::string& /*adUnitId*/, const services::AdInfo& info) {
  // A negative revenue means the network reported none; it adds nothing to the lifetime total.
  const double total = Store().GetFloat(LTV_TOTAL_KEY, 0) + std::max(0.0, info.revenue);
  Store().SetFloat(LTV_TOTAL_KEY, static_cast<float>(total));
  Store().FlushInBackground();
  CheckTiers(total);
}

// Queues an event for each tier whose threshold is reached while the user is young enough; the day
// limit is inclusive. Several tiers can be added by one impression. With a negative day count
// nothing is queued, though the total has already been saved.
void BVLtvTracker::CheckTiers(double total) {
  const int days = BVSDKTime::Instance().LivingDays();
  if (days < 0) return;
  auto& events = Load();
  // The required services are fixed when a tier is reached. Game stats is in the set regardless of
  // settings, so an event has at least one receiver.
  const int platforms = (AppEventsConfigured() ? kAppEvents : 0) |
                        (SecondAttributionMgr::IsConfigured() ? kSecondAttribution : 0) | kGameStats;
  bool added = false;
  for (const Tier& tier : TIERS) {
    if (days > tier.MaxLivingDays || total < tier.Threshold) continue;
    // The done mark covers a tier that was fully delivered, the search below one that is still
    // waiting. Without both, each later impression would queue the tier again, as the total does
    // not go down here.
    if (Store().GetInt(std::string(DONE_KEY_PREFIX) + tier.EventName, 0) == 1) continue;
    if (std::ranges::any_of(events, [&](const auto& event) { return event.EventName == tier.EventName; })) continue;
    // Stores the total at this moment, not the threshold, so a late service gets the same amount
    // as a prompt one.
    events.push_back({.RequiredPlatforms = platforms, .EventName = tier.EventName, .TotalLtv = total});
    added = true;
  }
  if (added) Save();
  // Runs even when no tier was added, to retry what earlier flushes could not deliver.
  FlushPending();
}

// Offers each event to the services that still lack it; a failed send leaves its flag unset for
// the next flush. The walk goes backwards so that an erase does not shift entries still to be
// visited.
void BVLtvTracker::FlushPending() {
  auto& events = Load();
  bool changed = false;
  for (size_t i = events.size(); i-- > 0;) {
    PendingLtvEvent& event = events[i];
    const nlohmann::json value = {{"value", event.TotalLtv}, {"currency", "USD"}};
    if ((event.RequiredPlatforms & kAppEvents) && !event.AppEventsSent &&
        AnalyticsManager::SendNow(AnalyticsService::AppEvents, event.EventName, value))
      event.AppEventsSent = changed = true;
    // This service takes text values, so the total is formatted: 0.5 becomes "0.5".
    if ((event.RequiredPlatforms & kSecondAttribution) && !event.SecondAttributionSent &&
        SecondAttributionMgr::LogEvent(
            event.EventName,
            std::map<std::string, std::string>{{"value", fmt::format("{}", event.TotalLtv)}, {"currency", "USD"}}))
      event.SecondAttributionSent = changed = true;
    if ((event.RequiredPlatforms & kGameStats) && !event.GameStatsSent &&
        AnalyticsManager::SendNow(AnalyticsService::GameAnalytics, "user_value_achieved:" + event.EventName, {}))
      event.GameStatsSent = changed = true;
    // A service outside RequiredPlatforms does not hold the event back.
    const bool done = (!(event.RequiredPlatforms & kAppEvents) || event.AppEventsSent) &&
                      (!(event.RequiredPlatforms & kSecondAttribution) || event.SecondAttributionSent) &&
                      (!(event.RequiredPlatforms & kGameStats) || event.GameStatsSent);
    if (done) {
      // The mark must be written before the erase, because event refers to the entry being
      // removed. It also keeps CheckTiers from queuing the tier again once it has left the list.
      Store().SetInt(std::string(DONE_KEY_PREFIX) + event.EventName, 1);
      events.erase(events.begin() + static_cast<std::ptrdiff_t>(i));
      changed = true;
    }
  }
  if (changed) Save();
}

// --- milestones

namespace {

// TrySend walks this list, so a channel missing here would get no milestones.
constexpr BVMilestoneTracker::ChannelId kChannels[] = {
    BVMilestoneTracker::ChannelId::AF, BVMilestoneTracker::ChannelId::FB, BVMilestoneTracker::ChannelId::AppAnalytics,
    BVMilestoneTracker::ChannelId::GA};

// Indexed by the enum value, so the ids must run from 0 to 3 in this order. The texts are part of
// the stored keys: changing one would orphan the marks already saved.
std::string_view KeyOf(BVMilestoneTracker::ChannelId channel) {
  constexpr std::string_view kKeys[] = {"AF", "FB", "AA", "GA"};
  return kKeys[static_cast<int>(channel)];
}

// An unknown id counts as not ready, which leaves its milestone waiting.
bool Ready(BVMilestoneTracker::ChannelId channel) {
  switch (channel) {
    case BVMilestoneTracker::ChannelId::AF:
      return SecondAttributionMgr::IsInitialized();
    case BVMilestoneTracker::ChannelId::FB:
      return AnalyticsManager::IsReady(AnalyticsService::AppEvents);
    case BVMilestoneTracker::ChannelId::AppAnalytics:
      return AnalyticsManager::IsReady(AnalyticsService::AppAnalytics);
    case BVMilestoneTracker::ChannelId::GA:
      return AnalyticsManager::IsReady(AnalyticsService::GameAnalytics);
  }
  return false;
}

// Milestones go out as bare names without parameters; game stats gets the name behind a prefix.
// False makes Dispatch keep the milestone.
bool Send(BVMilestoneTracker::ChannelId channel, const std::string& name) {
  switch (channel) {
    case BVMilestoneTracker::ChannelId::AF:
      return SecondAttributionMgr::LogEvent(name, std::nullopt);
    case BVMilestoneTracker::ChannelId::FB:
      return AnalyticsManager::SendNow(AnalyticsService::AppEvents, name, {});
    case BVMilestoneTracker::ChannelId::AppAnalytics:
      return AnalyticsManager::SendNow(AnalyticsService::AppAnalytics, name, {});
    case BVMilestoneTracker::ChannelId::GA:
      return AnalyticsManager::SendNow(AnalyticsService::GameAnalytics, "user_value_achieved:" + name, {});
  }
  return false;
}

// One mark per name and channel: name bv_x and channel FB give BV_MILESTONE_SENT_bv_x_FB.
std::string SentKey(const std::string& name, BVMilestoneTracker::ChannelId channel) {
  return fmt::format("BV_MILESTONE_SENT_{}_{}", name, KeyOf(channel));
}

std::string PendingKey(const std::string& name, BVMilestoneTracker::ChannelId channel) {
  return fmt::format("BV_MILESTONE_PENDING_{}_{}", name, KeyOf(channel));
}

}  // namespace

// Takes the total so far, not the increase, and offers every threshold up to it. A threshold
// jumped over between two calls is therefore still sent, and TrySend filters out repeats.
void BVMilestoneTracker::OnActiveMinutes(int totalActiveMinutes) {
  try {
    const int days = BVSDKTime::Instance().LivingDays();
    if (days < 0) return;
    for (const WindowConfig& window : WINDOWS) {
      // The last day of a window still counts. Windows are tested separately, so one total can
      // send the same minutes under several suffixes.
      if (window.MaxLivingDays < days) continue;
      for (int minutes : window.TimeThresholdMinutes)
        if (minutes <= totalActiveMinutes) TrySend(fmt::format("bv_time{}_{}", minutes, window.Suffix));
    }
  } catch (const std::exception& error) {
    BVLog::LogE(TAG, std::string("OnActiveMinutes failed: ") + error.what());
  }
}

// Offers every listed level up to the given one, so a jump over a level still reports it. The d90
// levels have their own list and day limit, apart from the windows.
void BVMilestoneTracker::OnLevelPass(int level) {
  try {
    const int days = BVSDKTime::Instance().LivingDays();
    if (days < 0) return;
    if (days <= D90_MAX_LIVING_DAYS)
      for (int passed : D90_LEVELS)
        if (passed <= level) TrySend(fmt::format("bv_level{}_d90", passed));
    for (const WindowConfig& window : WINDOWS) {
      if (window.MaxLivingDays < days) continue;
      for (int passed : window.LevelThresholds)
        if (passed <= level) TrySend(fmt::format("bv_level{}_{}", passed, window.Suffix));
    }
  } catch (const std::exception& error) {
    BVLog::LogE(TAG, std::string("OnLevelPass failed: ") + error.what());
  }
}

// Offers a milestone to each channel that still lacks it. fullySent_ is an in-memory shortcut that
// spares the store lookups once all channels have it; after a restart it fills again from the
// stored marks.
void BVMilestoneTracker::TrySend(const std::string& name) {
  if (fullySent_.contains(name)) return;
  bool all = true;
  // The call stands before "&& all" on purpose: the other way round, the first channel to fail
  // would keep the remaining ones from being tried.
  for (ChannelId channel : kChannels) all = TrySendChannel(channel, name) && all;
  if (all) fullySent_.insert(name);
}

// True means this channel has the milestone, from now or from before. A channel that is not ready
// gets a pending mark for FlushChannel.
bool BVMilestoneTracker::TrySendChannel(ChannelId channel, const std::string& name) {
  if (IsSent(name, channel)) return true;
  if (Ready(channel)) return Dispatch(channel, name);
  QueuePending(channel, name);
  return false;
}

// The sent mark is written only after a successful send; a failure leaves the milestone pending.
bool BVMilestoneTracker::Dispatch(ChannelId channel, const std::string& name) {
  if (!Send(channel, name)) {
    QueuePending(channel, name);
    return false;
  }
  MarkSent(name, channel);
  return true;
}

// For AF a mark without the channel part counts as well; the other channels ignore it.
bool BVMilestoneTracker::IsSent(const std::string& name, ChannelId channel) const {
  if (Store().GetInt(SentKey(name, channel), 0) != 0) return true;
  return channel == ChannelId::AF && Store().GetInt("BV_MILESTONE_SENT_" + name, 0) != 0;
}

// Writes the sent mark and clears the pending one under a single flush. Should both marks be
// found, FlushChannel lets the sent one win.
void BVMilestoneTracker::MarkSent(const std::string& name, ChannelId channel) {
  Store().SetInt(SentKey(name, channel), 1);
  pending_[channel].erase(name);
  Store().DeleteKey(PendingKey(name, channel));
  Store().FlushInBackground();
}

// Kept in memory and in the store, so it survives a restart. An existing mark is not written
// again, which saves a flush on each repeated call.
void BVMilestoneTracker::QueuePending(ChannelId channel, const std::string& name) {
  pending_[channel].insert(name);
  if (Store().GetInt(PendingKey(name, channel), 0) != 0) return;
  Store().SetInt(PendingKey(name, channel), 1);
  Store().FlushInBackground();
}

// Clears a pending mark without sending, for a milestone found to be already delivered.
void BVMilestoneTracker::RemovePending(ChannelId channel, const std::string& name) {
  pending_[channel].erase(name);
  if (!Store().HasKey(PendingKey(name, channel))) return;
  Store().DeleteKey(PendingKey(name, channel));
  Store().FlushInBackground();
}

// Must build the same names as OnActiveMinutes and OnLevelPass. FlushChannel finds stored pending
// marks by these names, so a format or list changed in just one place would leave marks behind.
std::vector<std::string> BVMilestoneTracker::AllEventNames() {
  std::vector<std::string> names;
  for (const WindowConfig& window : WINDOWS) {
    for (int minutes : window.TimeThresholdMinutes)
      names.push_back(fmt::format("bv_time{}_{}", minutes, window.Suffix));
    for (int level : window.LevelThresholds) names.push_back(fmt::format("bv_level{}_{}", level, window.Suffix));
  }
  for (int level : D90_LEVELS) names.push_back(fmt::format("bv_level{}_d90", level));
  return names;
}

// Sends what waits for one channel, adding marks stored in earlier runs to those in memory. It
// does not check readiness: a send that fails leaves the milestone pending. Living days are not
// checked again, so a milestone reached in time still goes out after its window has closed.
void BVMilestoneTracker::FlushChannel(ChannelId channel) {
  auto& waiting = pending_[channel];
  for (const std::string& name : AllEventNames())
    if (Store().GetInt(PendingKey(name, channel), 0) != 0) waiting.insert(name);
  // Dispatch and RemovePending erase from the set that waiting refers to, so the loop needs a copy
  // to walk.
  const std::set<std::string> copy = waiting;
  for (const std::string& name : copy) {
    if (IsSent(name, channel))
      RemovePending(channel, name);
    else
      Dispatch(channel, name);
  }
}

}  // namespace sdk
