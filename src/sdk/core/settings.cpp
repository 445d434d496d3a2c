/*
 * Builds, completes and publishes the bundle's settings record. Shipped makes the record with its
 * keys and ids, Register stores it among the engine's resources, and Load fetches it back under
 * the same path from the current engine. FillScoringDefaults works on a record in place and keeps
 * usable values that are already there.
 */
#include "sdk/core/settings.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"

namespace sdk {

SDKBundleSettings SDKBundleSettings::Shipped() {
  SDKBundleSettings settings;
  settings.gameStatsAndroidGameKey = "local-game-stats-game-key";
  settings.gameStatsAndroidSecretKey = "local-game-stats-secret-key";
  settings.appEventsAppId = "local-app-events-app";
  settings.clientToken = "local-app-events-client-token";
  settings.adSdkKey = "local-ad-sdk-key";
  settings.androidAdNetworkAppID = "local-ad-network-app";
  settings.androidRewardAdUnitID = "local-rewarded-unit";
  settings.androidInterstitialAdUnitID = "local-interstitial-unit";
  settings.androidBannerAdUnitID = "local-banner-unit";
  settings.firstAttributionApiKey = "local_first_attribution_key";
  settings.firstAttributionSecretKey = "local-first-attribution-secret";
  settings.defaultSecondAttributionDevKey = "local-second-attribution-key";
  settings.androidBusinessEventsAppSecret = "local-business-events-secret";
  settings.androidBusinessEventsAppId = "local-business-events-app";
  settings.androidBusinessEventsServiceAppId = "local-business-events-service-app";
  return settings;
}

// A table is replaced only when it has no rows at all; one with a single row is kept as it is,
// without merging in the missing tiers.
void SDKBundleSettings::FillScoringDefaults() {
  using Tiers = std::vector<AdBehaviorScoreTierConfig>;
  if (iosAdBehaviorScoreTierConfigs.empty())
    iosAdBehaviorScoreTierConfigs = Tiers{{"VeryLow", 0, 2, 3.0f, {}},
                                          {"Low", 3, 7, 2.33f, {}},
                                          {"Middle", 8, 15, 1.67f, {}},
                                          {"High", 16, -1, 1.0f, {}}};
  // Score 9 falls in Middle (8 to 15) and gives 2.33; from 16 up the High row applies. Its stages
  // go by interstitials shown in this run: 4 gives 2.0, 7 gives 1.5, and the last row, with its
  // negative threshold, covers the rest.
  if (androidAdBehaviorScoreTierConfigs.empty())
    androidAdBehaviorScoreTierConfigs = Tiers{{"VeryLow", 0, 2, 3.0f, {}},
                                              {"Low", 3, 7, 2.67f, {}},
                                              {"Middle", 8, 15, 2.33f, {}},
                                              {"High", 16, -1, 1.0f, {{5, 2.0f}, {10, 1.5f}, {15, 1.0f}, {-1, 1.0f}}}};
  // Zero and negative counts both mean unset: an adCompletedRecordCount of 0 becomes 20, while 1
  // is kept.
  const auto atLeastOne = [](int& value, int fallback) {
    if (value < 1) value = fallback;
  };
  const auto positive = [](float& value, float fallback) {
    if (value <= 0) value = fallback;
  };
  atLeastOne(livingDaysAdScoreCalculateDays, 10);
  atLeastOne(livingDaysAdActionRecordMaxCount, 20);
  atLeastOne(livingDaysAdActionRecordMinCount, 6);
  atLeastOne(adCompletedRecordCount, 20);
  positive(lowToleranceCdMultiplier, 1.2f);
  positive(adBehaviorMaxCdMultiplier, 3.0f);
  positive(adBehaviorFinalMaxCdMultiplier, 3.6f);
}

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load() {
  return engine::Engine::Current().resources().Get<SDKBundleSettings>(SETTING_RESOURCES_PATH);
}

// The record is taken by value and moved into a new shared object, so later changes to the
// caller's own copy don't reach the registered one.
void SDKBundleSettings::Register(engine::Resources& resources, SDKBundleSettings settings) {
  resources.Add(SETTING_RESOURCES_PATH, std::make_shared<SDKBundleSettings>(std::move(settings)));
}

}  // namespace sdk
