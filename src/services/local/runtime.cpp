/*
 * Holds delayed calls on unscaled time and, on each pump, runs the per-frame steps and then the
 * calls that are due.
 */
#include "services/local/runtime.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace services::local {

double Runtime::now() const { return engine->time().unscaledTime(); }

void Runtime::After(double seconds, std::function<void()> call) {
  pending_.push_back({now() + std::max(0.0, seconds), nextOrder_++, std::move(call)});
}

void Runtime::Pump() {
  for (auto& step : everyFrame_) step();
  const double time = now();
  // Calls may add calls; those wait for a later pump.
  std::vector<Pending> due;
  // Due calls leave pending_ before any of them runs, because a running call may use After and
  // grow that vector.
  std::erase_if(pending_, [&](Pending& call) {
    if (call.at > time) return false;
    due.push_back(std::move(call));
    return true;
  });
  // Calls due at the same moment run in the order they were requested.
  std::ranges::sort(
      due, [](const Pending& a, const Pending& b) { return std::tie(a.at, a.order) < std::tie(b.at, b.order); });
  for (auto& call : due) engine->Guard("local service", call.call);
}

void ServicePump::Update() {
  if (auto* runtime = engine::Engine::Current().services().Find<Runtime>()) runtime->Pump();
}

}  // namespace services::local
