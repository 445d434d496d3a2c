#include "sdk/analytics/analytics_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "sdk/ab/ab_manager.h"
#include "sdk/analytics/app_analytics_mgr.h"
#include "sdk/analytics/attribution.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"
#include "services/outside.h"

namespace sdk {
namespace {

constexpr const char* kStartTag = "VIZUROdovov";

// One service's readiness and what waits for it.
struct Channel {
  services::Analytics* service = nullptr;
  std::string name;
  std::function<void()> onReady;
  std::function<void()> onFailed;  // once, when the first start fails
  bool started = false;
  bool starting = false;
  bool ready = false;
  std::vector<std::function<void(services::Analytics&)>> waiting;

  void Send(std::function<void(services::Analytics&)> call) {
    if (ready) return call(*service);
    waiting.push_back(std::move(call));
  }
  void LogEvent(std::string name, nlohmann::json params = nlohmann::json::object()) {
    Send([name = std::move(name), params = std::move(params)](services::Analytics& to) { to.LogEvent(name, params); });
  }
  void BecomeReady() {
    ready = true;
    auto replay = std::move(waiting);
    waiting.clear();
    for (auto& call : replay) call(*service);
  }
};

struct AnalyticsState {
  Channel appAnalytics, appEvents, gameAnalytics, firstAttribution, secondAttribution;
  bool initialized = false;
};

AnalyticsState& State() { return engine::Engine::Current().services().Get<AnalyticsState>(); }

Channel& ChannelOf(AnalyticsService service) {
  AnalyticsState& state = State();
  switch (service) {
    case AnalyticsService::AppAnalytics:
      return state.appAnalytics;
    case AnalyticsService::AppEvents:
      return state.appEvents;
    case AnalyticsService::GameAnalytics:
      return state.gameAnalytics;
    case AnalyticsService::FirstAttribution:
      return state.firstAttribution;
    case AnalyticsService::SecondAttribution:
      return state.secondAttribution;
  }
  return state.appAnalytics;
}

// A service that becomes ready receives what waited for it: threshold, lifetime-value and milestone events.
std::function<void()> Backlog(std::optional<BVMilestoneTracker::ChannelId> milestones) {
  return [milestones] {
    AppAnalyticsMgr::Instance().FlushPendingRevenueEvents();
    BVLtvTracker::Instance().FlushPending();
    if (milestones) BVMilestoneTracker::Instance().FlushChannel(*milestones);
  };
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

void Start(Channel& channel, services::Analytics* service, std::string_view name, std::function<void()> then = {},
           std::function<void()> orElse = {}) {
  channel.service = service;
  if (!service) {
    if (orElse && !std::exchange(channel.started, true)) orElse();
    return;
  }
  if (channel.started) return;
  channel.started = true;
  channel.name = name;
  channel.onReady = std::move(then);
  channel.onFailed = std::move(orElse);
  Attempt(channel);
}

nlohmann::json Attributes(const std::optional<std::map<std::string, std::string>>& attributes) {
  return attributes ? nlohmann::json(*attributes) : nlohmann::json::object();
}

}  // namespace

void AnalyticsManager::Initialize(const SDKBundleSettings& /*settings*/, bool startGameStats) {
  AnalyticsState& state = State();
  if (state.initialized) return;
  state.initialized = true;
  services::Outside& outside = services::Outside::Current();
  auto startGame = [&state, &outside, startGameStats] {
    if (!startGameStats) return;
    SDKBundle::BeforeGameStatsInitialize();
    Start(state.gameAnalytics, outside.gameAnalytics.get(), "game analytics",
          Backlog(BVMilestoneTracker::ChannelId::GA));
  };
  AppAnalyticsMgr::Instance().Init();
  // Game analytics starts whatever becomes of app analytics; without it no A/B group can be decided, so it starts on
  // the application's own version.
  auto withoutAppAnalytics = [startGame] {
    if (!SDKBundle::IsRemoteBuildConfigEnabled()) return;  // started below already
    try {
      SDKBundle::SetGameStatsBuild(SDKBundle::ApplicationVersion());
    } catch (const std::exception& error) {
      BVLog::LogE(kStartTag, std::string("默认版本号设置失败: ") + error.what());
    }
    startGame();
  };
  Start(
      state.appAnalytics, outside.appAnalytics.get(), "app analytics",
      [startGame] {
        Backlog(BVMilestoneTracker::ChannelId::AppAnalytics)();
        if (!SDKBundle::IsRemoteBuildConfigEnabled()) return;
        ABManager::Instance().Initialize([startGame](bool) { startGame(); });
      },
      withoutAppAnalytics);
  if (!SDKBundle::IsRemoteBuildConfigEnabled()) startGame();
  Start(state.appEvents, outside.appEvents.get(), "app events", Backlog(BVMilestoneTracker::ChannelId::FB));
  Start(state.firstAttribution, outside.firstAttribution.get(), "first attribution");
  if (SecondAttributionMgr::IsConfigured()) {
    Start(state.secondAttribution, outside.secondAttribution.get(), "second attribution",
          Backlog(BVMilestoneTracker::ChannelId::AF));
  } else {
    BVLog::LogW(kStartTag, "Second attribution has no developer key; it stays off");
  }
}

std::string AnalyticsManager::DesignEventName(std::string_view eventName, const std::vector<nlohmann::json>& values) {
  std::string name(eventName);
  for (const auto& value : values)
    if (!value.is_null()) name += ":" + (value.is_string() ? value.get<std::string>() : value.dump());
  return name;
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values) {
  State().gameAnalytics.LogEvent(DesignEventName(eventName, values));
}

void AnalyticsManager::TrackCustomEvent(std::string_view eventName, const std::optional<EventProperties>& values) {
  if (!values) return TrackCustomEvent(eventName, std::vector<nlohmann::json>{});
  for (const auto& [key, value] : *values) {
    const std::string text = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
    State().gameAnalytics.LogEvent(fmt::format("{}:{}:{}", eventName, key, text));
  }
}

void AnalyticsManager::SetGameStatsBuildNumber(std::string_view build) {
  BVLog::Log(kStartTag, "Game analytics build number: " + std::string(build));
  SDKBundle::SetGameStatsBuild(build);
}

namespace {

constexpr const char* kAppEventsTag = "AppEvents";

// A value handed over without a parameter name to carry it: logged, and the event is not sent.
bool MissesItsParameterName(std::string_view tag, std::string_view call, std::string_view eventName,
                            std::string_view param, const nlohmann::json& value) {
  if (value.is_null() || !param.empty()) return false;
  BVLog::LogE(tag, fmt::format("{} 调用参数不完整：eventName={} 传了 obj 但 param 为空，事件未上传", call, eventName));
  return true;
}

// {param: value}, or no parameter when either is missing.
nlohmann::json OneParameter(std::string_view param, const nlohmann::json& value) {
  nlohmann::json params = nlohmann::json::object();
  if (!param.empty() && !value.is_null()) params[std::string(param)] = value;
  return params;
}

}  // namespace

void AnalyticsManager::TrackAppEventsCustomEvent(std::string_view eventName,
                                                 const std::optional<EventProperties>& properties) {
  if (eventName.empty()) return;
  nlohmann::json params = nlohmann::json::object();
  if (properties)
    for (const auto& [key, value] : *properties) params[key] = value;
  State().appEvents.LogEvent(std::string(eventName), std::move(params));
}

void AnalyticsManager::TrackAppEventsCustomEvent(std::string_view eventName, std::string_view param,
                                                 const nlohmann::json& value) {
  if (MissesItsParameterName(kAppEventsTag, "LogEvent", eventName, param, value) || eventName.empty()) return;
  State().appEvents.LogEvent(std::string(eventName), OneParameter(param, value));
}

void AnalyticsManager::TrackAppEventsPurchaseEvent(float amount, std::string_view currency,
                                                   const std::optional<EventProperties>& eventParam) {
  if (currency.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    BVLog::LogE(kAppEventsTag, "LogPurchase failed: currency is empty");
    return;
  }
  nlohmann::json params = {{"amount", amount}, {"currency", currency}};
  if (eventParam)
    for (const auto& [key, value] : *eventParam) params[key] = value;
  State().appEvents.LogEvent("purchase", std::move(params));
}

namespace {

// "Start:12:p2:p3": the status, the level and the two further progression texts when given. The custom fields
// travel as parameters, with the service's merge switch beside them.
void TrackProgression(std::string_view status, int level, std::string_view progression02,
                      std::string_view progression03, const AnalyticsManager::Fields& customFields, bool mergeFields) {
  std::string name = fmt::format("{}:{}", status, level);
  for (std::string_view part : {progression02, progression03})
    if (!part.empty()) name += ":" + std::string(part);
  nlohmann::json params = nlohmann::json::object();
  if (customFields) params["fields"] = *customFields;
  params["merge"] = mergeFields;
  const bool ready = State().gameAnalytics.ready;
  BVLog::Log("PublisherAnalytics", ready ? fmt::format("Progression {} event: {}", status, level)
                                         : fmt::format("GA未初始化，缓存 {} 事件: {}", status, level));
  State().gameAnalytics.LogEvent(std::move(name), std::move(params));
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
  if (eventName.empty() || MissesItsParameterName(AppAnalyticsMgr::TAG, "Log_Event", eventName, param, value)) return;
  State().appAnalytics.LogEvent(std::string(eventName), OneParameter(param, value));
}

void AnalyticsManager::SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
  State().appAnalytics.Send(
      [name = std::string(name), value](services::Analytics& service) { service.SetUserProperty(name, value); });
}

void AnalyticsManager::OnApplicationResume() {
  BVLog::Log(kStartTag, "Analytics resume");
  // A start of the app-events service that failed is tried again at every return to the game.
  if (State().appEvents.started) Attempt(State().appEvents);
}

bool AnalyticsManager::IsGameStatsInitialized() { return State().gameAnalytics.ready; }

bool AnalyticsManager::IsReady(AnalyticsService service) { return ChannelOf(service).ready; }

bool AnalyticsManager::SendNow(AnalyticsService service, std::string_view name, const nlohmann::json& params) {
  Channel& channel = ChannelOf(service);
  if (!channel.ready) return false;
  channel.service->LogEvent(name, params);
  return true;
}

}  // namespace sdk
