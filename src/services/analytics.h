// One analytics or attribution service: it starts, takes named events with parameters and user properties, and
// is told the build it reports under. Main thread only.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace services {

class Analytics {
 public:
  virtual ~Analytics() = default;
  // `onReady` runs once, later, with whether the service is ready.
  virtual void Start(std::function<void(bool ready)> onReady) = 0;
  virtual void LogEvent(std::string_view name, const nlohmann::json& params) = 0;
  // None clears the property.
  virtual void SetUserProperty(std::string_view name, const std::optional<std::string>& value) = 0;
  virtual void SetBuild(std::string_view build) = 0;
};

}  // namespace services
