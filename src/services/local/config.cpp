#include "services/local/config.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/log.h"

namespace services::local {
namespace {

using nlohmann::json;

template <class T>
void Read(const json& section, const char* name, T& into) {
  if (section.contains(name) && !section.at(name).is_null()) into = section.at(name).get<T>();
}

template <class T>
void Read(const json& section, const char* name, std::optional<T>& into) {
  if (!section.contains(name)) return;
  if (section.at(name).is_null()) {
    into.reset();
  } else {
    into = section.at(name).get<T>();
  }
}

ConsentStatus StatusNamed(const std::string& name) {
  static constexpr std::pair<const char*, ConsentStatus> kNames[] = {{"unknown", ConsentStatus::Unknown},
                                                                     {"not_required", ConsentStatus::NotRequired},
                                                                     {"required", ConsentStatus::Required},
                                                                     {"obtained", ConsentStatus::Obtained}};
  for (const auto& [text, status] : kNames)
    if (name == text) return status;
  throw std::invalid_argument("consent.status: unknown value \"" + name + "\"");
}

const json& Section(const json& root, const char* name) {
  static const json kEmpty = json::object();
  if (!root.contains(name)) return kEmpty;
  const json& section = root.at(name);
  if (!section.is_object()) throw std::invalid_argument(std::string(name) + ": not an object");
  return section;
}

void ReadConsent(const json& section, ConsentConfig& consent) {
  if (section.contains("status")) consent.status = StatusNamed(section.at("status").get<std::string>());
  Read(section, "update_delay", consent.updateDelay);
  Read(section, "update_error", consent.updateError);
  Read(section, "form_error", consent.formError);
}

void ReadAgeSignals(const json& section, AgeSignalsConfig& age) {
  Read(section, "available", age.available);
  Read(section, "delay", age.delay);
  Read(section, "never_answer", age.neverAnswer);
  Read(section, "status", age.answer.userStatus);
  Read(section, "age_lower", age.answer.ageLower);
  Read(section, "age_upper", age.answer.ageUpper);
  Read(section, "install_id", age.answer.installId);
  Read(section, "approval_ms", age.answer.mostRecentApprovalMs);
  if (section.contains("failure") && !section.at("failure").is_null()) {
    const json& failure = section.at("failure");
    AgeSignalsFailure made{.className = "LocalAgeSignalsException", .message = "Local failure"};
    Read(failure, "class", made.className);
    Read(failure, "message", made.message);
    Read(failure, "code", made.errorCode);
    age.failure = made;
  }
}

void ReadRemote(const json& section, RemoteConfigConfig& remote) {
  Read(section, "fetch_delay", remote.fetchDelay);
  Read(section, "never_complete", remote.neverComplete);
  Read(section, "fetch_error", remote.fetchError);
  if (!section.contains("values")) return;
  for (const auto& [key, value] : section.at("values").items())
    remote.values[key] = value.is_string() ? value.get<std::string>() : value.dump();
}

void ReadAds(const json& section, AdsConfig& ads) {
  Read(section, "start_delay", ads.startDelay);
  Read(section, "load_delay", ads.loadDelay);
  Read(section, "fill", ads.fill);
  Read(section, "fail_show", ads.failShow);
  Read(section, "revenue", ads.revenue);
  Read(section, "network", ads.network);
  Read(section, "country", ads.country);
  Read(section, "rewarded_seconds", ads.rewardedSeconds);
  Read(section, "interstitial_seconds", ads.interstitialSeconds);
}

void ReadAnalytics(const json& section, AnalyticsConfig& analytics) {
  Read(section, "start_delay", analytics.startDelay);
  Read(section, "failing", analytics.failing);
}

}  // namespace

Config Config::Parse(const std::string& text) {
  const json root = json::parse(text);
  if (!root.is_object()) throw std::invalid_argument("not a JSON object");
  Config config;
  ReadConsent(Section(root, "consent"), config.consent);
  ReadAgeSignals(Section(root, "age_signals"), config.ageSignals);
  ReadRemote(Section(root, "remote_config"), config.remoteConfig);
  ReadAds(Section(root, "ads"), config.ads);
  ReadAnalytics(Section(root, "analytics"), config.analytics);
  return config;
}

Config Config::Load(const std::filesystem::path& dataDir, engine::Log& log) {
  const auto path = dataDir / kFileName;
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return {};
  if (!std::filesystem::is_regular_file(path, missing)) {  // a pipe would hold the start until someone wrote to it
    log.Error("{} is no plain file; the local services use their defaults", path.string());
    return {};
  }
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  try {
    if (!file) throw std::invalid_argument("cannot be read");
    return Parse(text.str());
  } catch (const std::exception& error) {
    log.Error("{} is unreadable ({}); the local services use their defaults", path.string(), error.what());
    return {};
  }
}

}  // namespace services::local
