// The outside services the publisher's bundle speaks to, one interface each. The application installs an
// implementation of each before the bundle starts (the local ones in services/local ship); a service left empty
// reads as missing, and its callers carry on without it.
#pragma once

#include <memory>

#include "engine/core/engine.h"
#include "services/activity_lifecycle.h"
#include "services/ads.h"
#include "services/age_signals.h"
#include "services/analytics.h"
#include "services/consent.h"
#include "services/rating.h"
#include "services/remote_config.h"

namespace services {

struct Outside {
  std::unique_ptr<Consent> consent;
  std::unique_ptr<AgeSignals> ageSignals;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<Ads> ads;
  std::unique_ptr<Rating> rating;
  std::unique_ptr<ActivityLifecycle> activityLifecycle;  // none on the desktop
  std::unique_ptr<AppAnalytics> appAnalytics;
  std::unique_ptr<AppEvents> appEvents;
  std::unique_ptr<Analytics> gameAnalytics;
  std::unique_ptr<FirstAttribution> firstAttribution;
  std::unique_ptr<SecondAttribution> secondAttribution;
  std::unique_ptr<BusinessEvents> businessEvents;

  // The set of the current engine; torn down with it.
  static Outside& Of(engine::Engine& engine) { return engine.services().Get<Outside>(); }
  static Outside& Current() { return Of(engine::Engine::Current()); }
};

}  // namespace services
