/*
 * Plays a remote configuration service with three maps: defaults, fetched values and active
 * values. Calls return an operation to poll, and their effect comes on a later pump, so values
 * can't be read right after the call. Fetch fills only fetched_, Activate copies that into
 * active_, and GetValue looks there before the defaults.
 */
#include "services/local/local_remote_config.h"

namespace services::local {

std::shared_ptr<Operation> LocalRemoteConfig::CompleteAfter(double seconds, std::function<void(Operation&)> finish) {
  auto operation = std::make_shared<Operation>();
  runtime_->After(seconds, [operation, finish = std::move(finish)] {
    if (finish) finish(*operation);
    // Set last, so a caller that sees completed also finds the error or the new values in place.
    operation->completed = true;
  });
  return operation;
}

std::shared_ptr<const Operation> LocalRemoteConfig::SetSettings(long /*fetchTimeoutMs*/,
                                                                long /*minimumFetchIntervalMs*/) {
  return CompleteAfter(0);
}

std::shared_ptr<const Operation> LocalRemoteConfig::SetDefaults(const std::map<std::string, std::string>& defaults) {
  return CompleteAfter(0, [this, defaults](Operation&) { defaults_ = defaults; });
}

std::shared_ptr<const Operation> LocalRemoteConfig::Fetch() {
  const RemoteConfigConfig& config = runtime_->config.remoteConfig;
  // This operation is never scheduled, so it stays incomplete however long a caller polls.
  if (config.neverComplete) return std::make_shared<Operation>();
  return CompleteAfter(config.fetchDelay, [this](Operation& operation) {
    const RemoteConfigConfig& answer = runtime_->config.remoteConfig;
    // A failed fetch still completes, with faulted set, and keeps the values fetched earlier.
    if (answer.fetchError) {
      operation.faulted = true;
      operation.error = OperationError{.type = "LocalFetchException", .message = *answer.fetchError};
      return;
    }
    fetched_ = answer.values;
  });
}

std::shared_ptr<const Operation> LocalRemoteConfig::Activate() {
  return CompleteAfter(0, [this](Operation&) { active_ = fetched_; });
}

RemoteValue LocalRemoteConfig::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) return {found->second, ValueSource::Remote};
  if (auto found = defaults_.find(key); found != defaults_.end()) return {found->second, ValueSource::Default};
  return {};
}

}  // namespace services::local
