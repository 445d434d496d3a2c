/*
 * Turns a fetched JSON record into one group name and one parameter set, then answers lookups from
 * them. Initialize reads any saved decision and asks the provider for the record. The answer goes
 * to OnRecord, or straight to SaveAndFinish when a developer forces a group. Each route ends in
 * CompleteInitialization, which sets the build string, reports the exposure and hands control back
 * to the caller. The group, parameters and overrides are kept in members, with copies in the store
 * that carry them to the next run. Draws hash the device id, so outside developer mode the same
 * device and record give the same group.
 */
#include "sdk/ab/ab_manager.h"

#include <md5.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/sdk_bundle.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// DeviceId treats this all-zero id as no id at all. Otherwise every device reporting it would
// share one bucket.
constexpr const char* kNullDeviceId = "00000000-0000-0000-0000-000000000000";
// Used for a group without ab_weight, so groups that all leave it out share the draw equally.
constexpr int kDefaultWeight = 100;
// With 100 buckets, ab_user_ratio reads as a percentage of devices.
constexpr uint32_t kBuckets = 100;

engine::Store& Store() { return engine::Engine::Current().store(); }
void Save() { Store().FlushInBackground(); }

void Info(const std::string& text) { BVLog::Log(ABManager::TAG, text); }
void Warn(const std::string& text) { BVLog::LogW(ABManager::TAG, text); }
void Error(const std::string& text) { BVLog::LogE(ABManager::TAG, text); }

// Reads one version part. Text that is not wholly a number, is empty or overflows counts as 0, so
// "3b" gives 0, not 3.
long VersionPart(std::string_view part) {
  long value = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
  return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part, so the
// result is never empty. On the last part the length passed to substr is huge, and substr cuts it
// to what is left.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// A group's parameters: a missing or null set reads as none.
ABManager::Params ParamsOf(const Json& entry) {
  // None is kept apart from an empty set here because SaveAndFinish writes the two differently, as
  // "null" and "{}".
  if (!entry.contains("params") || entry.at("params").is_null()) return std::nullopt;
  return entry.at("params");
}

// A copy of the default set overlaid with a group's set. An absent set on either side counts as empty.
Json Overlay(const ABManager::Params& defaults, const ABManager::Params& group) {
  Json merged = defaults.value_or(Json::object());
  // The overlay goes one level deep. Defaults {a:1, b:2} with a group's {b:3} give {a:1, b:3},
  // while a nested object under the same name is replaced whole.
  if (group)
    for (const auto& [name, value] : group->items()) merged[name] = value;
  return merged;
}

int WeightOf(const Json& group) {
  const int weight = group.contains("ab_weight") ? group.at("ab_weight").get<int>() : kDefaultWeight;
  return std::max(weight, 0);  // a negative weight would make the walk skip past every group
}

// Finds a member, treating a JSON null like a missing one. The pointer leads into the object
// passed in and lasts no longer than it.
const Json* Member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name) || object.at(name).is_null()) return nullptr;
  return &object.at(name);
}

// Blanks around the text and a leading "+" allowed, as the standard number reading allows them.
template <class Number>
std::optional<Number> ReadNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  // std::from_chars accepts a minus sign but rejects a leading plus, so the plus is dropped first.
  if (text.starts_with('+')) text.remove_prefix(1);
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The reading must use up the whole text, so "12abc" gives none instead of 12. A number out of
  // range gives none too.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

// Only the words true and false count in a text, so " TRUE " is true, but the text "1" gives none
// although the number 1 is true.
std::optional<bool> RemoteBool(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (!value.is_string()) return std::nullopt;
  std::string text = Trim(value.get<std::string>());
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<long long> RemoteInteger(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  // Tested before the signed case because the JSON library counts unsigned numbers as integers
  // too. Read directly as long long, a value above its maximum would come out wrong; here it gives
  // none.
  if (value.is_number_unsigned()) {
    const auto number = value.get<unsigned long long>();
    return std::in_range<long long>(number) ? std::optional<long long>(static_cast<long long>(number)) : std::nullopt;
  }
  if (value.is_number_integer()) return value.get<long long>();
  if (value.is_number_float()) {
    constexpr double kLimit = 9.2e18;  // inside the range of long long
    const double rounded = std::nearbyint(value.get<double>());
    // Converting a double outside the range of long long is undefined behaviour, so such values
    // give none. NaN fails the comparison as well and also ends up as none.
    return std::abs(rounded) < kLimit ? std::optional<long long>(static_cast<long long>(rounded)) : std::nullopt;
  }
  // Texts are not rounded as floating numbers are: the number 3.7 gives 4, the text "3.7" gives
  // none.
  if (value.is_string()) return ReadWholeNumber(value.get<std::string>());
  return std::nullopt;
}

std::optional<long long> ReadWholeNumber(std::string_view text) { return ReadNumber<long long>(text); }

std::optional<double> RemoteNumber(const nlohmann::json& value) {
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return ReadNumber<double>(value.get<std::string>());
  return std::nullopt;
}

// Strings come back without quotes and bools with a capital letter, where dump would write "true".
// Other values, nested ones included, become their JSON text.
std::string RemoteText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  return value.dump();
}

// The callback is stored before anything is fetched, since the provider's answer may lead to
// CompleteInitialization, which takes it from the member. An empty key keeps the current one.
void ABManager::Initialize(std::string configKey, std::function<void(bool)> onComplete) {
  onInitComplete_ = std::move(onComplete);
  if (!configKey.empty()) currentConfigKey_ = std::move(configKey);
  Provider();
  if (SDKBundle::IsEnableDevMode()) {
    LoadTestOverrideParams();
    // A forced group bypasses AllocateGroup entirely, so conditions, user ratio and weights play
    // no part.
    if (auto forced = GetTestOverrideGroupOrNull()) {
      Warn("Test override group " + *forced + " is in force; the regular decision is skipped");
      return FetchConfigForTestOverride(*forced);
    }
  } else {
    testOverrideParams_.reset();
  }
  // Both keys must be present. A group without its parameters, or the reverse, counts as no saved
  // decision.
  const bool hasSaved = Store().HasKey(KEY_AB_GROUP) && Store().HasKey(KEY_AB_PARAMS_JSON);
  const std::string savedGroup = hasSaved ? Store().GetString(KEY_AB_GROUP, "") : "";
  Info(fmt::format("Fetching {} (saved decision: {}, saved group: {})", currentConfigKey_, hasSaved, savedGroup));
  // The saved state is captured by value as it stood before the fetch, so the callback does not
  // depend on locals that are gone by then.
  Provider().FetchConfig(currentConfigKey_, [this, hasSaved, savedGroup](const std::optional<std::string>& text) {
    OnRecord(text, hasSaved, savedGroup);
  });
}

// Creates the default provider on first use, so one set earlier through SetConfigProvider is kept.
IRemoteConfigProvider& ABManager::Provider() {
  if (!provider_) {
    provider_ = std::make_unique<RemoteConfigProvider>(kProviderFetchTimeout);
    Info("Remote config provider created");
  }
  return *provider_;
}

// Takes ownership and drops the former provider. Passing null is allowed: the next call of
// Provider then builds the default one.
void ABManager::SetConfigProvider(std::unique_ptr<IRemoteConfigProvider> provider) {
  provider_ = std::move(provider);
  const IRemoteConfigProvider* set = provider_.get();
  Info("Remote config provider set: " + (set ? BVLog::TypeName(typeid(*set)) : std::string("none")));
}

void ABManager::SetConfigKey(std::string key) {
  if (key.empty()) return;
  currentConfigKey_ = std::move(key);
  Info("Config key set to " + currentConfigKey_);
}

// A missing or unreadable record restores the saved decision if there is one and settles on the
// default group otherwise. A readable record goes through AllocateGroup, and its result replaces
// what was saved.
void ABManager::OnRecord(const std::optional<std::string>& text, bool hasSaved, const std::string& savedGroup) {
  if (!text || text->empty()) {
    if (hasSaved) {
      Info("No record; the saved decision is restored");
      // The restored decision came from the store, so it skips SaveAndFinish and goes directly to
      // completion.
      LoadLocalConfig();
      return CompleteInitialization();
    }
    return FallbackToDefault("获取配置失败");
  }
  Info("Record: " + *text);
  try {
    const Json record = Json::parse(*text);
    // Throwing here leads to the catch below, so a well-formed text of the wrong shape is handled
    // like a broken one.
    if (!record.is_object() || !record.contains("default_config"))
      throw std::invalid_argument("the record has no default_config");
    Decision decision = AllocateGroup(record, savedGroup);
    SaveAndFinish(std::move(decision.group), std::move(decision.params));
  } catch (const std::exception& error) {
    Error(std::string("Unreadable A/B record: ") + error.what());
    if (hasSaved) {
      Info("The saved decision is restored");
      LoadLocalConfig();
      return CompleteInitialization();
    }
    FallbackToDefault("解析失败");
  }
}

// Decides in a fixed order: the condition of the default set, a saved group, the user ratio, then
// the weighted draw. Values of the wrong type in the record throw, and OnRecord catches that.
ABManager::Decision ABManager::AllocateGroup(const Json& record, const std::string& savedGroup) {
  const Json& defaults = record.at("default_config");
  const Params defaultParams = ParamsOf(defaults);
  // This condition gates the whole experiment. A device that fails it gets the default group even
  // if it had a saved one.
  if (!CheckCondition(Member(defaults, "condition"))) return {"default", defaultParams};

  const Json* groups = Member(record, "ab_groups");
  // A saved group is kept without looking at ratio or weights, so changing those does not move
  // devices already placed. A saved "default" is no such placement and goes through the draw again
  // on each run with a record.
  if (!savedGroup.empty() && savedGroup != "default") {
    if (groups && groups->contains(savedGroup) && CheckCondition(Member(groups->at(savedGroup), "condition"))) {
      Info("Saved group " + savedGroup + " stays");
      // The parameters come from the new record, not the store, so changed values reach devices
      // that keep their group.
      return {savedGroup, Overlay(defaultParams, ParamsOf(groups->at(savedGroup)))};
    }
    Info("Saved group " + savedGroup + " is gone or no longer eligible");
    return {"default", defaultParams};
  }
  // A record without a ratio admits nobody.
  const int ratio = defaults.contains("ab_user_ratio") ? defaults.at("ab_user_ratio").get<int>() : 0;
  if (ratio == 0) return {"default", defaultParams};
  uint32_t bucket = 0;
  if (SDKBundle::IsEnableDevMode()) {
    // Developer mode rolls afresh each time, so one device can land in different groups once its
    // saved decision is cleared.
    bucket = static_cast<uint32_t>(engine::Engine::Current().random().Range(0, static_cast<int>(kBuckets)));
    Info(fmt::format("Developer mode: random bucket {}", bucket));
  } else {
    bucket = GetStableBucket(DeviceId(), kBuckets);
  }
  // Buckets run from 0 to 99, so a ratio of 30 admits 0 to 29, and 100 admits every device.
  // Raising the ratio keeps those already admitted.
  if (static_cast<int>(bucket) >= ratio) {
    Info(fmt::format("Bucket {} is outside the ratio {}", bucket, ratio));
    return {"default", defaultParams};
  }
  const Json* chosen = groups ? SelectABGroup(*groups) : nullptr;
  if (!chosen) return {"default", defaultParams};
  // SelectABGroup returns a pointer into this same object, so comparing addresses finds the name
  // of the chosen group.
  for (const auto& [name, group] : groups->items())
    if (&group == chosen) return {name, Overlay(defaultParams, ParamsOf(group))};
  return {"default", defaultParams};
}

// An absent condition, or one that is not an object, lets the device pass. Both version bounds are
// inclusive, and either may be missing.
bool ABManager::CheckCondition(const Json* condition) {
  if (!condition || !condition->is_object()) return true;
  if (const Json* range = Member(*condition, "first_app_version")) {
    const std::string version = EffectiveFirstVersion();
    // An unknown first version does not exclude the device; the bounds are skipped.
    if (!version.empty()) {
      if (const Json* min = Member(*range, "min"); min && CompareVersion(version, min->get<std::string>()) < 0)
        return false;
      if (const Json* max = Member(*range, "max"); max && CompareVersion(version, max->get<std::string>()) > 0)
        return false;
    }
  }
  for (const char* unsupported : {"country", "media_source"})
    if (const Json* list = Member(*condition, unsupported); list && !list->empty())
      Warn(std::string("Condition ") + unsupported + " is not supported and does not restrict");
  return true;
}

// Draws one eligible group by weight. Groups are walked in the order the record lists them, so
// reordering them or changing who is eligible can change the result for a device not yet placed.
const Json* ABManager::SelectABGroup(const Json& groups) {
  std::vector<const Json*> eligible;
  long total = 0;
  for (const auto& [name, group] : groups.items()) {
    if (!CheckCondition(Member(group, "condition"))) continue;
    eligible.push_back(&group);
    total += WeightOf(group);
  }
  // A total of 0 means every eligible group has weight 0. Stopping here also keeps GetStableBucket
  // from dividing by zero.
  if (eligible.empty() || total <= 0) return nullptr;
  long roll = 0;
  if (SDKBundle::IsEnableDevMode()) {
    roll = engine::Engine::Current().random().Range(0, static_cast<int>(total));
    Info(fmt::format("Developer mode: random group roll {}", roll));
  } else {
    // The suffix gives this draw a hash of its own. With the plain id, a ratio of 30 and two
    // groups of weight 50, admitted devices would have rolls 0 to 29 and all fall into the first
    // group.
    roll = GetStableBucket(DeviceId() + "_group", static_cast<uint32_t>(total));
  }
  long sum = 0;
  for (const Json* group : eligible) {
    sum += WeightOf(*group);
    // With weights 100 and 50, rolls 0 to 99 take the first group and 100 to 149 the second. The
    // strict comparison means a group of weight 0 is never picked here.
    if (sum > roll) return group;
  }
  return eligible.front();
}

// In developer mode a stored test version stands in for the real one, so version conditions can be
// tried out.
std::string ABManager::EffectiveFirstVersion() const {
  if (SDKBundle::IsEnableDevMode()) {
    std::string forced = Store().GetString(KEY_TEST_OVERRIDE_FIRST_VERSION, "");
    if (!forced.empty()) return forced;
  }
  return SDKBundle::GetFirstAppVersion();
}

// Compares part by part as numbers, with missing parts as 0: "1.10" is above "1.9", and "1.2"
// equals "1.2.0".
int ABManager::CompareVersion(std::string_view a, std::string_view b) {
  const auto left = SplitDots(a);
  const auto right = SplitDots(b);
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const long x = i < left.size() ? VersionPart(left[i]) : 0;
    const long y = i < right.size() ? VersionPart(right[i]) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Maps a seed to 0 up to count - 1; count must not be 0. Changing the hash, the byte order or the
// seed would move devices to other buckets.
uint32_t ABManager::GetStableBucket(std::string_view seed, uint32_t count) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  // The first four digest bytes are joined lowest first, independent of the processor's byte
  // order. Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513, which is bucket 13 of 100.
  const uint32_t number = static_cast<uint32_t>(digest[0]) | static_cast<uint32_t>(digest[1]) << 8 |
                          static_cast<uint32_t>(digest[2]) << 16 | static_cast<uint32_t>(digest[3]) << 24;
  return number % count;
}

// Prefers the system's id, then a saved custom one, and makes a new one last. The new id is saved
// because a different id on the next run would mean a different bucket.
std::string ABManager::DeviceId() {
  std::string system = engine::Engine::Current().device().identifier;
  if (!system.empty() && system != kNullDeviceId) return system;
  std::string saved = Store().GetString(KEY_CUSTOM_DEVICE_ID, "");
  if (!saved.empty()) {
    Info("Using the saved custom device id");
    return saved;
  }
  auto& random = engine::Engine::Current().random();
  std::string made;
  for (int digit = 0; digit < 32; ++digit) {
    // Dashes before digits 8, 12, 16 and 20 give the usual 8-4-4-4-12 layout.
    if (digit == 8 || digit == 12 || digit == 16 || digit == 20) made += '-';
    made += "0123456789abcdef"[random.Next() % 16];
  }
  Store().SetString(KEY_CUSTOM_DEVICE_ID, made);
  Save();
  Warn("No device id; a custom one was made and saved");
  return made;
}

void ABManager::LoadLocalConfig() {
  currentGroup_ = Store().GetString(KEY_AB_GROUP, "default");
  // Cleared first, so saved text that fails to parse leaves an empty set and not the values from
  // before.
  params_ = Json::object();
  try {
    const Json saved = Json::parse(Store().GetString(KEY_AB_PARAMS_JSON, "{}"));
    // A saved "null", which stands for no parameters, is not an object and so is restored as an
    // empty set.
    if (saved.is_object()) params_ = saved;
  } catch (const std::exception& failed) {
    Warn(std::string("The saved params cannot be read and count as empty: ") + failed.what());
  }
  initialized_ = true;
  Info("Restored group " + currentGroup_);
}

void ABManager::FallbackToDefault(std::string_view reason) {
  Warn(std::string("Falling back to the default group: ") + std::string(reason));
  SaveAndFinish("default", Json::object());
}

// Stores the decision before completing, so the caller's callback already finds the group, the
// parameters and the initialized flag in place.
void ABManager::SaveAndFinish(std::string group, Params params) {
  currentGroup_ = std::move(group);
  params_ = std::move(params);
  Store().SetString(KEY_AB_GROUP, currentGroup_);
  Store().SetString(KEY_AB_PARAMS_JSON, params_ ? params_->dump() : "null");
  Save();
  initialized_ = true;
  Info("Settled group " + currentGroup_);
  CompleteInitialization();
}

// Settles on the forced group whatever the record says; the record only supplies parameters. The
// group is saved like a regular decision, so after the override is cleared a later run treats it
// as the saved group.
void ABManager::FetchConfigForTestOverride(const std::string& group) {
  Provider().FetchConfig(currentConfigKey_, [this, group](std::optional<std::string> text) {
    if (!text || text->empty()) {
      Warn("No record for the forced group; it settles with no parameters");
      return SaveAndFinish(group, Json::object());
    }
    Json params = Json::object();
    try {
      const Json record = Json::parse(*text);
      // Unlike in OnRecord, a record without default_config is accepted here, and the group's own
      // parameters then stand alone.
      const Params defaults = record.contains("default_config") ? ParamsOf(record.at("default_config")) : Params{};
      const Json* groups = Member(record, "ab_groups");
      if (groups && groups->contains(group)) {
        params = Overlay(defaults, ParamsOf(groups->at(group)));
      } else {
        Warn("The record does not list the forced group; only the default parameters apply");
        params = Overlay(defaults, std::nullopt);
      }
    } catch (const std::exception& error) {
      Error(std::string("Unreadable record for the forced group: ") + error.what());
      params = Json::object();
    }
    SaveAndFinish(group, std::move(params));
  });
}

// For version 1.4.0, the default group gives "1.4.0", a group "b" gives "1.4.0b", and a group with
// a dot such as "1.4.1" is taken as the full build string.
std::string ABManager::ResolveGameStatsBuildVersion(std::string_view group, std::string_view version) {
  if (group.empty() || group == "default") return std::string(version);
  if (group.find('.') != std::string_view::npos) return std::string(group);
  return std::string(version).append(group);
}

std::string ABManager::GetResolvedBuildVersion() const {
  std::string build = ResolveGameStatsBuildVersion(currentGroup_, SDKBundle::ApplicationVersion());
  return build.empty() ? SDKBundle::ApplicationVersion() : build;
}

// The common end of the restored, drawn, fallback and forced routes. Exceptions from setting the
// build are logged and do not stop the steps after it.
void ABManager::CompleteInitialization() {
  if (ResolveGameStatsBuildVersion(currentGroup_, SDKBundle::ApplicationVersion()).empty())
    Warn("Empty build string; the application version is used");
  const std::string build = GetResolvedBuildVersion();
  Info("Build " + build + " for group " + currentGroup_);
  try {
    SDKBundle::SetGameStatsBuild(build);
  } catch (const std::exception& error) {
    Error(std::string("Setting the build failed: ") + error.what());
    try {
      SDKBundle::SetGameStatsBuild(SDKBundle::ApplicationVersion());
      Info("Build set to the application version " + SDKBundle::ApplicationVersion());
    } catch (const std::exception& again) {
      Error(std::string("Setting the application version as the build failed: ") + again.what());
    }
  }
  ReportExposure();
  SDKBundle::RemoteConfigUpdated();
  Info("Remote config settled");
  // The member is emptied before the call, so the callback runs once and may itself call
  // Initialize without its new callback being wiped.
  if (auto callback = std::exchange(onInitComplete_, nullptr)) callback(true);
}

// The default group sends no event and clears the property, so a value from an earlier group does
// not linger. Exceptions end here, so a failed report does not keep the callback from running.
void ABManager::ReportExposure() {
  try {
    if (currentGroup_.empty() || currentGroup_ == "default") {
      AnalyticsManager::SetUserProperty("ab_group", std::nullopt);
      Info("Default group: user property ab_group cleared");
      return;
    }
    SDKBundle::TrackAppAnalyticsCustomEvent("ab_exposure", "ab_group", currentGroup_);
    AnalyticsManager::SetUserProperty("ab_group", currentGroup_);
    Info("Exposure reported for " + currentGroup_);
  } catch (const std::exception& error) {
    Error(std::string("Reporting the exposure failed: ") + error.what());
  }
}

// Overrides win over the group's parameters. Their values are texts, which the typed lookups
// convert, so "5" can override a number.
std::optional<nlohmann::json> ABManager::Lookup(const std::string& key) const {
  if (testOverrideParams_) {
    if (auto found = testOverrideParams_->find(key); found != testOverrideParams_->end()) return found->second;
  }
  // Writing out and parsing again turns the ordered JSON type into the plain one that the
  // conversions take.
  if (params_ && params_->contains(key)) return nlohmann::json::parse(params_->at(key).dump());
  return std::nullopt;
}

// Reads what the provider has cached and starts no fetch. An exception from the provider is logged
// and reads as no record.
std::optional<std::string> ABManager::GetRemoteConfigJson(const std::string& key) {
  try {
    return Provider().GetCachedConfig(key);
  } catch (const std::exception& error) {
    Error("GetRemoteConfigJson(" + key + "): " + error.what());
    return std::nullopt;
  }
}

void ABManager::ReportUnreadable(const std::string& key, const char* what) { Error("GetObject(" + key + "): " + what); }

void ABManager::ReportMissingRecord(const std::string& key) { Warn("Remote config " + key + " does not exist"); }

bool ABManager::HasRemoteConfig(const std::string& key) {
  try {
    return Provider().HasCachedConfig(key);
  } catch (const std::exception&) {
    return false;
  }
}

// Clears the store only; the group and parameters in memory stay in use for this run. Keeping the
// custom device id keeps the device's bucket, so the same record leads to the same draw.
void ABManager::ClearLocalData(bool clearDeviceId) {
  Store().DeleteKey(KEY_AB_GROUP);
  Store().DeleteKey(KEY_AB_PARAMS_JSON);
  if (clearDeviceId) Store().DeleteKey(KEY_CUSTOM_DEVICE_ID);
  Info(clearDeviceId ? "Local A/B data cleared, custom device id too"
                     : "Local A/B data cleared, custom device id kept");
  Save();
}

// Overrides from an earlier load are dropped first, so empty or unreadable text leaves none in
// force.
void ABManager::LoadTestOverrideParams() {
  testOverrideParams_.reset();
  const std::string text = Store().GetString(KEY_TEST_OVERRIDE_PARAMS, "");
  if (text.empty()) return;
  try {
    // Each value must be a JSON string. A single number or bool makes the conversion throw, and
    // the whole set is then ignored.
    auto loaded = nlohmann::json::parse(text).get<std::map<std::string, std::string>>();
    if (loaded.empty()) return;
    Warn(fmt::format("{} test parameter overrides in force", loaded.size()));
    testOverrideParams_ = std::move(loaded);
  } catch (const std::exception& error) {
    Error(std::string("Unreadable test parameter overrides: ") + error.what());
  }
}

// Refreshes the parameter overrides without fetching a record or deciding a group.
void ABManager::LoadTestOverridesForLocalMode() {
  if (SDKBundle::IsEnableDevMode()) {
    LoadTestOverrideParams();
  } else {
    testOverrideParams_.reset();
  }
}

void ABManager::SetTestOverrideGroup(const std::string& group) {
  if (group.empty()) return ClearTestOverrideGroup();
  Store().SetString(KEY_TEST_OVERRIDE_GROUP, group);
  Save();
  Warn("Test override group " + group + " takes effect at the next start");
}

void ABManager::ClearTestOverrideGroup() {
  Store().DeleteKey(KEY_TEST_OVERRIDE_GROUP);
  Save();
  Warn("Test override group cleared");
}

// Adds to the stored set and leaves the other keys as they are. If the stored text is unreadable,
// a new set with just this key replaces it.
void ABManager::SetTestOverrideParam(const std::string& key, const std::string& value) {
  if (key.empty()) return;
  std::map<std::string, std::string> overrides;
  try {
    const std::string text = Store().GetString(KEY_TEST_OVERRIDE_PARAMS, "");
    if (!text.empty()) overrides = nlohmann::json::parse(text).get<std::map<std::string, std::string>>();
  } catch (const std::exception& error) {
    Error(std::string("Unreadable test parameter overrides: ") + error.what());
  }
  overrides[key] = value;
  Store().SetString(KEY_TEST_OVERRIDE_PARAMS, nlohmann::json(overrides).dump());
  Save();
  // Lookups see the change at once, whereas a forced group waits for the next Initialize.
  testOverrideParams_ = overrides;
  Warn("Test override " + key + " = " + value);
}

void ABManager::ClearTestOverrideParams() {
  Store().DeleteKey(KEY_TEST_OVERRIDE_PARAMS);
  Save();
  testOverrideParams_.reset();
  Warn("Test parameter overrides cleared");
}

// Affects the version conditions the next time a record is evaluated; a group already settled
// stays for now.
void ABManager::SetTestOverrideFirstVersion(const std::string& version) {
  if (version.empty()) return ClearTestOverrideFirstVersion();
  Store().SetString(KEY_TEST_OVERRIDE_FIRST_VERSION, version);
  Save();
  Warn("Test first version " + version);
}

void ABManager::ClearTestOverrideFirstVersion() {
  Store().DeleteKey(KEY_TEST_OVERRIDE_FIRST_VERSION);
  Save();
  Warn("Test first version cleared");
}

std::optional<std::string> ABManager::GetTestOverrideGroupOrNull() const {
  if (!SDKBundle::IsEnableDevMode()) return std::nullopt;
  std::string group = Store().GetString(KEY_TEST_OVERRIDE_GROUP, "");
  if (group.empty()) return std::nullopt;
  return group;
}

// Lists the current decision beside the stored overrides, which may be newer than those the
// decision was made with.
std::string ABManager::GetDecisionSnapshot() {
  std::string text = "===== AB Decision Snapshot =====\n";
  text += fmt::format("initialized      : {}\n", initialized_ ? "True" : "False");
  text += "currentGroup     : " + currentGroup_ + "\n";
  text += "configKey        : " + currentConfigKey_ + "\n";
  text += "firstAppVersion  : " + EffectiveFirstVersion() + " (real: " + SDKBundle::GetFirstAppVersion() + ")\n";
  text += "buildVersion     : " + SDKBundle::ApplicationVersion() + "\n";
  // DeviceId may make and save an id here if there is none yet. In developer mode the draw uses
  // random numbers, so this bucket does not explain the group.
  text += fmt::format("deviceBucket(100): {}\n", GetStableBucket(DeviceId(), kBuckets));
  const std::string group = Store().GetString(KEY_TEST_OVERRIDE_GROUP, "");
  const std::string overrides = Store().GetString(KEY_TEST_OVERRIDE_PARAMS, "");
  text += "overrideGroup    : " + (group.empty() ? std::string("(none)") : group) + "\n";
  text += "overrideParams   : " + (overrides.empty() ? std::string("(none)") : overrides) + "\n";
  text += "params:\n";
  if (params_)
    for (const auto& [name, value] : params_->items()) text += fmt::format("  {} = {}\n", name, RemoteText(value));
  text += "================================\n";
  return text;
}

}  // namespace sdk
