/*
 * Drives the service through settings, defaults, fetch and activation as one polled routine, and
 * answers waiting callers when it ends. FetchAllConfigs and FetchConfig queue callers and start
 * FetchRoutine while the state is NotFetched; CompleteGlobalFetch then sets the final state and
 * empties both queues. A second routine, GlobalTimeout, and CancelGlobalFetch can end the fetch
 * early, so FetchRoutine checks the state again whenever it resumes during the fetch and
 * activation steps. Values are read from the service itself, and only in the Fetched state.
 */
#include "sdk/ab/remote_config_provider.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "sdk/core/bv_log.h"
#include "sdk/core/co_delegator.h"
#include "services/outside.h"

namespace sdk {
namespace {

// The activation step's own limit in seconds. The overall guard may cut it shorter: with a 40s
// fetch limit the guard is 45s, so a fetch that took 38s leaves activation about 7s.
constexpr float kActivateTimeout = 10;

services::RemoteConfig* Service() { return services::Outside::Current().remoteConfig.get(); }

// Follows only the first inner error at each level, down to the innermost. An error that has an
// inner one is printed without its code, so a code shows only at the end of the chain, as in "A: x
// [Inner: B (ErrorCode: 5): y]".
std::string SingleErrorText(const services::OperationError& error) {
  if (!error.inner.empty())
    return error.type + ": " + error.message + " [Inner: " + SingleErrorText(error.inner.front()) + "]";
  if (error.code) return fmt::format("{} (ErrorCode: {}): {}", error.type, *error.code, error.message);
  return error.type + ": " + error.message;
}

}  // namespace

RemoteConfigProvider::RemoteConfigProvider(float fetchTimeout) : fetchTimeout_(fetchTimeout) {}

// Routines hold their own copy of the alive_ pointer, so they can still read the flag after this
// object is gone.
RemoteConfigProvider::~RemoteConfigProvider() {
  *alive_ = false;
  StopGlobalTimeout();
}

std::map<std::string, std::string> RemoteConfigProvider::InAppDefaults() {
  const std::string text = "{\r\n  \"default_config\": {\r\n    \"ab_user_ratio\": 0\r\n  }\r\n}";
  return {{"ab_config_android", text}, {"ab_config_iOS", text}};
}

// A group lists all its direct inner errors, joined by "; ", and leaves out its own type and
// message. Any other error goes down its single chain.
std::string RemoteConfigProvider::ErrorText(const std::optional<services::OperationError>& error) {
  if (!error) return "Unknown error";
  if (!error->groups) return SingleErrorText(*error);
  std::string joined;
  for (const auto& inner : error->inner) joined += (joined.empty() ? "" : "; ") + SingleErrorText(inner);
  return joined;
}

void RemoteConfigProvider::FetchAllConfigs(std::function<void(bool)> onComplete) {
  switch (state_) {
    case GlobalFetchState::Failed:
      BVLog::LogW(TAG, "Remote config fetch has failed in this run");
      if (onComplete) onComplete(false);
      return;
    case GlobalFetchState::Fetched:
      BVLog::Log(TAG, "Remote config already fetched");
      if (onComplete) onComplete(true);
      return;
    case GlobalFetchState::Fetching:
      BVLog::Log(TAG, "Remote config fetch in progress; caller queued");
      if (onComplete) globalCallbacks_.push_back(std::move(onComplete));
      return;
    case GlobalFetchState::NotFetched:
      BVLog::Log(TAG, "Remote config fetch starts");
      // The state changes and the caller is queued before the routine starts, so a routine that
      // fails at once, as it does without a service, still finds the caller in the list.
      state_ = GlobalFetchState::Fetching;
      if (onComplete) globalCallbacks_.push_back(std::move(onComplete));
      BVCoDelegator::RunRoutine(FetchRoutine());
      return;
  }
}

// The callback must be callable, since it is invoked without a check. It runs before this method
// returns if the key is empty or the fetch has already ended; otherwise it waits under its key.
void RemoteConfigProvider::FetchConfig(const std::string& key, ValueCallback onComplete) {
  if (key.empty()) {
    BVLog::LogE(TAG, "FetchConfig called with an empty key");
    return onComplete(std::nullopt);
  }
  if (state_ == GlobalFetchState::Failed) return onComplete(std::nullopt);
  if (state_ == GlobalFetchState::Fetched) return onComplete(GetConfig(key));
  // Queued before the fetch is started, for the same reason as in FetchAllConfigs.
  pendingKeys_[key].push_back(std::move(onComplete));
  if (state_ == GlobalFetchState::NotFetched) FetchAllConfigs(nullptr);
}

std::optional<std::string> RemoteConfigProvider::GetConfig(const std::string& key) {
  if (state_ != GlobalFetchState::Fetched) {
    BVLog::LogW(TAG, "GetConfig(" + key + ") before the fetch has ended");
    return std::nullopt;
  }
  services::RemoteConfig* service = Service();
  if (!service) return std::nullopt;
  const services::RemoteValue value = service->GetValue(key);
  // Static is treated as having no value. An in-app default does count as one and is returned.
  if (value.source == services::ValueSource::Static) return std::nullopt;
  return value.text;
}

bool RemoteConfigProvider::HasConfig(const std::string& key) {
  services::RemoteConfig* service = Service();
  return state_ == GlobalFetchState::Fetched && service &&
         service->GetValue(key).source != services::ValueSource::Static;
}

void RemoteConfigProvider::ClearAllCache() {
  state_ = GlobalFetchState::NotFetched;
  globalCallbacks_.clear();
  pendingKeys_.clear();
  // With both flags down, the next fetch hands settings and defaults to the service again.
  defaultsSet_ = settingsConfigured_ = false;
  BVLog::Log(TAG, "Remote config cache cleared");
}

std::string RemoteConfigProvider::GetConfigSource(const std::string& key) {
  if (state_ != GlobalFetchState::Fetched) return "NotFetched";
  services::RemoteConfig* service = Service();
  if (!service) return "Error";
  // Indexed by the enum's number, so order and length must match services::ValueSource.
  constexpr const char* kSourceNames[] = {"Static", "Default", "Remote"};
  return kSourceNames[static_cast<int>(service->GetValue(key).source)];
}

std::map<std::string, std::string> RemoteConfigProvider::GetConfigs(const std::vector<std::string>& keys) {
  std::map<std::string, std::string> values;
  for (const std::string& key : keys)
    if (auto value = GetConfig(key)) values.emplace(key, std::move(*value));
  return values;
}

void RemoteConfigProvider::SetFetchTimeout(float timeout) {
  fetchTimeout_ = timeout;
  settingsConfigured_ = false;
}

void RemoteConfigProvider::CancelAllFetches() {
  // The keys are copied first because CancelFetch erases map entries, and its callbacks may add
  // new ones, while this loop runs.
  std::vector<std::string> keys;
  keys.reserve(pendingKeys_.size());
  for (const auto& entry : pendingKeys_) keys.push_back(entry.first);
  for (const std::string& key : keys) CancelFetch(key);
}

void RemoteConfigProvider::PerformGlobalFetch() { BVCoDelegator::RunRoutine(FetchRoutine()); }

void RemoteConfigProvider::CancelFetch(const std::string& key) {
  auto found = pendingKeys_.find(key);
  if (found == pendingKeys_.end()) return;
  // The list is taken out and its entry erased before any call, so a callback that asks for the
  // same key again starts a new entry instead of growing the list being walked. The fetch itself
  // goes on.
  auto callbacks = std::move(found->second);
  pendingKeys_.erase(found);
  for (auto& callback : callbacks) callback(std::nullopt);
  BVLog::Log(TAG, "Fetch cancelled for " + key);
}

void RemoteConfigProvider::CancelGlobalFetch() {
  if (state_ != GlobalFetchState::Fetching) return;
  BVLog::Log(TAG, "Global fetch cancelled");
  // Leaves the state Failed. FetchRoutine notices at its next check and stops without completing a
  // second time.
  CompleteGlobalFetch(false);
}

// Returns normally on a timeout too, so the caller must look at operation->completed. It touches
// no instance member, because the provider may be gone when it resumes; callers check alive
// afterwards.
engine::Routine RemoteConfigProvider::WaitForOperation(std::shared_ptr<const services::Operation> operation,
                                                       float timeout, const char* step) {
  float elapsed = 0;
  while (!operation->completed) {
    // Time is counted in poll intervals, not read from a clock, and is added before the wait. A
    // 10s limit therefore gives up after about 99 waits of 0.1s.
    elapsed += POLL_INTERVAL;
    if (elapsed >= timeout) {
      BVLog::LogW(TAG, fmt::format("{} did not complete within {}s", step, timeout));
      break;
    }
    co_await engine::WaitSeconds{POLL_INTERVAL};
  }
}

engine::Routine RemoteConfigProvider::FetchRoutine() {
  const auto alive = alive_;
  services::RemoteConfig* service = Service();
  if (!service) {
    BVLog::LogE(TAG, "No remote configuration service");
    CompleteGlobalFetch(false);
    co_return;
  }
  // A failed settings or defaults step is only logged and the fetch goes on. Its flag stays false,
  // so a later fetch tries that step again.
  if (!settingsConfigured_) {
    auto settings = service->SetSettings(static_cast<long>(fetchTimeout_ * 1000), kMinimumFetchIntervalMs);
    co_await WaitForOperation(settings, SETTINGS_DEFAULTS_WAIT_TIME, "Settings step");
    if (!*alive) co_return;
    if (!settings->completed || settings->faulted) {
      BVLog::LogW(TAG, "Settings step failed: " + ErrorText(settings->error));
    } else {
      BVLog::Log(TAG, fmt::format("Settings set: fetch timeout {}s, minimum interval 12 hours", fetchTimeout_));
      settingsConfigured_ = true;
    }
  }
  if (!defaultsSet_) {
    auto defaults = service->SetDefaults(InAppDefaults());
    co_await WaitForOperation(defaults, SETTINGS_DEFAULTS_WAIT_TIME, "Defaults step");
    if (!*alive) co_return;
    if (!defaults->completed || defaults->faulted) {
      BVLog::LogW(TAG, "Defaults step failed: " + ErrorText(defaults->error));
    } else {
      BVLog::Log(TAG, "In-app defaults set");
      defaultsSet_ = true;
    }
  }
  co_await engine::NextFrame{};
  if (!*alive) co_return;

  // The guard starts only now, so the settings and defaults steps are not counted. At the default
  // limits they may take about 10s each before a 45s guard begins, some 65s in all.
  globalTimeout_ = BVCoDelegator::RunRoutine(GlobalTimeout(fetchTimeout_ + TIMEOUT_BUFFER));
  BVLog::Log(TAG, "Fetching remote config");
  // Pass 0 fetches and pass 1 activates. Both need to succeed before the state becomes Fetched.
  for (int step = 0; step < 2; ++step) {
    const bool fetching = step == 0;
    const float limit = fetching ? fetchTimeout_ : kActivateTimeout;
    const char* name = fetching ? "Fetch" : "Activate";
    auto operation = fetching ? service->Fetch() : service->Activate();
    float elapsed = 0;
    while (!operation->completed) {
      elapsed += POLL_INTERVAL;
      // The guard or a cancellation has already answered the callers, so the routine leaves
      // without calling CompleteGlobalFetch.
      if (state_ != GlobalFetchState::Fetching) {
        BVLog::LogW(TAG, fmt::format("{} abandoned: the fetch has already ended", name));
        co_return;
      }
      if (elapsed >= limit) {
        BVLog::LogW(TAG, fmt::format("{} timed out after {}s", name, limit));
        CompleteGlobalFetch(false);
        co_return;
      }
      co_await engine::WaitSeconds{POLL_INTERVAL};
      if (!*alive) co_return;
    }
    co_await engine::NextFrame{};
    if (!*alive) co_return;
    if (state_ != GlobalFetchState::Fetching) {
      BVLog::LogW(TAG, fmt::format("{} finished after the fetch had ended", name));
      co_return;
    }
    if (operation->faulted || operation->error) {
      BVLog::LogE(TAG, fmt::format("{} failed: {}", name, ErrorText(operation->error)));
      CompleteGlobalFetch(false);
      co_return;
    }
    BVLog::Log(TAG, fetching ? "Fetch completed" : "Remote config fetched and activated");
  }
  CompleteGlobalFetch(true);
}

engine::Routine RemoteConfigProvider::GlobalTimeout(float seconds) {
  const auto alive = alive_;
  BVLog::Log(TAG, fmt::format("Overall fetch guard: {}s", seconds));
  co_await engine::WaitSeconds{seconds};
  if (!*alive || state_ != GlobalFetchState::Fetching) co_return;
  BVLog::LogW(TAG, fmt::format("Remote config fetch still running after {}s", seconds));
  // Cleared first, or CompleteGlobalFetch would go through StopGlobalTimeout and stop the very
  // routine that is running it.
  globalTimeout_ = {};
  CompleteGlobalFetch(false);
}

void RemoteConfigProvider::StopGlobalTimeout() {
  if (!globalTimeout_) return;
  // The provider may be destroyed after the engine, when there is no runner left to stop the
  // routine on.
  if (engine::Engine::Exists()) BVCoDelegator::StopRoutineEx(globalTimeout_);
  globalTimeout_ = {};
}

void RemoteConfigProvider::CompleteGlobalFetch(bool success) {
  StopGlobalTimeout();
  // Set before any callback runs: GetConfig below answers only in the Fetched state, and a
  // callback that asks for another key gets its answer at once instead of being queued.
  state_ = success ? GlobalFetchState::Fetched : GlobalFetchState::Failed;
  BVLog::Log(TAG, fmt::format("Remote config fetch {}; {} callers waiting", success ? "succeeded" : "failed",
                              globalCallbacks_.size()));
  auto& engine = engine::Engine::Current();
  // Both queues are moved out before the calls, so callbacks can use the provider without changing
  // a list that is being walked.
  auto callbacks = std::move(globalCallbacks_);
  globalCallbacks_.clear();
  for (auto& callback : callbacks) engine.Guard(TAG, [&] { callback(success); });
  auto keys = std::move(pendingKeys_);
  pendingKeys_.clear();
  for (auto& [key, waiting] : keys) {
    const auto value = success ? GetConfig(key) : std::nullopt;
    for (auto& callback : waiting) engine.Guard(TAG, [&] { callback(value); });
  }
}

}  // namespace sdk
