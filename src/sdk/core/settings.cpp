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

std::shared_ptr<SDKBundleSettings> SDKBundleSettings::Load() {
  return engine::Engine::Current().resources().Get<SDKBundleSettings>(SETTING_RESOURCES_PATH);
}

void SDKBundleSettings::Register(engine::Resources& resources, SDKBundleSettings settings) {
  resources.Add(SETTING_RESOURCES_PATH, std::make_shared<SDKBundleSettings>(std::move(settings)));
}

}  // namespace sdk
