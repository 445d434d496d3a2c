#include "services/local/install.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "services/local/local_ads.h"
#include "services/local/local_age_signals.h"
#include "services/local/local_analytics.h"
#include "services/local/local_consent.h"
#include "services/local/local_remote_config.h"
#include "services/outside.h"

namespace services::local {

Runtime& Install(engine::Engine& engine, DialogHost& dialogs, InstallOptions options) {
  // The runtime is made first, so it is torn down after the services that use it.
  Runtime& runtime = engine.services().Get<Runtime>();
  runtime.engine = &engine;
  runtime.config = Config::Load(engine.host().DataDir(), engine.log());
  runtime.events = std::make_unique<EventLog>(engine.host().DataDir(), EventLog::kMaxBytes, &engine.log());
  runtime.dialogs = &dialogs;
  runtime.deterministic = options.deterministic;

  Outside& outside = Outside::Of(engine);
  outside.consent = std::make_unique<LocalConsent>(runtime);
  outside.ageSignals = std::make_unique<LocalAgeSignals>(runtime);
  outside.remoteConfig = std::make_unique<LocalRemoteConfig>(runtime);
  outside.ads = std::make_unique<LocalAds>(runtime);
  outside.rating = std::make_unique<LocalRating>(runtime);
  outside.appAnalytics = std::make_unique<LocalAppAnalytics>(runtime);
  outside.appEvents = std::make_unique<LocalAppEvents>(runtime);
  outside.gameAnalytics = std::make_unique<LocalAnalytics>(runtime, "game_analytics");
  outside.firstAttribution = std::make_unique<LocalFirstAttribution>(runtime);
  outside.secondAttribution = std::make_unique<LocalSecondAttribution>(runtime);
  outside.businessEvents = std::make_unique<LocalBusinessEvents>(runtime);

  engine::Object& pump = engine.scene().Create("LocalServices");
  engine.scene().KeepOnClear(pump);
  pump.Add<ServicePump>();
  return runtime;
}

}  // namespace services::local
