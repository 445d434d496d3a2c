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

class AnalyticsManager {
 public:
  static void Initialize(const SDKBundleSettings& settings, bool startGameStats);
  static void TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values);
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
};

}  // namespace sdk
