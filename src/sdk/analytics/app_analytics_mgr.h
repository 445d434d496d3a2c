// Ad-impression revenue: per-impression events, five revenue ladders whose crossings become threshold events,
// and the saved queue that hands each threshold event to every service that must have it, once, as soon as that
// service is ready, across restarts if need be.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/singleton.h"
#include "services/ads.h"

namespace sdk {

enum class PaidAdType { Rewarded = 0, Interstitial = 1, Banner = 2 };

// One threshold event still to be delivered; saved with its fields in this order.
struct PendingRevenueEvent {
  int SchemaVersion = 2;
  int RequiredPlatforms = 0;
  std::string EventName;
  double TotalRevenue = 0;
  bool AppAnalyticsSent = false;
  bool SecondAttributionSent = false;
  bool AppEventsSent = false;
  bool GameStatsSent = false;
};

class AppAnalyticsMgr : public Singleton<AppAnalyticsMgr> {
 public:
  static constexpr const char* TAG = "AppAnalytics";
  static constexpr const char* PLATFORM = "local_mediation";
  static constexpr const char* kPendingKey = "BV_GRT_PENDING_REVENUE_EVENTS";
  static constexpr int PENDING_REVENUE_SCHEMA_VERSION = 2;
  static constexpr int GRT_USER_LIFETIME_MAX_DAYS = 31;
  static constexpr double FILTERED_AD_REVENUE_MIN_VALUE = 0.01;
  // Bits of RequiredPlatforms.
  static constexpr int kAppAnalytics = 1, kSecondAttribution = 2, kAppEvents = 4, kGameStats = 8;

  struct Ladder {
    float Threshold;
    const char* EventName;
    const char* PrefsKey;
    float AccumulatedRevenue = 0;
  };

  static constexpr const char* PURCHASE_ACCUM_KEY = "BV_FB_PURCHASE_ACCUM_REVENUE";
  static constexpr float GLOBAL_PURCHASE_THRESHOLD = 0.01f;

  void Init();
  // `callback` runs once the service's dependency check has ended (at once when it has), with whether the
  // service's dependencies are available.
  static void SubscribeToDependencyCheck(std::function<void(bool available)> callback);
  void CompleteDependencyCheck(bool available);
  // The app-events service's share of an impression: the impression event and the purchase-valued revenue
  // event once the gathered revenue reaches the user's country threshold.
  void OnAppEventsPaidEvent(const std::string& adUnitId, const services::AdInfo& info, PaidAdType type);
  [[nodiscard]] static float GetCountryPurchaseThreshold();
  // The country the ad service placed the user in, once it has started.
  std::string countryCode;
  // The same, none before the ad service has started or when it named none.
  [[nodiscard]] static std::optional<std::string> TryGetCountryCode();
  void OnPaidEvent(const std::string& adUnitId, const services::AdInfo& info, PaidAdType type);
  void EnqueueRevenueEvent(const std::string& eventName, double totalRevenue);
  void FlushPendingRevenueEvents();
  [[nodiscard]] const std::vector<PendingRevenueEvent>& pending() { return Load(); }
  [[nodiscard]] const std::array<Ladder, 5>& ladders() const { return ladders_; }

 private:
  std::vector<PendingRevenueEvent>& Load();
  void Save();
  [[nodiscard]] static int RequiredPlatformsNow();
  void StepLadders(double revenue);

  std::array<Ladder, 5> ladders_{{{0.01f, "Total_Ads_Revenue_001", "AD_REVENUE_001"},
                                  {0.02f, "Total_Ads_Revenue_002", "AD_REVENUE_002"},
                                  {0.03f, "Total_Ads_Revenue_003", "AD_REVENUE_003"},
                                  {0.05f, "Total_Ads_Revenue_005", "AD_REVENUE_005"},
                                  {0.1f, "Total_Ads_Revenue_01", "AD_REVENUE_01"}}};
  std::vector<PendingRevenueEvent> pending_;
  std::optional<bool> dependencyCheckAvailable_;
  std::vector<std::function<void(bool)>> onDependencyCheckCompleted_;
  bool loaded_ = false;
  bool initialized_ = false;
};

}  // namespace sdk
