/*
 * Keeps one channel per service in AnalyticsState, which every call looks up through the engine's
 * service store. Event methods turn their arguments into a name and JSON parameters and hand them
 * to a channel, which sends at once when its service is ready and otherwise queues the call until
 * BecomeReady replays it. Initialize sets the chain going: the outcome of the app-analytics start
 * decides which build number is used, and only then does game analytics start. App events and the
 * custom events of the second attribution service bypass the channels and go to their own
 * managers.
 */
#include "sdk/analytics/analytics_manager.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "sdk/ab/ab_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/analytics/app_events_mgr.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

constexpr const char* kStartTag = "VIZUROdovov";
constexpr const char* kGameStatsTag = "PublisherAnalytics";

// One service's readiness and what waits for it: each waiting call with the line its replay logs.
struct Channel {
  using Call = std::function<void(services::Analytics&)>;
  // What waited is replayed by rank, bare events before those with parameters, each rank in the order kept.
  enum class Rank { Bare, WithParameters };
  struct Waiting {
    Call call;
    // Read only when the channel has logsReplay set; for the other channels it stays empty.
    std::string replayed;
    Rank rank;
  };

  Channel(std::string name, std::string tag, std::string failure, bool logsReplay = false,
          bool failureNamesEvent = false)
      : name(std::move(name)),
        tag(std::move(tag)),
        failure(std::move(failure)),
        logsReplay(logsReplay),
        failureNamesEvent(failureNamesEvent) {}

  // Not owned. Start fills it in, and it may be null; `ready` can only become true through a start
  // on a non-null service, so code that has checked `ready` may dereference it.
  services::Analytics* service = nullptr;
  std::string name;
  std::string tag, failure;  // an outside call that throws is logged under `tag` as `failure` + its message
  bool logsReplay;
  bool failureNamesEvent;  // the failure of an event reads `failure` + its name + ", " + the message
  // Runs after the waiting calls have been replayed, so whatever it flushes lands behind them.
  std::function<void()> onReady;
  std::function<void()> onFailed;  // once, when the first start fails
  // Set by the first Start and never reset, even when the service is missing or fails. `starting`
  // covers just the attempt under way, and `ready` is what decides between sending and queueing.
  bool started = false;
  bool starting = false;
  bool ready = false;
  std::vector<Waiting> waiting;

  // True means sent without an exception or merely queued, so a caller that needs to know the
  // event really went out must check `ready` first, as SendNow does. A queued call may run much
  // later and has to own everything it captures.
  bool Send(Call call, std::string replayed = {}, Rank rank = Rank::Bare) {
    if (!ready) {
      waiting.push_back({std::move(call), std::move(replayed), rank});
      return true;
    }
    return Guarded(tag, failure, [&] { call(*service); });
  }
  // Name and parameters are moved into the closure because it may outlive this call in the queue.
  // With failureNamesEvent an exception is thrown again with the name in front, so that an event
  // "level_up" failing with "timeout" is logged as "LogEvent failed: level_up, timeout".
  void LogEvent(std::string name, nlohmann::json params = nlohmann::json::object(), std::string replayed = {},
                Rank rank = Rank::Bare) {
    Send(
        [name = std::move(name), params = std::move(params), named = failureNamesEvent](services::Analytics& to) {
          try {
            to.LogEvent(name, params);
          } catch (const std::exception& error) {
            // Rethrows the original exception untouched, so Guarded logs its plain message.
            if (!named) throw;
            throw std::runtime_error(name + ", " + error.what());
          }
        },
        std::move(replayed), rank);
  }
  void BecomeReady() {
    // Set before the replay, so an event logged while the queue is being worked off goes straight
    // to the service instead of into a queue that nothing would empty again.
    ready = true;
    // Takes the queue out of the channel first; the loop then walks a local list that no call made
    // during the replay can change.
    auto replay = std::exchange(waiting, {});
    // The sort must be stable to keep the sending order within a rank. Waiting events A(params),
    // B, C(params), D go out as B, D, A, C. Only app analytics passes a rank; on the other
    // channels all entries are Bare and the order stays as it was.
    std::ranges::stable_sort(replay, {}, &Waiting::rank);
    if (logsReplay && !replay.empty()) BVLog::Log(tag, fmt::format("开始上传 {} 个缓存的 GA 事件", replay.size()));
    for (auto& waited : replay) {
      // One entry that fails does not hold back the rest.
      if (Guarded(tag, logsReplay ? "上传缓存事件失败: " : failure, [&] { waited.call(*service); }) && logsReplay)
        BVLog::Log(tag, waited.replayed);
    }
    if (logsReplay && !replay.empty()) BVLog::Log(tag, "所有缓存的 GA 事件已上传完成");
  }
};

// The start callbacks hold references to these channels, so the state has to stay in place for as
// long as a service may still report its outcome. Game analytics is the one channel that logs its
// replay, and first attribution the one that names the event in a failure.
struct AnalyticsState {
  Channel appAnalytics{"app analytics", AppAnalyticsMgr::TAG, "LogEvent failed: "};
  Channel gameAnalytics{"game analytics", kGameStatsTag, "NewDesignEvent failed: ", true};
  Channel firstAttribution{"first attribution", FirstAttributionMgr::TAG, "LogEvent failed: ", false, true};
  Channel secondAttribution{"second attribution", SecondAttributionMgr::TAG, "sendEvent failed: "};
  bool initialized = false;
  bool advertiserTrackingPending = false;
};

AnalyticsState& State() { return engine::Engine::Current().services().Get<AnalyticsState>(); }

// Start, IsReady and SendNow branch off AppEvents before they come here; a new caller must do the
// same, or it ends up on the second attribution channel.
Channel& ChannelOf(AnalyticsService service) {
  AnalyticsState& state = State();
  switch (service) {
    case AnalyticsService::AppAnalytics:
      return state.appAnalytics;
    case AnalyticsService::GameAnalytics:
      return state.gameAnalytics;
    case AnalyticsService::FirstAttribution:
      return state.firstAttribution;
    case AnalyticsService::SecondAttribution:
    case AnalyticsService::AppEvents:  // not a channel: AppEventsMgr keeps its own
      return state.secondAttribution;
  }
  // Reached only by a value outside the enumeration.
  return state.appAnalytics;
}

// The pointer stays owned by Outside. Null means there is no such service to start, which Start
// treats as a failed start.
services::Analytics* ServiceOf(AnalyticsService service) {
  services::Outside& outside = services::Outside::Current();
  switch (service) {
    case AnalyticsService::AppAnalytics:
      return outside.appAnalytics.get();
    case AnalyticsService::GameAnalytics:
      return outside.gameAnalytics.get();
    case AnalyticsService::FirstAttribution:
      return outside.firstAttribution.get();
    case AnalyticsService::SecondAttribution:
      return outside.secondAttribution.get();
    case AnalyticsService::AppEvents:
      return nullptr;
  }
  return nullptr;
}

// One attempt to start the channel's service; none while another is under way or once it is ready.
void Attempt(Channel& channel) {
  if (!channel.service || channel.ready || channel.starting) return;
  channel.starting = true;
  channel.service->Start([&channel](bool ready) {
    channel.starting = false;
    if (!ready) {
      BVLog::LogW(kStartTag, channel.name + " did not become ready");
      if (auto failed = std::exchange(channel.onFailed, {})) failed();
      return;
    }
    BVLog::Log(kStartTag, channel.name + " ready");
    channel.BecomeReady();
    if (channel.onReady) channel.onReady();
  });
}

// Absent attributes become an empty object rather than null, so the service is handed a JSON
// object either way.
nlohmann::json Attributes(const std::optional<std::map<std::string, std::string>>& attributes) {
  return attributes ? nlohmann::json(*attributes) : nlohmann::json::object();
}

// Starts the game-analytics service; with the build number set by hand the game's hook runs first. Whatever
// waited for it follows: the cached events, then the milestone, revenue and lifetime-value backlogs.
void InstantiateGameStats() {
  Channel& channel = State().gameAnalytics;
  // Checked before the game's hook, so a repeated request does not run BeforeGameStatsInitialize
  // again.
  if (channel.started) return;
  SDKBundle::BeforeGameStatsInitialize();
  BVLog::Log(kStartTag, "Initializing game analytics");
  AnalyticsManager::Start(AnalyticsService::GameAnalytics, [] {
    BVMilestoneTracker::Instance().FlushChannel(BVMilestoneTracker::ChannelId::GA);
    AppAnalyticsMgr::Instance().FlushPendingRevenueEvents();
    BVLtvTracker::Instance().FlushPending();
  });
}

void StartGameStats() {
  // True says that the start was requested without an exception, not that the service is ready;
  // readiness arrives later through the channel's callback.
  const bool started = Guarded(AppAnalyticsMgr::TAG, "Game analytics failed to start: ", InstantiateGameStats);
  if (started) BVLog::Log(AppAnalyticsMgr::TAG, "Game analytics started");
}

// No A/B group decides the build: it is the application's own version.
void StartGameStatsWithDefaultVersion() {
  const std::string version = SDKBundle::ApplicationVersion();
  // A build number that cannot be set is logged by Guarded and does not stop the start below.
  const bool set =
      Guarded(AppAnalyticsMgr::TAG, "默认版本号设置失败: ", [&] { SDKBundle::SetGameStatsBuild(version); });
  if (set) BVLog::Log(AppAnalyticsMgr::TAG, "使用默认版本号: " + version);
  StartGameStats();
}

// App analytics is ready: what waited for it goes out, then the A/B groups are decided if they come from the
// remote configuration, and game analytics starts on the build that follows.
void OnAppAnalyticsReady() {
  AppAnalyticsMgr::Instance().CompleteDependencyCheck(true);
  BVMilestoneTracker::Instance().FlushChannel(BVMilestoneTracker::ChannelId::AppAnalytics);
  AppAnalyticsMgr::Instance().FlushPendingRevenueEvents();
  // The local setting wins when both are on: its build number is already set, so neither the A/B
  // system nor the application version is consulted.
  if (SDKBundle::IsLocalBuildConfigEnabled()) {
    BVLog::Log(AppAnalyticsMgr::TAG, "LocalAB模式，版本号已设置，直接初始化GA");
    return StartGameStats();
  }
  if (SDKBundle::IsRemoteBuildConfigEnabled()) {
    BVLog::Log(AppAnalyticsMgr::TAG, "RemoteConfig已启用，开始初始化AB系统");
    // Game analytics waits for this callback because the group has to be decided before the
    // service starts on its build. Success and failure both lead to the start; design and
    // progression events sent in the meantime stay in the channel's queue.
    return ABManager::Instance().Initialize([](bool success) {
      if (success) {
        BVLog::Log(AppAnalyticsMgr::TAG, "AB系统初始化成功 - 分组: " + ABManager::Instance().GetCurrentGroup());
      } else {
        BVLog::LogW(AppAnalyticsMgr::TAG, "AB系统初始化失败");
      }
      StartGameStats();
    });
  }
  BVLog::Log(AppAnalyticsMgr::TAG, "远程未启用，使用默认版本号初始化GA");
  StartGameStatsWithDefaultVersion();
}

// App analytics will not start in this run; game analytics starts all the same.
void OnAppAnalyticsFailed() {
  AppAnalyticsMgr::Instance().CompleteDependencyCheck(false);
  BVLog::LogW(AppAnalyticsMgr::TAG, "App analytics failed to start; game analytics starts without it");
  // The remote setting is not looked at here: without app analytics the choice is between the
  // build already set locally and the application's own version.
  if (SDKBundle::IsLocalBuildConfigEnabled()) {
    BVLog::Log(AppAnalyticsMgr::TAG, "LocalAB模式降级处理：保留已设置的分组版本号，直接初始化GA");
    return StartGameStats();
  }
  StartGameStatsWithDefaultVersion();
}

}  // namespace

// Callbacks passed for AppEvents are not used, since that service goes through its manager's Init.
// For the others just the first call's callbacks count; a later call returns without running its
// own, even if the service is ready by then.
void AnalyticsManager::Start(AnalyticsService service, std::function<void()> onReady, std::function<void()> onFailed) {
  if (service == AnalyticsService::AppEvents) return AppEventsMgr::Instance().Init();  // a start of its own
  Channel& channel = ChannelOf(service);
  channel.service = ServiceOf(service);
  // Marks the channel as started before anything can call back, so a nested Start for the same
  // service returns here.
  if (std::exchange(channel.started, true)) return;
  if (!channel.service) {
    // Runs inside this call, so a caller must be prepared for onFailed before Start returns.
    if (onFailed) onFailed();
    return;
  }
  // Both callbacks are stored before the attempt, because the service may report its outcome while
  // Start is still running.
  channel.onReady = std::move(onReady);
  channel.onFailed = std::move(onFailed);
  Attempt(channel);
}

void AnalyticsManager::Initialize(const SDKBundleSettings& /*settings*/, bool startGameStats) {
  AnalyticsState& state = State();
  if (state.initialized) return;
  // Set before the work begins, so a second or nested Initialize does nothing, whatever its
  // startGameStats says.
  state.initialized = true;
  // Comes before the start because the callbacks below already use AppAnalyticsMgr and, with the
  // service missing, run at once.
  AppAnalyticsMgr::Instance().Init();
  if (startGameStats) {
    Start(AnalyticsService::AppAnalytics, OnAppAnalyticsReady, OnAppAnalyticsFailed);
  } else {
    // Game analytics is left alone here, but the dependency check is still completed with either
    // outcome. The milestone and revenue backlogs are not flushed on this path.
    Start(
        AnalyticsService::AppAnalytics, [] { AppAnalyticsMgr::Instance().CompleteDependencyCheck(true); },
        [] { AppAnalyticsMgr::Instance().CompleteDependencyCheck(false); });
  }
  BVLog::Log(kStartTag, "Initializing app analytics");
  AppEventsMgr::Instance().Init();
  BVLog::Log(kStartTag, "Initializing app events");
  FirstAttributionMgr::Instance().Init();
  BVLog::Log(kStartTag, "Initializing first attribution");
  AttributionDispatcher::Init();
  BVLog::Log(kStartTag, "Initializing attribution SDKs");
}

// Called with true before app events is ready, it only notes the request; a later call with false,
// once the service is ready, carries it out. A call with false and nothing pending does nothing,
// and a call with true on a ready service switches tracking on directly.
void AnalyticsManager::InitAppEventsAdvertiserTracking(bool isATTCallback) {
  AnalyticsState& state = State();
  if (!AppEventsMgr::Instance().IsReady()) {
    if (isATTCallback) state.advertiserTrackingPending = true;
    return;
  }
  if (!isATTCallback && !state.advertiserTrackingPending) return;
  state.advertiserTrackingPending = false;
  BVLog::Log(kStartTag, "Initializing FBAdvertiserTracking");
  Guarded(AppEventsMgr::TAG, "SetAdvertiserTrackingEnabled failed: ", [] {
    services::Outside::Current().appEvents->SetAdvertiserTrackingEnabled(true);
  });
}

// Strings are appended as they are, since dump() would put them in quotes; other values use their
// JSON text. "shop" with "gem", 3, null and true gives "shop:gem:3:true".
std::string AnalyticsManager::DesignEventName(std::string_view eventName, const std::vector<nlohmann::json>& values) {
  std::string name(eventName);
  for (const auto& value : values)
    if (!value.is_null()) name += ":" + (value.is_string() ? value.get<std::string>() : value.dump());
  return name;
}

namespace {

// A design event of the game-analytics service, sent now or kept until it starts.
void TrackDesignEvent(std::string name) {
  Channel& channel = State().gameAnalytics;
  BVLog::Log(kGameStatsTag, channel.ready ? "Design event: " + name : "GA未初始化，缓存 Design 事件: " + name);
  // Built before the name is moved into the channel on the next line.
  std::string replayed = "上传缓存的 Design 事件: " + name;
  channel.LogEvent(std::move(name), nlohmann::json::object(), std::move(replayed));
}

}  // namespace

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values) {
  TrackDesignEvent(DesignEventName(eventName, values));
}

// A null value keeps its place as empty text, unlike in DesignEventName, which skips it. "shop"
// with {"a": 1, "b": null} sends "shop:a:1" and "shop:b:".
void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const std::optional<EventProperties>& values) {
  if (!values) return TrackCustomEvent(eventName, std::vector<nlohmann::json>{});
  for (const auto& [key, value] : *values) {
    const std::string text = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    TrackDesignEvent(fmt::format("{}:{}:{}", eventName, key, text));
  }
}

void AnalyticsManager::SetGameStatsBuildNumber(std::string_view build) {
  BVLog::Log(kStartTag, "Game analytics build number: " + std::string(build));
  SDKBundle::SetGameStatsBuild(build);
}

namespace {

// {param: value}, or no parameter when either is missing.
nlohmann::json OneParameter(std::string_view param, const nlohmann::json& value) {
  nlohmann::json params = nlohmann::json::object();
  // An empty result is what later ranks the event as Bare.
  if (!param.empty() && !value.is_null()) params[std::string(param)] = value;
  return params;
}

}  // namespace

bool AnalyticsManager::MissesItsParameterName(std::string_view tag, std::string_view call, std::string_view eventName,
                                              std::string_view param, const nlohmann::json& value) {
  // A null value passes with or without a parameter name, because the event then goes out bare and
  // loses nothing.
  if (value.is_null() || !param.empty()) return false;
  BVLog::LogE(tag, fmt::format("{} 调用参数不完整：eventName={} 传了 obj 但 param 为空，事件未上传", call, eventName));
  return true;
}

void AnalyticsManager::TrackAppEventsCustomEvent(std::string_view eventName,
                                                 const std::optional<EventProperties>& properties) {
  if (!properties || properties->empty()) {
    AppEventsMgr::Instance().LogEvent(eventName, "", nullptr);
    return;
  }
  // Only events with properties are checked here; the bare ones above are handed on whatever their
  // name.
  if (eventName.empty()) return;
  AppEventsMgr::Instance().TrackEvent(eventName, nlohmann::json(*properties));
}

void AnalyticsManager::TrackAppEventsCustomEvent(std::string_view eventName, std::string_view param,
                                                 const nlohmann::json& value) {
  AppEventsMgr::Instance().LogEvent(eventName, param, value);
}

void AnalyticsManager::TrackAppEventsPurchaseEvent(float amount, std::string_view currency,
                                                   const std::optional<EventProperties>& eventParam) {
  AppEventsMgr::Instance().LogPurchase(amount, currency,
                                       eventParam ? std::optional(nlohmann::json(*eventParam)) : std::nullopt);
}

namespace {

// "Start:12:p2:p3": the status, the level and the two further progression texts when given. The custom fields
// travel as parameters, with the service's merge switch beside them.
void TrackProgression(std::string_view status, int level, std::string_view progression02,
                      std::string_view progression03, const AnalyticsManager::Fields& customFields, bool mergeFields) {
  // An empty part adds no colon: "Complete", 7, "w1" and "" give "Complete:7:w1", and with both
  // texts empty the name is "Complete:7".
  std::string name = fmt::format("{}:{}", status, level);
  for (std::string_view part : {progression02, progression03})
    if (!part.empty()) name += ":" + std::string(part);
  nlohmann::json params = nlohmann::json::object();
  if (customFields) params["fields"] = *customFields;
  params["merge"] = mergeFields;
  // Picks the wording of the log line only; the channel decides by itself whether to send or
  // queue.
  const bool ready = State().gameAnalytics.ready;
  BVLog::Log(kGameStatsTag, ready ? fmt::format("Progression {} event: {}", status, level)
                                  : fmt::format("GA未初始化，缓存 {} 事件: {}", status, level));
  // No rank is passed although the parameters are never empty, so waiting progression events keep
  // their order relative to the design events, for example a level's start before what happened in
  // it.
  State().gameAnalytics.LogEvent(std::move(name), std::move(params),
                                 fmt::format("上传缓存的 Progression 事件: {} {}", status, level));
}

}  // namespace

void AnalyticsManager::TrackGameStarted(int level, std::string_view progression02, std::string_view progression03,
                                        const Fields& customFields, bool mergeFields) {
  TrackProgression("Start", level, progression02, progression03, customFields, mergeFields);
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, int level, std::string_view progression02,
                                         std::string_view progression03, const Fields& customFields, bool mergeFields) {
  TrackProgression(levelComplete ? "Complete" : "Fail", level, progression02, progression03, customFields, mergeFields);
}

void AnalyticsManager::TrackFirstAttributionCustomEvent(
    std::string_view eventName, const std::optional<std::map<std::string, std::string>>& attributes) {
  State().firstAttribution.LogEvent(std::string(eventName), Attributes(attributes));
}

void AnalyticsManager::TrackSecondAttributionCustomEvent(
    std::string_view eventName, const std::optional<std::map<std::string, std::string>>& attributes) {
  // The second attribution service counts its limited events itself and drops what comes before its start.
  if (!eventName.empty()) SecondAttributionMgr::LogEvent(eventName, attributes);
}

void AnalyticsManager::TrackAppAnalyticsCustomEvent(std::string_view eventName, std::string_view param,
                                                    const nlohmann::json& value) {
  // The missing-name check logs an error, so it comes second and an empty event name is dropped
  // silently.
  if (eventName.empty() || MissesItsParameterName(AppAnalyticsMgr::TAG, "Log_Event", eventName, param, value)) return;
  nlohmann::json params = OneParameter(param, value);
  // Ranked by the parameters actually built: a name given with a null value counts as Bare.
  const Channel::Rank rank = params.empty() ? Channel::Rank::Bare : Channel::Rank::WithParameters;
  State().appAnalytics.LogEvent(std::string(eventName), std::move(params), {}, rank);
}

void AnalyticsManager::SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
  // Not kept for later: a property set before the service is ready is dropped.
  Channel& channel = State().appAnalytics;
  if (!channel.ready || name.empty()) return;
  Guarded(AppAnalyticsMgr::TAG, fmt::format("SetUserProperty 失败: {}, ", name),
          [&] { channel.service->SetUserProperty(name, value); });
}

void AnalyticsManager::OnApplicationResume() {
  BVLog::Log(kStartTag, "Analytics resume");
  // A start of the app-events service that failed is tried again at every return to the game.
  AppEventsMgr::Instance().OnApplicationResume();
}

bool AnalyticsManager::IsGameStatsInitialized() { return State().gameAnalytics.ready; }

bool AnalyticsManager::IsReady(AnalyticsService service) {
  if (service == AnalyticsService::AppEvents) return AppEventsMgr::Instance().IsReady();
  return ChannelOf(service).ready;
}

// Nothing is queued here: false means the service was not ready or the call failed, so the caller
// can keep the event and try again.
bool AnalyticsManager::SendNow(AnalyticsService service, std::string_view name, const nlohmann::json& params) {
  if (service == AnalyticsService::AppEvents) {
    return AppEventsMgr::Instance().IsReady() &&
           AppEventsMgr::Instance().TrackEvent(name, params.empty() ? std::nullopt : std::optional(params));
  }
  Channel& channel = ChannelOf(service);
  if (!channel.ready) return false;
  // Capturing by reference works because a ready channel runs the call before Send returns. It
  // calls the service directly, so a failure is logged without the event's name on every channel.
  return channel.Send([&](services::Analytics& to) { to.LogEvent(name, params); });
}

}  // namespace sdk
