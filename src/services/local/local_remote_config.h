// Remote configuration on this computer: the values of services.json stand for the service's. A fetch completes
// after the configured delay (or never, or with an error); activation makes the fetched values readable.
#pragma once

#include <map>

#include "services/local/runtime.h"
#include "services/remote_config.h"

namespace services::local {

class LocalRemoteConfig final : public RemoteConfig {
 public:
  explicit LocalRemoteConfig(Runtime& runtime) : runtime_(&runtime) {}

  std::shared_ptr<const Operation> SetSettings(long fetchTimeoutMs, long minimumFetchIntervalMs) override;
  std::shared_ptr<const Operation> SetDefaults(const std::map<std::string, std::string>& defaults) override;
  std::shared_ptr<const Operation> Fetch() override;
  std::shared_ptr<const Operation> Activate() override;
  [[nodiscard]] RemoteValue GetValue(const std::string& key) const override;

 private:
  std::shared_ptr<Operation> CompleteAfter(double seconds, std::function<void(Operation&)> finish = {});

  Runtime* runtime_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

}  // namespace services::local
