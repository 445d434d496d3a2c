// The A/B system's view of the remote-configuration service: one time-limited fetch a run, through routines on
// the bundle's runner, after which values are answered at once. Every caller is called back exactly once, with
// the value or with none, whatever the service does.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "services/remote_config.h"

namespace sdk {

enum class GlobalFetchState { NotFetched = 0, Fetching = 1, Fetched = 2, Failed = 3 };

class IRemoteConfigProvider {
 public:
  using ValueCallback = std::function<void(std::optional<std::string>)>;
  virtual ~IRemoteConfigProvider() = default;
  [[nodiscard]] virtual bool IsInitialized() const = 0;
  virtual void FetchConfig(const std::string& key, ValueCallback onComplete) = 0;
  [[nodiscard]] virtual std::optional<std::string> GetCachedConfig(const std::string& key) = 0;
  [[nodiscard]] virtual bool HasCachedConfig(const std::string& key) = 0;
  virtual void ClearAllCache() = 0;
};

class RemoteConfigProvider final : public IRemoteConfigProvider {
 public:
  static constexpr const char* TAG = "[BVRC]";
  static constexpr float DEFAULT_FETCH_TIMEOUT = 40;
  static constexpr float SETTINGS_DEFAULTS_WAIT_TIME = 10;
  static constexpr float TIMEOUT_BUFFER = 5;
  static constexpr float POLL_INTERVAL = 0.1f;
  static constexpr long kMinimumFetchIntervalMs = 43'200'000;  // 12 hours

  explicit RemoteConfigProvider(float fetchTimeout = DEFAULT_FETCH_TIMEOUT);
  ~RemoteConfigProvider() override;
  RemoteConfigProvider(const RemoteConfigProvider&) = delete;

  [[nodiscard]] bool IsInitialized() const override { return true; }
  void FetchAllConfigs(std::function<void(bool)> onComplete);
  void FetchConfig(const std::string& key, ValueCallback onComplete) override;
  [[nodiscard]] std::optional<std::string> GetConfig(const std::string& key);
  [[nodiscard]] bool HasConfig(const std::string& key);
  [[nodiscard]] std::optional<std::string> GetCachedConfig(const std::string& key) override { return GetConfig(key); }
  [[nodiscard]] bool HasCachedConfig(const std::string& key) override { return HasConfig(key); }
  void ClearAllCache() override;
  // Where the value of `key` comes from, as the service names it: "NotFetched" before the fetch has ended.
  [[nodiscard]] std::string GetConfigSource(const std::string& key);
  // Every key of `keys` that has a value, with it.
  [[nodiscard]] std::map<std::string, std::string> GetConfigs(const std::vector<std::string>& keys);
  // The next fetch hands the new limit to the service.
  void SetFetchTimeout(float timeout);
  void CancelFetch(const std::string& key);
  void CancelAllFetches();
  void CancelGlobalFetch();
  // Runs the fetch routine whatever the state; FetchAllConfigs is the guarded way in.
  void PerformGlobalFetch();
  [[nodiscard]] GlobalFetchState state() const { return state_; }

  // The in-app defaults registered with the service.
  [[nodiscard]] static std::map<std::string, std::string> InAppDefaults();
  // How a failed operation's error reads in the log.
  [[nodiscard]] static std::string ErrorText(const std::optional<services::OperationError>& error);

 private:
  engine::Routine FetchRoutine();
  engine::Routine GlobalTimeout(float seconds);
  engine::Routine WaitForOperation(std::shared_ptr<const services::Operation> operation, float timeout,
                                   const char* step);
  void CompleteGlobalFetch(bool success);
  void StopGlobalTimeout();

  GlobalFetchState state_ = GlobalFetchState::NotFetched;
  std::vector<std::function<void(bool)>> globalCallbacks_;
  std::map<std::string, std::vector<ValueCallback>> pendingKeys_;
  engine::RoutineHandle globalTimeout_;
  float fetchTimeout_;
  bool defaultsSet_ = false;
  bool settingsConfigured_ = false;
  // Routines check it when they resume: a provider that is gone is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace sdk
