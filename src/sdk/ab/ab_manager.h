// Puts this installation in an A/B group described by a remote record, keeps the decision in the store so that a
// run without the service keeps its group, reports the exposure, and answers parameter lookups. The decision
// settles once a run; the callback of Initialize is always called, once, with true.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/ab/remote_config_provider.h"
#include "sdk/core/singleton.h"

namespace sdk {

class ABManager : public Singleton<ABManager> {
 public:
  static constexpr const char* TAG = "[BVAB]";
  static constexpr const char* KEY_AB_GROUP = "AB_GROUP";
  static constexpr const char* KEY_AB_PARAMS_JSON = "AB_PARAMS_JSON";
  static constexpr const char* KEY_CUSTOM_DEVICE_ID = "AB_CUSTOM_DEVICE_ID";
  static constexpr const char* KEY_TEST_OVERRIDE_GROUP = "AB_TEST_OVERRIDE_GROUP";
  static constexpr const char* KEY_TEST_OVERRIDE_PARAMS = "AB_TEST_OVERRIDE_PARAMS";
  static constexpr const char* KEY_TEST_OVERRIDE_FIRST_VERSION = "AB_TEST_OVERRIDE_FIRST_VERSION";
  static constexpr const char* DEFAULT_ANDROID_REMOTE_CONFIG_KEY = "ab_config_android_v2";
  static constexpr float kProviderFetchTimeout = 40;

  using Params = std::optional<nlohmann::ordered_json>;  // none differs from an empty set in the store

  void Initialize(std::string configKey, std::function<void(bool)> onComplete);
  void Initialize(std::function<void(bool)> onComplete) { Initialize(currentConfigKey_, std::move(onComplete)); }

  [[nodiscard]] std::string GetCurrentGroup() const { return currentGroup_; }
  [[nodiscard]] bool IsInitialized() const { return initialized_; }
  [[nodiscard]] std::string GetCurrentConfigKey() const { return currentConfigKey_; }
  [[nodiscard]] std::string GetResolvedBuildVersion() const;
  [[nodiscard]] std::string DeviceId();
  [[nodiscard]] const Params& params() const { return params_; }

  void SetConfigProvider(std::unique_ptr<IRemoteConfigProvider> provider);
  void SetConfigKey(std::string key);

  // Typed lookups: a developer override, else the group's parameter, else the default.
  template <class T>
  [[nodiscard]] T Get(const std::string& key, T defaultValue);
  // A structured value: one already of that shape, or JSON text read as it; an unreadable one gives the default.
  template <class T>
  [[nodiscard]] T GetObject(const std::string& key, T defaultValue);
  [[nodiscard]] std::optional<std::string> GetRemoteConfigJson(const std::string& key);
  // The record of `key` read as a T; none when the service has no such record or it does not read.
  template <class T>
  [[nodiscard]] std::optional<T> GetRemoteConfigJson(const std::string& key);
  [[nodiscard]] bool HasRemoteConfig(const std::string& key);

  void ClearLocalData(bool clearDeviceId);

  // Developer overrides; read only in developer mode.
  void SetTestOverrideGroup(const std::string& group);
  void ClearTestOverrideGroup();
  void SetTestOverrideParam(const std::string& key, const std::string& value);
  void ClearTestOverrideParams();
  void SetTestOverrideFirstVersion(const std::string& version);
  void ClearTestOverrideFirstVersion();
  [[nodiscard]] std::optional<std::string> GetTestOverrideGroupOrNull() const;
  void LoadTestOverridesForLocalMode();
  [[nodiscard]] std::string GetDecisionSnapshot();

  // The decision's pieces, open for their own tests.
  [[nodiscard]] static int CompareVersion(std::string_view a, std::string_view b);
  [[nodiscard]] static uint32_t GetStableBucket(std::string_view seed, uint32_t count);
  [[nodiscard]] static std::string ResolveGameStatsBuildVersion(std::string_view group, std::string_view version);

 private:
  struct Decision {
    std::string group;
    Params params;
  };
  IRemoteConfigProvider& Provider();
  void OnRecord(const std::optional<std::string>& text, bool hasSaved, const std::string& savedGroup);
  [[nodiscard]] Decision AllocateGroup(const nlohmann::ordered_json& record, const std::string& savedGroup);
  [[nodiscard]] bool CheckCondition(const nlohmann::ordered_json* condition);
  [[nodiscard]] const nlohmann::ordered_json* SelectABGroup(const nlohmann::ordered_json& groups);
  [[nodiscard]] std::string EffectiveFirstVersion() const;
  void LoadLocalConfig();
  void FallbackToDefault(std::string_view reason);
  void SaveAndFinish(std::string group, Params params);
  void FetchConfigForTestOverride(const std::string& group);
  void CompleteInitialization();
  void ReportExposure();
  void LoadTestOverrideParams();
  [[nodiscard]] std::optional<nlohmann::json> Lookup(const std::string& key) const;
  static void ReportUnreadable(const std::string& key, const char* what);
  static void ReportMissingRecord(const std::string& key);

  bool initialized_ = false;
  std::string currentGroup_ = "default";
  Params params_ = nlohmann::ordered_json::object();
  std::function<void(bool)> onInitComplete_;
  std::optional<std::map<std::string, std::string>> testOverrideParams_;
  std::string currentConfigKey_ = DEFAULT_ANDROID_REMOTE_CONFIG_KEY;
  std::unique_ptr<IRemoteConfigProvider> provider_;
};

// The culture-neutral conversions of a remote value (a number, text, bool or nested value); none when it does not
// convert. Numbers turn into whole numbers to the nearest, halves to even; any number but 0 is true; texts are
// read with blanks around them allowed, "true" and "false" in any case.
[[nodiscard]] std::optional<bool> RemoteBool(const nlohmann::json& value);
[[nodiscard]] std::optional<long long> RemoteInteger(const nlohmann::json& value);
[[nodiscard]] std::optional<double> RemoteNumber(const nlohmann::json& value);
[[nodiscard]] std::string RemoteText(const nlohmann::json& value);
// A whole number as the standard reading takes it: blanks around it and a sign allowed, nothing else.
[[nodiscard]] std::optional<long long> ReadWholeNumber(std::string_view text);

template <class T>
T ABManager::Get(const std::string& key, T defaultValue) {
  const std::optional<nlohmann::json> value = Lookup(key);
  if (!value || value->is_null()) return defaultValue;
  if constexpr (std::is_same_v<T, std::string>) {
    return RemoteText(*value);
  } else if constexpr (std::is_same_v<T, bool>) {
    return RemoteBool(*value).value_or(defaultValue);
  } else if constexpr (std::is_integral_v<T>) {
    const std::optional<long long> number = RemoteInteger(*value);
    return number && std::in_range<T>(*number) ? static_cast<T>(*number) : defaultValue;
  } else if constexpr (std::is_floating_point_v<T>) {
    const std::optional<double> number = RemoteNumber(*value);
    return number ? static_cast<T>(*number) : defaultValue;
  } else {
    try {
      return value->get<T>();
    } catch (const std::exception&) {
      return defaultValue;
    }
  }
}

template <class T>
T ABManager::GetObject(const std::string& key, T defaultValue) {
  const std::optional<nlohmann::json> value = Lookup(key);
  if (!value || value->is_null()) return defaultValue;
  try {
    const nlohmann::json read = value->is_string() ? nlohmann::json::parse(value->get<std::string>()) : *value;
    return read.is_null() ? defaultValue : read.get<T>();
  } catch (const std::exception& error) {
    ReportUnreadable(key, error.what());
    return defaultValue;
  }
}

template <class T>
std::optional<T> ABManager::GetRemoteConfigJson(const std::string& key) {
  const std::optional<std::string> text = GetRemoteConfigJson(key);
  if (!text || text->empty()) {
    ReportMissingRecord(key);
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(*text).get<T>();
  } catch (const std::exception& error) {
    ReportUnreadable(key, error.what());
    return std::nullopt;
  }
}

}  // namespace sdk
