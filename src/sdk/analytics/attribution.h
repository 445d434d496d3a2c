// The attribution side of the bundle and its one-off event trackers:
// - FirstAttributionMgr: custom events and ad revenue, with the app version as a global property;
// - SecondAttributionMgr: custom events with text attributes (two of them sent at most 50 times an install) and
//   ad revenue;
// - BusinessEventsMgr: the ad-revenue tracker, one event an impression;
// - BVLtvTracker: lifetime ad revenue whose early crossings of fixed tiers become one-off events, queued in the
//   store until every service that must have them has them;
// - BVMilestoneTracker: one-off played-minute events within windows of the first days, with saved sent and
//   pending marks per channel.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/singleton.h"
#include "services/ads.h"

namespace sdk {

class FirstAttributionMgr : public Singleton<FirstAttributionMgr> {
 public:
  static constexpr const char* TAG = "FirstAttribution";

  // Configures the service from the settings and starts it.
  void Init();
  // Reported at once, whether or not the service has answered its start.
  static void OnPaidEvent(const std::string& adUnitId, const services::AdInfo& info);
};

class SecondAttributionMgr : public Singleton<SecondAttributionMgr> {
 public:
  static constexpr const char* TAG = "SecondAttribution";
  static constexpr const char* RevenueCurrency = "USD";
  static constexpr int kDeepLinkTimeoutMs = 60000;
  // The service's number for the ad mediation service the bundle uses.
  static constexpr int kMediationNetwork = 3;
  static constexpr int LimitedAdShowEventMaxCount = 50;
  static constexpr const char* LimitedEventCountKeyPrefix = "BV_AF_EVENT_COUNT_";

  // Starts the service once, with its developer key; without one it stays off for the run.
  void Init();
  [[nodiscard]] static bool IsConfigured();
  [[nodiscard]] static bool IsInitialized();
  // False when it was not sent: no name, the service not started, or a limited event over its count.
  static bool LogEvent(std::string_view eventName, const std::optional<std::map<std::string, std::string>>& properties);
  static bool CanSendLimitedEvent(std::string_view eventName);
  static void OnPaidEvent(const std::string& adUnitId, const services::AdInfo& info);
  // The messaging token lets the service notice an uninstall: the current one, and each renewal, once app
  // analytics has checked its dependencies.
  void RegisterUninstallTokenAfterAnalyticsReady();
  static void UpdateUninstallToken(const std::string& token);

 private:
  static void LogAdRevenue(const std::string& adUnitId, const services::AdInfo& info);
  void RegisterUninstallTokenCallbacks();
  static void RefreshCurrentUninstallToken();

  bool startRequested_ = false;
  bool isRegisteredForUninstallToken_ = false;
};

// Where the bundle's second-attribution calls enter.
struct AttributionDispatcher {
  static void Init() { SecondAttributionMgr::Instance().Init(); }
};

class BusinessEventsMgr : public Singleton<BusinessEventsMgr> {
 public:
  static constexpr const char* TAG = "[BusinessEvents]";

  void Init();
  void TrackAdRevenue(const std::string& adUnitId, const services::AdInfo& info);
  [[nodiscard]] bool isInitialized() const { return initialized_; }

 private:
  bool initialized_ = false;
  bool initRequested_ = false;
};

struct PendingLtvEvent {
  int SchemaVersion = 1;
  int RequiredPlatforms = 0;
  std::string EventName;
  double TotalLtv = 0;
  bool AppEventsSent = false;
  bool SecondAttributionSent = false;
  bool GameStatsSent = false;
};

class BVLtvTracker : public Singleton<BVLtvTracker> {
 public:
  static constexpr const char* TAG = "[BVLtv]";
  static constexpr const char* LTV_TOTAL_KEY = "BV_LTV_TOTAL_AD_REVENUE";
  static constexpr const char* PENDING_KEY = "BV_LTV_PENDING_EVENTS";
  static constexpr const char* DONE_KEY_PREFIX = "BV_LTV_DONE_";
  static constexpr int kAppEvents = 1, kSecondAttribution = 2, kGameStats = 4;

  struct Tier {
    const char* EventName;
    float Threshold;
    int MaxLivingDays;
  };
  static constexpr Tier TIERS[] = {{"bv_ltv_1d_5", 0.05f, 1},  {"bv_ltv_1d_10", 0.10f, 1}, {"bv_ltv_1d_15", 0.15f, 1},
                                   {"bv_ltv_1d_20", 0.20f, 1}, {"bv_ltv_1d_30", 0.30f, 1}, {"bv_ltv_1d_40", 0.40f, 1},
                                   {"bv_ltv_1d_50", 0.50f, 1}, {"bv_ltv_1d_60", 0.60f, 1}, {"bv_ltv_2d_15", 0.15f, 2}};

  void OnPaidEvent(const std::string& adUnitId, const services::AdInfo& info);
  void FlushPending();
  [[nodiscard]] const std::vector<PendingLtvEvent>& pending() { return Load(); }

 private:
  std::vector<PendingLtvEvent>& Load();
  void Save();
  void CheckTiers(double total);

  std::vector<PendingLtvEvent> pending_;
  bool loaded_ = false;
};

class BVMilestoneTracker : public Singleton<BVMilestoneTracker> {
 public:
  static constexpr const char* TAG = "[BVMilestone]";

  struct WindowConfig {
    const char* Suffix;
    int MaxLivingDays;
    std::array<int, 4> LevelThresholds;
    std::array<int, 4> TimeThresholdMinutes;
  };
  static constexpr WindowConfig WINDOWS[] = {{"d0", 0, {6, 7, 9, 12}, {5, 7, 10, 16}},
                                             {"d2", 1, {7, 9, 11, 14}, {5, 10, 15, 22}},
                                             {"d3", 2, {7, 9, 12, 15}, {6, 10, 16, 25}},
                                             {"d7", 6, {8, 10, 14, 19}, {6, 12, 20, 32}}};
  // Levels that count over the first ninety days, whatever the window.
  static constexpr std::array D90_LEVELS{2, 6, 10, 15, 20, 25, 30, 50, 80, 120, 200, 300, 500, 600, 700, 800};
  static constexpr int D90_MAX_LIVING_DAYS = 89;

  // Channel keys, in delivery order.
  enum class ChannelId { AF, FB, AppAnalytics, GA };

  void OnActiveMinutes(int totalActiveMinutes);
  // A level passed: every level milestone up to it that the player's age still allows.
  void OnLevelPass(int level);
  // Sends what waits for the channel whose service just became ready.
  void FlushChannel(ChannelId channel);

 private:
  void TrySend(const std::string& name);
  bool TrySendChannel(ChannelId channel, const std::string& name);
  bool Dispatch(ChannelId channel, const std::string& name);
  [[nodiscard]] bool IsSent(const std::string& name, ChannelId channel) const;
  void MarkSent(const std::string& name, ChannelId channel);
  void QueuePending(ChannelId channel, const std::string& name);
  void RemovePending(ChannelId channel, const std::string& name);
  [[nodiscard]] static std::vector<std::string> AllEventNames();

  std::set<std::string> fullySent_;
  std::map<ChannelId, std::set<std::string>> pending_;
};

}  // namespace sdk
