// Routes the bundle's events to the analytics and attribution services and starts them once the start-up chain
// lets it. Each service gets the events sent before it was ready once it is, in the order they were sent; a
// service that never becomes ready, or is missing, simply gets nothing.
#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/settings.h"

namespace sdk {

// The services events are routed to.
enum class AnalyticsService { AppAnalytics, AppEvents, GameAnalytics, FirstAttribution, SecondAttribution };

class AnalyticsManager {
 public:
  // Named values of one event, in name order.
  using EventProperties = std::map<std::string, nlohmann::json>;

  // Starts the services in their order: app analytics (game analytics follows it, whatever its outcome), app
  // events, then both attribution services.
  static void Initialize(const SDKBundleSettings& settings, bool startGameStats);
  // Starts one service that shares the common start; `onReady` runs once it is, `onFailed` when its first start
  // fails or it is missing. A second call does nothing.
  static void Start(AnalyticsService service, std::function<void()> onReady = {}, std::function<void()> onFailed = {});
  // Switches advertiser tracking on once the app-events service is ready; asked for earlier (true), the request
  // waits for its start.
  static void InitAppEventsAdvertiserTracking(bool isATTCallback);
  static void TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values);
  // One design event per entry, "name:key:value"; none gives the bare name, an empty map nothing.
  static void TrackCustomEvent(std::string_view eventName, const std::optional<EventProperties>& values);
  static void SetGameStatsBuildNumber(std::string_view build);
  // Events of the app-events service; no properties send the bare event.
  static void TrackAppEventsCustomEvent(std::string_view eventName, const std::optional<EventProperties>& properties);
  static void TrackAppEventsCustomEvent(std::string_view eventName, std::string_view param,
                                        const nlohmann::json& value);
  static void TrackAppEventsPurchaseEvent(float amount, std::string_view currency,
                                          const std::optional<EventProperties>& eventParam);
  // Progression events of the game-analytics service: a level started, completed or failed.
  using Fields = std::optional<std::map<std::string, std::string>>;
  static void TrackGameStarted(int level, std::string_view progression02, std::string_view progression03,
                               const Fields& customFields, bool mergeFields);
  static void TrackGameFinished(bool levelComplete, int level, std::string_view progression02,
                                std::string_view progression03, const Fields& customFields, bool mergeFields);
  static void TrackFirstAttributionCustomEvent(std::string_view eventName,
                                               const std::optional<std::map<std::string, std::string>>& attributes);
  static void TrackSecondAttributionCustomEvent(std::string_view eventName,
                                                const std::optional<std::map<std::string, std::string>>& attributes);
  static void TrackAppAnalyticsCustomEvent(std::string_view eventName, std::string_view param,
                                           const nlohmann::json& value);
  // None clears the property. Dropped while app analytics is not ready.
  static void SetUserProperty(std::string_view name, const std::optional<std::string>& value);
  static void OnApplicationResume();
  [[nodiscard]] static bool IsGameStatsInitialized();
  [[nodiscard]] static bool IsReady(AnalyticsService service);
  // Sends the event to that service now when it is ready; false when it is not.
  static bool SendNow(AnalyticsService service, std::string_view name, const nlohmann::json& params);
  // A value handed over without a parameter name to carry it: logged as `call` under `tag`; the event is dropped.
  [[nodiscard]] static bool MissesItsParameterName(std::string_view tag, std::string_view call,
                                                   std::string_view eventName, std::string_view param,
                                                   const nlohmann::json& value);
  // The design event name: the event name followed by ":" and each value that is not null.
  [[nodiscard]] static std::string DesignEventName(std::string_view eventName,
                                                   const std::vector<nlohmann::json>& values);
};

}  // namespace sdk
