// The wrapper of the app-events service. It starts the service when asked and again at every return to the game
// until the start succeeds, and keeps what is logged before then: at most 200 events of each kind and 200
// purchases, replayed once the service is ready, purchases first and oldest first.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/singleton.h"

namespace services {
class AppEvents;
}

namespace sdk {

class AppEventsMgr : public Singleton<AppEventsMgr> {
 public:
  static constexpr const char* TAG = "AppEvents";
  static constexpr size_t MAX_STORED_EVENT_COUNT = 200;
  // A parameter map; none sends the bare event.
  using Params = std::optional<nlohmann::json>;

  struct StoredPurchaseEvent {
    float Amount = 0;
    std::string Currency;
    Params Parameters;
  };

  // Asks for the start and makes the first attempt.
  void Init();
  // Another attempt, when the start was asked for: the service may have failed or not answered yet.
  void OnApplicationResume();
  // The service reports that it has started.
  [[nodiscard]] bool IsReady() const;
  // The settings name the app the service reports for.
  [[nodiscard]] static bool IsConfigured();
  [[nodiscard]] bool IsInit() const { return isInit_; }

  // False when nothing went out or was kept.
  bool LogEvent(std::string_view eventName, std::string_view param, const nlohmann::json& value);
  bool LogEvent(std::string_view eventName, const Params& params);
  bool TrackEvent(std::string_view eventName, const Params& params);
  bool LogPurchase(float amount, std::string_view currency, const Params& params);

  [[nodiscard]] const std::vector<StoredPurchaseEvent>& storedPurchases() const { return storedPurchases_; }

 private:
  void TryInitialize();
  void InitCallback();
  void CompleteInitialization();
  static void OnHideGame(bool gameShown);
  void ReplayStoredEvents();
  bool StoreEvent(std::string_view eventName, const Params& params);
  bool TrackPurchase(float amount, std::string_view currency, const Params& params);
  [[nodiscard]] static services::AppEvents* Service();

  std::vector<std::string> storedEvents_;
  std::vector<std::pair<std::string, nlohmann::json>> storedComplexEvents_;
  std::vector<StoredPurchaseEvent> storedPurchases_;
  bool isInit_ = false;
  bool initializationRequested_ = false;
  bool isInitializing_ = false;
};

}  // namespace sdk
