// The store's age-signals service: one request at a time, answered on a thread of the service's own. Callers hand
// the answer to their main thread themselves.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace services {

struct AgeSignalsAnswer {
  std::optional<int> userStatus{};
  std::optional<int> ageLower{};
  std::optional<int> ageUpper{};
  std::optional<std::string> installId{};
  std::optional<int64_t> mostRecentApprovalMs{};  // Unix milliseconds
};

struct AgeSignalsFailure {
  std::string className;  // the service's own age-signals error carries a code
  std::string message;
  std::optional<int> errorCode{};
};

class AgeSignals {
 public:
  virtual ~AgeSignals() = default;
  // Sets up the service's manager; the reason when it cannot be had.
  [[nodiscard]] virtual std::optional<std::string> Connect() = 0;
  // Exactly one of the two runs, on another thread.
  virtual void Check(std::function<void(AgeSignalsAnswer)> onSuccess,
                     std::function<void(AgeSignalsFailure)> onFailure) = 0;
};

}  // namespace services
