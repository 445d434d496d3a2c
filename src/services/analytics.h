// The analytics and attribution services. Each starts, takes named events with parameters and is told the build
// it reports under; each kind adds the calls only it has. Every call may throw, and callers guard each one. Main
// thread only, except where a callback says otherwise.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

// Text parameters whose order the service keeps.
using OrderedParams = std::vector<std::pair<std::string, std::string>>;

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

// The app-analytics service; its start is the dependency check. It also carries the push messaging whose token
// the second attribution service uses to notice an uninstall.
class AppAnalytics : public Analytics {
 public:
  // `onToken` runs once, later, with the current token, or none when the request failed or was cancelled.
  virtual void GetMessagingToken(std::function<void(std::optional<std::string> token)> onToken) = 0;
  // `onReceived` runs with each token the service hands out from now on, a renewed one included; an empty
  // function detaches it.
  virtual void SetMessagingTokenReceived(std::function<void(const std::string& token)> onReceived) = 0;
};

// The app-events service of a social network: app events with a parameter map, purchases, activation and an
// advertiser-tracking switch. It starts on its own terms, so it does not share the others' start.
class AppEvents {
 public:
  virtual ~AppEvents() = default;
  [[nodiscard]] virtual bool IsInitialized() const = 0;
  // `onInitialized` runs once the start has ended, ready or not (ask IsInitialized). `onHideGame` runs with false
  // when the service covers the game and with true when it gives it back.
  virtual void Initialize(std::function<void()> onInitialized, std::function<void(bool gameShown)> onHideGame) = 0;
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, std::optional<double> valueToSum, const nlohmann::json& params) = 0;
  virtual void LogPurchase(float amount, std::string_view currency, const nlohmann::json& params) = 0;
};

// The first attribution service: configured with its keys before its explicit start.
class FirstAttribution : public Analytics {
 public:
  struct AdRevenue {
    std::string platform;
    std::string currency;
    double revenue = 0;
    std::string adUnitId, networkName, placement;
  };
  virtual void SetGlobalProperty(std::string_view key, std::string_view value, bool overrideEarlier) = 0;
  virtual void Configure(std::string_view apiKey, std::string_view apiSecret, std::string_view appEventsAppId) = 0;
  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
};

// The second attribution service: initialised with its developer key (and no app id) before its start.
class SecondAttribution : public Analytics {
 public:
  struct AdRevenue {
    std::string monetizationNetwork;
    int mediationNetwork = 0;  // the service's number for the ad mediation service in use
    std::string currency;
    double revenue = 0;
  };
  virtual void SetDebug(bool debug) = 0;
  virtual void Configure(std::string_view devKey) = 0;
  virtual void SetDeepLinkTimeout(int milliseconds) = 0;
  virtual void LogAdRevenue(const AdRevenue& revenue, const OrderedParams& additional) = 0;
  virtual void UpdateServerUninstallToken(std::string_view token) = 0;
};

// The business-events service, which takes one ad-revenue event an impression. Its start may answer on a thread
// of its own.
class BusinessEvents : public Analytics {
 public:
  virtual void Configure(std::string_view appSecret, std::string_view appId, std::string_view platformAppId,
                         bool debug) = 0;
  // The event's fields in the order given.
  virtual void TrackAdRevenue(const nlohmann::ordered_json& fields) = 0;
};

}  // namespace services
