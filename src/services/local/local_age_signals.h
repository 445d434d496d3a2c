// Age signals on this computer: each check is answered from a thread of its own after the configured delay,
// with the configured answer or failure. In deterministic mode the answer is let go by the pump once its delay
// has passed in unscaled frame time, and the pump waits until it has been handed over, so it always lands in the
// same frame.
#pragma once

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

#include "services/age_signals.h"
#include "services/local/runtime.h"

namespace services::local {

class LocalAgeSignals final : public AgeSignals {
 public:
  explicit LocalAgeSignals(Runtime& runtime);
  ~LocalAgeSignals() override;
  LocalAgeSignals(const LocalAgeSignals&) = delete;

  [[nodiscard]] std::optional<std::string> Connect() override;
  void Check(std::function<void(AgeSignalsAnswer)> onSuccess,
             std::function<void(AgeSignalsFailure)> onFailure) override;

 private:
  struct Request {
    double due = 0;
    bool released = false;
    bool delivered = false;
    std::thread thread;
  };
  void Answer(Request& request, const AgeSignalsConfig& config, const std::function<void(AgeSignalsAnswer)>& onSuccess,
              const std::function<void(AgeSignalsFailure)>& onFailure);
  void ReleaseDue();

  Runtime* runtime_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::list<Request> requests_;
  bool stopping_ = false;
};

}  // namespace services::local
