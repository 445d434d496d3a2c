// The bundle's front: how the game and the bundle's own parts reach its settings, its saved build versions, the
// A/B group and the event channels. Caches live with the engine, so a restarted game reads afresh. The bundle's
// parts save what they keep through the store's writer thread (`FlushInBackground`), so no save holds up a frame.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/ab/ab_manager.h"
#include "sdk/core/event.h"
#include "sdk/core/settings.h"

namespace sdk {

class SDKBundle {
 public:
  static constexpr int maxEventCount = 4;
  static constexpr const char* kBuildSuffixKey = "VIZUROdovov_BuildSuffix";
  static constexpr const char* kAppVersionKey = "VIZUROdovov_AppVersion";
  static constexpr const char* kLocalABLastVersionKey = "VIZUROdovov_LocalABLastVersion";

  // The running game's version; tests set another through SetApplicationVersion.
  [[nodiscard]] static std::string ApplicationVersion();
  static void SetApplicationVersion(std::string version);

  // The record; loaded on first use. Callers assume it exists (the bundle does not start without it).
  [[nodiscard]] static const SDKBundleSettings& SDKSettings();
  [[nodiscard]] static bool HasSettings();

  // Events.
  static void LevelTotalEvent();
  static void TrackCustomEvent(std::string_view eventName, const std::vector<nlohmann::json>& values);
  static void TrackFirstAttributionCustomEvent(std::string_view eventName,
                                               const std::optional<std::map<std::string, std::string>>& attributes);
  static void TrackSecondAttributionCustomEvent(std::string_view eventName,
                                                const std::optional<std::map<std::string, std::string>>& attributes);
  static void TrackAppAnalyticsCustomEvent(std::string_view eventName, std::string_view param,
                                           const nlohmann::json& value);
  using EventProperties = std::map<std::string, nlohmann::json>;
  static void TrackCustomEvent(std::string_view eventName, const std::optional<EventProperties>& eventProperties);
  static void TrackAppEventsCustomEvent(std::string_view eventName,
                                        const std::optional<EventProperties>& eventProperties);
  static void TrackAppEventsCustomEvent(std::string_view eventName, std::string_view param,
                                        const nlohmann::json& value);
  static void TrackAppEventsFakePurchaseEvent(float amount, std::string_view currency,
                                              const std::optional<EventProperties>& eventParam);

  // A/B group and build versions.
  [[nodiscard]] static std::string GetCurrentABGroup();
  [[nodiscard]] static std::string GetEffectiveBuildSuffix();
  [[nodiscard]] static std::string GetFullBuildVersion();
  [[nodiscard]] static int GetCurrentABGroupIndex(int defaultValue);
  static bool TryParseABGroupIndex(std::string_view group, int& index);
  [[nodiscard]] static std::string GetBuildSuffix();
  static void SetBuildSuffix(std::string_view suffix);
  [[nodiscard]] static std::string GetFirstAppVersion();
  static void SetFirstAppVersion(std::string_view version);
  [[nodiscard]] static std::string GetLocalABLastVersion();
  static void SetLocalABLastVersion(std::string_view version);
  [[nodiscard]] static bool IsRemoteBuildConfigEnabled();
  [[nodiscard]] static bool IsLocalBuildConfigEnabled();
  static void LoadLocalTestOverrides();
  [[nodiscard]] static std::optional<std::string> GetTestForcedGroupOrNull();
  static void RemoteConfigUpdated();
  [[nodiscard]] static Event<>& OnRemoteConfigUpdated();
  // Raised just before the game-analytics service starts, while the build is set by hand.
  static void BeforeGameStatsInitialize();
  [[nodiscard]] static Event<>& OnBeforeGameStatsInitialize();
  // Hands the game-analytics service the build it reports under.
  static void SetGameStatsBuild(std::string_view build);
  // The same, only while the build is set by hand; with automatic numbering the service keeps its own.
  static void SetGameStatsBuildNumber(std::string_view build);

  [[nodiscard]] static bool IsIOSUmpATTConsentGateEnabled() { return false; }
  [[nodiscard]] static bool IsEnableAdReview() { return false; }
  [[nodiscard]] static bool IsEnableDevMode() { return SDKSettings().enableDevMode; }
  [[nodiscard]] static bool IsEnableAdBehaviorScoreTiering() {
    return SDKSettings().enableAndroidAdBehaviorScoreTiering;
  }
  [[nodiscard]] static std::string GetSecondAttributionDevKey();
  // Without blanks and without a leading "id".
  [[nodiscard]] static std::string GetSecondAttributionIosAppId();
  // The business-events ids without surrounding blanks.
  [[nodiscard]] static std::string GetAndroidBusinessEventsAppSecret();
  [[nodiscard]] static std::string GetAndroidBusinessEventsAppId();
  [[nodiscard]] static std::string GetAndroidBusinessEventsServiceAppId();
  // The A/B group's remote values, as the A/B system reads them.
  template <class T>
  [[nodiscard]] static T GetRemoteValue(const std::string& key, T defaultValue) {
    return ABManager::Instance().Get<T>(key, std::move(defaultValue));
  }
  template <class T>
  [[nodiscard]] static T GetRemoteObject(const std::string& key, T defaultValue) {
    return ABManager::Instance().GetObject<T>(key, std::move(defaultValue));
  }
  [[nodiscard]] static std::optional<std::string> GetRemoteConfigJson(const std::string& key) {
    return ABManager::Instance().GetRemoteConfigJson(key);
  }
  template <class T>
  [[nodiscard]] static std::optional<T> GetRemoteConfigJson(const std::string& key) {
    return ABManager::Instance().GetRemoteConfigJson<T>(key);
  }
  [[nodiscard]] static bool IsABInitialized();
  static void GameLevelEvent(int worldID, int level);
  static void GameProductionEvent(int worldID, int index);
  // The game's progress, for the analytics and the ad service; levels past the limits are not reported.
  using Fields = std::optional<std::map<std::string, std::string>>;
  static void OnGameStarted(int level, std::string_view progression02 = {}, std::string_view progression03 = {},
                            const Fields& customFields = std::nullopt, bool mergeFields = false);
  static void GameSuccess(int level, std::string_view progression02 = {}, std::string_view progression03 = {},
                          const Fields& customFields = std::nullopt, bool mergeFields = false);
  static void GameFailed(int level, std::string_view progression02 = {}, std::string_view progression03 = {},
                         const Fields& customFields = std::nullopt, bool mergeFields = false);
  static void TutorialComplete();
  static void EnergyDepleted();
  static void UseProp();

  // Developer operations: each does nothing outside developer mode, with a warning naming it.
  static bool EnsureTestAllowed(std::string_view api);
  static void TestForceABGroup(const std::string& group);
  static void TestClearForceABGroup();
  static void TestOverrideRemoteParam(const std::string& key, const std::string& value);
  static void TestClearOverrideParams();
  static void TestSetFirstAppVersion(const std::string& version);
  static void TestResetAB();
  [[nodiscard]] static std::string TestGetABSnapshot();
};

// Surrounding blanks removed.
[[nodiscard]] std::string Trim(std::string_view text);

}  // namespace sdk
