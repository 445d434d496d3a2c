// The remote-configuration service: settings, in-app defaults, fetch and activate as operations that the caller
// polls, and values by key with where they came from. Main thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct OperationError {
  std::string type;
  std::string message;
  std::optional<long> code{};
  std::vector<OperationError> inner{};
  bool groups = false;  // stands for the errors in `inner`, nothing of its own
};

// A started operation; the service fills it in as it goes.
struct Operation {
  bool completed = false;
  bool faulted = false;
  std::optional<OperationError> error;
};

enum class ValueSource { Static, Default, Remote };

struct RemoteValue {
  std::string text;
  ValueSource source = ValueSource::Static;
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;
  virtual std::shared_ptr<const Operation> SetSettings(long fetchTimeoutMs, long minimumFetchIntervalMs) = 0;
  virtual std::shared_ptr<const Operation> SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  virtual std::shared_ptr<const Operation> Fetch() = 0;
  // Fetched values become readable only after this.
  virtual std::shared_ptr<const Operation> Activate() = 0;
  [[nodiscard]] virtual RemoteValue GetValue(const std::string& key) const = 0;
};

}  // namespace services
