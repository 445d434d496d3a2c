#include "services/local/local_age_signals.h"

#include <chrono>

namespace services::local {

LocalAgeSignals::LocalAgeSignals(Runtime& runtime) : runtime_(&runtime) {
  runtime.EveryFrame([this] { ReleaseDue(); });
}

LocalAgeSignals::~LocalAgeSignals() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (Request& request : requests_)
    if (request.thread.joinable()) request.thread.join();
}

std::optional<std::string> LocalAgeSignals::Connect() {
  if (!runtime_->config.ageSignals.available) return "the age-signals service is not available on this device";
  return std::nullopt;
}

void LocalAgeSignals::Check(std::function<void(AgeSignalsAnswer)> onSuccess,
                            std::function<void(AgeSignalsFailure)> onFailure) {
  const std::lock_guard lock(mutex_);
  Request& request = requests_.emplace_back();
  request.due = runtime_->now() + runtime_->config.ageSignals.delay;
  request.thread = std::thread([this, &request, config = runtime_->config.ageSignals, onSuccess = std::move(onSuccess),
                                onFailure = std::move(onFailure)] { Answer(request, config, onSuccess, onFailure); });
}

void LocalAgeSignals::Answer(Request& request, const AgeSignalsConfig& config,
                             const std::function<void(AgeSignalsAnswer)>& onSuccess,
                             const std::function<void(AgeSignalsFailure)>& onFailure) {
  {
    std::unique_lock lock(mutex_);
    const auto ready = [&] { return stopping_ || (request.released && !config.neverAnswer); };
    if (runtime_->deterministic || config.neverAnswer) {
      changed_.wait(lock, ready);
    } else {
      changed_.wait_for(lock, std::chrono::duration<double>(config.delay), [&] { return stopping_; });
    }
    if (stopping_) return;
  }
  if (config.failure) {
    onFailure(*config.failure);
  } else {
    onSuccess(config.answer);
  }
  {
    const std::lock_guard lock(mutex_);
    request.delivered = true;
  }
  changed_.notify_all();
}

void LocalAgeSignals::ReleaseDue() {
  if (!runtime_->deterministic) return;
  std::unique_lock lock(mutex_);
  const double now = runtime_->now();
  for (Request& request : requests_) {
    if (request.released || request.due > now) continue;
    request.released = true;
    changed_.notify_all();
    if (runtime_->config.ageSignals.neverAnswer) continue;
    changed_.wait(lock, [&] { return request.delivered; });
  }
}

}  // namespace services::local
