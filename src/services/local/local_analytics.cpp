#include "services/local/local_analytics.h"

namespace services::local {

void LocalAnalytics::Start(std::function<void(bool ready)> onReady) {
  const bool ready = !runtime_->config.analytics.failing.contains(service_);
  runtime_->After(runtime_->config.analytics.startDelay, [ready, onReady = std::move(onReady)] { onReady(ready); });
}

void LocalAnalytics::LogEvent(std::string_view name, const nlohmann::json& params) {
  runtime_->events->Append(service_, name, params);
}

void LocalAnalytics::SetUserProperty(std::string_view name, const std::optional<std::string>& value) {
  nlohmann::json params;
  params["property"] = name;
  params["value"] = value ? nlohmann::json(*value) : nlohmann::json();
  runtime_->events->Append(service_, "set_user_property", params);
}

void LocalAnalytics::SetBuild(std::string_view build) {
  runtime_->events->Append(service_, "set_build", {{"build", build}});
}

void LocalRating::ShowRate() {
  runtime_->events->Append("rating", "show_rate", nlohmann::json::object());
  runtime_->dialogs->ShowThanks();
}

void LocalRating::ShowJumpRate() {
  runtime_->events->Append("rating", "show_jump_rate", nlohmann::json::object());
  runtime_->dialogs->ShowThanks();
}

}  // namespace services::local
