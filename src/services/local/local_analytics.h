// Analytics, attribution and rating on this computer. Analytics services write their events to the event file;
// the rating prompt shows a small thank-you.
#pragma once

#include <string>

#include "services/analytics.h"
#include "services/local/runtime.h"
#include "services/rating.h"

namespace services::local {

class LocalAnalytics final : public Analytics {
 public:
  LocalAnalytics(Runtime& runtime, std::string service) : runtime_(&runtime), service_(std::move(service)) {}

  void Start(std::function<void(bool ready)> onReady) override;
  void LogEvent(std::string_view name, const nlohmann::json& params) override;
  void SetUserProperty(std::string_view name, const std::optional<std::string>& value) override;
  void SetBuild(std::string_view build) override;

 private:
  Runtime* runtime_;
  std::string service_;
};

class LocalRating final : public Rating {
 public:
  explicit LocalRating(Runtime& runtime) : runtime_(&runtime) {}
  void ShowRate() override;
  void ShowJumpRate() override;

 private:
  Runtime* runtime_;
};

}  // namespace services::local
