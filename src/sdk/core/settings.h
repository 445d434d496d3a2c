// The bundle's settings record, a resource at "SDKBundle/Settings". Defaults are those of a new record; the
// shipped record (Shipped) differs only in its keys and ids, which hold harmless local values so that every local
// service starts. Keys are configuration: they are never shown, logged or written to an event.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace sdk {

enum class BuildNumberConfigSource { Local = 0, Remote = 1 };

// One stage of a scoring tier: its multiplier holds while fewer interstitials than the threshold were shown in
// this run (a negative threshold: always).
struct AdBehaviorCdStageConfig {
  int triggerThreshold = -1;
  float cdMultiplier = 1;
};

// One row of the ad-behaviour scoring tiers; a negative maxScore has no upper bound.
struct AdBehaviorScoreTierConfig {
  std::string tierName;
  int minScore = 0;
  int maxScore = -1;
  float cdMultiplier = 1;
  std::vector<AdBehaviorCdStageConfig> stagedMultipliers;
};

struct SDKBundleSettings {
  static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";

  bool enableFPS = false;
  std::string gameStatsAndroidGameKey, gameStatsAndroidSecretKey, gameStatsIosGameKey, gameStatsIosSecretKey;
  bool enableAutoBuildNumber = true;
  BuildNumberConfigSource buildNumberConfigSource = BuildNumberConfigSource::Local;
  std::vector<std::string> manualBuilds;
  std::string appEventsAppId, clientToken;
  bool enableOpenIntervalTime = true;
  float firstOpenInterstitialIntervalTime = 60, OpenInterstitialIntervalTime = 60, interstitialIntervalTime = 60;
  std::string adSdkKey;
  bool enableAdSdkAdReview = false, enableDevMode = false, enableBanner = false, enableIOSBanner = false,
       enableIOSUmpAttConsentGate = false;
  std::string androidAdNetworkAppID, androidRewardAdUnitID, androidInterstitialAdUnitID, androidBannerAdUnitID,
      iOSAdNetworkAppID, iOSRewardAdUnitID, iOSInterstitialAdUnitID, iOSBannerAdUnitID;
  std::array<float, 4> bannerBGColor{1, 1, 1, 1};
  float canvasDesignWidth = 750, canvasDesignHeight = 1334, canvasMatchWidthOrHeight = 0;
  bool enableAndroidInterstitialAsReward = true, enableIOSInterstitialAsReward = true;
  std::string firstAttributionApiKey, firstAttributionSecretKey;
  bool enableSecondAttributionDevKeyOverride = false;
  std::string secondAttributionDevKey, secondAttributionIosAppId;
  // Used unless the override above is on; a setting rather than a constant so no key is built in.
  std::string defaultSecondAttributionDevKey;
  bool enableSecondAttributionDebug = false, enableAndroidBusinessEventsSdk = false;
  std::string androidBusinessEventsAppSecret, androidBusinessEventsAppId, androidBusinessEventsServiceAppId;
  bool enableAndroidBusinessEventsDebugMode = false;
  bool enableAdSdkEventTracking = true;
  bool enableAdQualitySdk = false;
  std::string adQualitySdkKey;
  bool enableIOSAdBehaviorScoreTiering = false, enableAndroidAdBehaviorScoreTiering = false;
  int livingDaysAdScoreCalculateDays = 10, livingDaysAdActionRecordMaxCount = 20, livingDaysAdActionRecordMinCount = 6,
      adCompletedRecordCount = 20;
  float highToleranceAdCompletedRate = 1.0f, lowToleranceCdMultiplier = 1.2f, adBehaviorMaxCdMultiplier = 3.0f,
        adBehaviorFinalMaxCdMultiplier = 3.6f;
  std::vector<AdBehaviorScoreTierConfig> iosAdBehaviorScoreTierConfigs, androidAdBehaviorScoreTierConfigs;

  // Puts the scoring defaults where a table is empty or a limit is not positive.
  void FillScoringDefaults();
  // The record the game ships with.
  static SDKBundleSettings Shipped();
  // The record at SETTING_RESOURCES_PATH of the current engine, or none.
  static std::shared_ptr<SDKBundleSettings> Load();
  static void Register(engine::Resources& resources, SDKBundleSettings settings = Shipped());
};

}  // namespace sdk
