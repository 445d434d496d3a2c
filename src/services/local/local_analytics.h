// Analytics, attribution and rating on this computer. Every call an analytics service receives becomes one line
// of the event file: an event under its own name, any other call under the call's name with each of its fields,
// so the file shows what a real service would have been handed. Keys and app ids are noted only as given or not.
// Parameters whose order the service keeps are written as [key, value] pairs. The rating prompt shows a small
// thank-you.
#pragma once

#include <string>

#include "services/analytics.h"
#include "services/local/runtime.h"
#include "services/rating.h"

namespace services::local {

// The calls every analytics service shares, for the service named `service` in the event file.
template <class Interface>
class LocalService : public Interface {
 public:
  LocalService(Runtime& runtime, std::string service) : runtime_(&runtime), service_(std::move(service)) {}

  void Start(std::function<void(bool ready)> onReady) override;
  void LogEvent(std::string_view name, const nlohmann::json& params) override { Note(name, params); }
  void SetUserProperty(std::string_view name, const std::optional<std::string>& value) override;
  void SetBuild(std::string_view build) override { Note("set_build", {{"build", build}}); }

 protected:
  void Note(std::string_view name, const nlohmann::json& params) { runtime_->events->Append(service_, name, params); }
  [[nodiscard]] bool Failing() const { return runtime_->config.analytics.failing.contains(service_); }

  Runtime* runtime_;
  std::string service_;
};

using LocalAnalytics = LocalService<Analytics>;

// Hands out the messaging token "local-messaging-token-1"; each renewal hands the received-handler the next one.
class LocalAppAnalytics final : public LocalService<AppAnalytics> {
 public:
  explicit LocalAppAnalytics(Runtime& runtime) : LocalService(runtime, "app_analytics") {}

  void GetMessagingToken(std::function<void(std::optional<std::string> token)> onToken) override;
  void SetMessagingTokenReceived(std::function<void(const std::string& token)> onReceived) override;
  // As the service does now and then: a new token, handed to whoever listens.
  void RenewMessagingToken();

 private:
  [[nodiscard]] std::string Token() const { return "local-messaging-token-" + std::to_string(tokenNumber_); }

  std::function<void(const std::string&)> onTokenReceived_;
  int tokenNumber_ = 1;
};

// Initialised after the analytics start delay, unless listed as failing; purchases are written as "purchase".
class LocalAppEvents final : public AppEvents {
 public:
  explicit LocalAppEvents(Runtime& runtime) : runtime_(&runtime) {}

  [[nodiscard]] bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHideGame) override;
  void SetAutoLogAppEventsEnabled(bool enabled) override;
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const nlohmann::json& params) override;
  void LogPurchase(float amount, std::string_view currency, const nlohmann::json& params) override;
  // As the service does around its own screens: covers the game, then gives it back.
  void HideGame(bool gameShown) const;

 private:
  void Note(std::string_view name, const nlohmann::json& params) { runtime_->events->Append(kService, name, params); }
  static constexpr const char* kService = "app_events";

  Runtime* runtime_;
  std::function<void(bool)> onHideGame_;
  bool initialized_ = false;
};

class LocalFirstAttribution final : public LocalService<FirstAttribution> {
 public:
  explicit LocalFirstAttribution(Runtime& runtime) : LocalService(runtime, "first_attribution") {}

  void SetGlobalProperty(std::string_view key, std::string_view value, bool overrideEarlier) override;
  void Configure(std::string_view apiKey, std::string_view apiSecret, std::string_view appEventsAppId) override;
  void ReportAdRevenue(const AdRevenue& revenue) override;
};

class LocalSecondAttribution final : public LocalService<SecondAttribution> {
 public:
  explicit LocalSecondAttribution(Runtime& runtime) : LocalService(runtime, "second_attribution") {}

  void SetDebug(bool debug) override { Note("set_debug", {{"debug", debug}}); }
  void Configure(std::string_view devKey) override;
  void SetDeepLinkTimeout(int milliseconds) override {
    Note("set_deep_link_timeout", {{"milliseconds", milliseconds}});
  }
  void LogAdRevenue(const AdRevenue& revenue, const OrderedParams& additional) override;
  void UpdateServerUninstallToken(std::string_view token) override;
};

class LocalBusinessEvents final : public LocalService<BusinessEvents> {
 public:
  explicit LocalBusinessEvents(Runtime& runtime) : LocalService(runtime, "business_events") {}

  void Configure(std::string_view appSecret, std::string_view appId, std::string_view platformAppId,
                 bool debug) override;
  void TrackAdRevenue(const nlohmann::ordered_json& fields) override;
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
