/*
 * Starts the app-events service and passes events and purchases to it, holding them in memory
 * until it is ready. Init and OnApplicationResume both lead to TryInitialize, and a successful
 * start ends in CompleteInitialization. That step configures the service, replays what was held
 * and then flushes the saved queues of the milestone, revenue and lifetime-value trackers. The log
 * methods choose between sending and holding by asking IsReady at each call.
 */
#include "sdk/analytics/app_events_mgr.h"

#include "engine/core/engine.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

// What the service is handed for a map: the map, or nothing for none.
nlohmann::json Sent(const AppEventsMgr::Params& params) { return params ? *params : nlohmann::json(); }

}  // namespace

// Looked up at each use and null when the platform offers no such service; callers check it or run
// only after IsReady has held.
services::AppEvents* AppEventsMgr::Service() { return services::Outside::Current().appEvents.get(); }

bool AppEventsMgr::IsReady() const {
  services::AppEvents* service = Service();
  return service && service->IsInitialized();
}

bool AppEventsMgr::IsConfigured() { return !Trim(SDKBundle::SDKSettings().appEventsAppId).empty(); }

// The request is remembered even if this attempt fails, which is what lets a later resume try
// again.
void AppEventsMgr::Init() {
  initializationRequested_ = true;
  TryInitialize();
}

void AppEventsMgr::OnApplicationResume() {
  if (initializationRequested_) TryInitialize();
}

// A service that is already running goes straight to CompleteInitialization, so each resume after
// a successful start also reports an activation and flushes the waiting queues.
void AppEventsMgr::TryInitialize() {
  services::AppEvents* service = Service();
  if (!service) return BVLog::LogW(TAG, "No app-events service; its events are kept");
  if (service->IsInitialized()) return CompleteInitialization();
  // A start is still unanswered, and asking twice would produce two callbacks.
  if (isInitializing_) return;
  isInit_ = false;
  // Set before the call because the service may answer from inside Initialize; InitCallback then
  // clears it.
  isInitializing_ = true;
  const bool asked = Guarded(TAG, "Initialize failed: ", [service] {
    service->Initialize([] { Instance().InitCallback(); }, &AppEventsMgr::OnHideGame);
  });
  // No callback is to be expected after a failed request, so the flag is cleared here or no later
  // attempt would get through.
  if (!asked) isInitializing_ = false;
}

// The callback itself does not mean success; the service is asked again. After a failure the
// cleared flag allows a new attempt at the next resume.
void AppEventsMgr::InitCallback() {
  isInitializing_ = false;
  if (IsReady()) return CompleteInitialization();
  isInit_ = false;
  BVLog::LogE(TAG, "The app-events service failed to initialize");
}

// Stops game time while the service covers the game. On return the scale becomes 1, whatever it
// was before.
void AppEventsMgr::OnHideGame(bool gameShown) {
  engine::Engine::Current().time().SetTimeScale(gameShown ? 1.0f : 0.0f);
}

// Needs a non-null service, which both callers have established. Each setup call is guarded on its
// own, so a failure in one does not keep the held events from being replayed. Automatic logging is
// switched off and tracking set before the activation is reported.
void AppEventsMgr::CompleteInitialization() {
  isInit_ = true;
  services::AppEvents* service = Service();
  Guarded(TAG, "SetAutoLogAppEventsEnabled failed: ", [service] { service->SetAutoLogAppEventsEnabled(false); });
  AnalyticsManager::InitAppEventsAdvertiserTracking(true);
  Guarded(TAG, "ActivateApp failed: ", [service] { service->ActivateApp(); });
  ReplayStoredEvents();
  // These three keep their own saved queues and skip what was already delivered, so repeating the
  // calls on every resume is fine.
  BVMilestoneTracker::Instance().FlushChannel(BVMilestoneTracker::ChannelId::FB);
  AppAnalyticsMgr::Instance().FlushPendingRevenueEvents();
  BVLtvTracker::Instance().FlushPending();
  BVLog::Log(TAG, "App events initialized");
}

void AppEventsMgr::ReplayStoredEvents() {
  // A purchase that fails stops the replay: it and the later ones wait for the next completed start.
  while (!storedPurchases_.empty()) {
    // The entry is erased only after the send, since the reference points into the vector.
    const StoredPurchaseEvent& oldest = storedPurchases_.front();
    if (!TrackPurchase(oldest.Amount, oldest.Currency, oldest.Parameters)) break;
    storedPurchases_.erase(storedPurchases_.begin());
  }
  // Each list is swapped out before the walk, so an event that has to be held again goes into the
  // new list and not into the one being read.
  for (const std::string& name : std::exchange(storedEvents_, {})) TrackEvent(name, std::nullopt);
  for (const auto& [name, params] : std::exchange(storedComplexEvents_, {})) TrackEvent(name, params);
}

// An empty parameter name or a null value sends the bare event. Parameter "level" with value 5
// sends {"level": 5}.
bool AppEventsMgr::LogEvent(std::string_view eventName, std::string_view param, const nlohmann::json& value) {
  if (AnalyticsManager::MissesItsParameterName(TAG, "LogEvent", eventName, param, value) || eventName.empty())
    return false;
  if (param.empty() || value.is_null()) return TrackEvent(eventName, std::nullopt);
  return TrackEvent(eventName, nlohmann::json{{std::string(param), value}});
}

bool AppEventsMgr::LogEvent(std::string_view eventName, const Params& params) {
  if (eventName.empty()) return false;
  return TrackEvent(eventName, params);
}

// True means handed over or held; a failed send to a ready service returns false and is not held.
bool AppEventsMgr::TrackEvent(std::string_view eventName, const Params& params) {
  if (!IsReady()) return StoreEvent(eventName, params);
  return Guarded(TAG, "LogAppEvent failed: ", [&] { Service()->LogAppEvent(eventName, std::nullopt, Sent(params)); });
}

// Events with and without parameters have separate lists, each with its own limit. A full list
// refuses the new event and keeps the older ones. An empty map still counts as parameters.
bool AppEventsMgr::StoreEvent(std::string_view eventName, const Params& params) {
  if (params) {
    if (storedComplexEvents_.size() >= MAX_STORED_EVENT_COUNT) return false;
    storedComplexEvents_.emplace_back(eventName, *params);
  } else {
    if (storedEvents_.size() >= MAX_STORED_EVENT_COUNT) return false;
    storedEvents_.emplace_back(eventName);
  }
  return true;
}

// Settings and currency are checked before readiness, so a purchase that fails these checks is not
// held. True can mean held in memory and not yet sent.
bool AppEventsMgr::LogPurchase(float amount, std::string_view currency, const Params& params) {
  if (!IsConfigured()) {
    BVLog::LogE(TAG, "LogPurchase failed: the app-events application id is not configured");
    return false;
  }
  if (Trim(currency).empty()) {
    BVLog::LogE(TAG, "LogPurchase failed: currency is empty");
    return false;
  }
  if (IsReady()) return TrackPurchase(amount, currency, params);
  if (storedPurchases_.size() >= MAX_STORED_EVENT_COUNT) return false;
  storedPurchases_.push_back({amount, std::string(currency), params});
  return true;
}

// Needs a ready service and does not hold a failed purchase. The replay calls this one, because
// LogPurchase could append to the list it is emptying.
bool AppEventsMgr::TrackPurchase(float amount, std::string_view currency, const Params& params) {
  return Guarded(TAG, "LogPurchase failed: ", [&] { Service()->LogPurchase(amount, currency, Sent(params)); });
}

}  // namespace sdk
