// Routes the bundle's events to the analytics and attribution services and starts them once the start-up chain
// lets it. Each service gets the events sent before it was ready once it is, in the order they were sent; a
// service that never becomes ready, or is missing, simply gets nothing.
#pragma once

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

  static void Initialize(const SDKBundleSettings& settings, bool startGameStats);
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
  // None clears the property.
  static void SetUserProperty(std::string_view name, const std::optional<std::string>& value);
  static void OnApplicationResume();
  [[nodiscard]] static bool IsGameStatsInitialized();
  [[nodiscard]] static bool IsReady(AnalyticsService service);
  // Sends the event to that service now when it is ready; false when it is not.
  static bool SendNow(AnalyticsService service, std::string_view name, const nlohmann::json& params);
  // The design event name: the event name followed by ":" and each value that is not null.
  [[nodiscard]] static std::string DesignEventName(std::string_view eventName,
                                                   const std::vector<nlohmann::json>& values);
};

}  // namespace sdk
