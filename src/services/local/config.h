// What the local services answer, read from the optional `services.json` in the data folder (docs/services.md).
// Every field has a default that makes ordinary play go smoothly; a file that cannot be read is reported by name
// and the defaults apply.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "services/age_signals.h"
#include "services/consent.h"

namespace engine {
class Log;
}

namespace services::local {

struct ConsentConfig {
  ConsentStatus status = ConsentStatus::NotRequired;
  double updateDelay = 0.3;
  std::optional<std::string> updateError;
  std::optional<std::string> formError;
};

struct AgeSignalsConfig {
  bool available = true;
  double delay = 0.5;
  bool neverAnswer = false;
  AgeSignalsAnswer answer{.userStatus = 0};
  std::optional<AgeSignalsFailure> failure;
};

struct RemoteConfigConfig {
  double fetchDelay = 0.5;
  bool neverComplete = false;
  std::optional<std::string> fetchError;
  std::map<std::string, std::string> values;  // JSON values are kept as their text
};

struct AdsConfig {
  double startDelay = 0.3;
  double loadDelay = 1.0;
  bool fill = true;
  bool failShow = false;
  double revenue = 0.01;
  std::string network = "LocalNetwork";
  std::string country = "US";
  double rewardedSeconds = 5;
  double interstitialSeconds = 2;
};

struct AnalyticsConfig {
  double startDelay = 0.2;
  std::set<std::string> failing;  // services whose start reports not ready
};

struct Config {
  static constexpr const char* kFileName = "services.json";

  ConsentConfig consent;
  AgeSignalsConfig ageSignals;
  RemoteConfigConfig remoteConfig;
  AdsConfig ads;
  AnalyticsConfig analytics;

  // The defaults overlaid with `dataDir/services.json` when there is one.
  static Config Load(const std::filesystem::path& dataDir, engine::Log& log);
  // The same from a text; throws nlohmann::json::exception or std::invalid_argument on a bad one.
  static Config Parse(const std::string& text);
};

}  // namespace services::local
