// What the local services share: their answers (services.json), the event file, the dialog host and a clock of
// delayed calls. The clock runs on unscaled time, so an ad card that holds game time still counts down.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "services/dialog_host.h"
#include "services/local/config.h"
#include "services/local/event_log.h"

namespace engine {
class Engine;
}

namespace services::local {

class Runtime {
 public:
  using Step = std::function<void()>;

  // Runs `call` on the first pump at least `seconds` of unscaled time from now.
  void After(double seconds, std::function<void()> call);
  // Runs `step` on every pump, before the delayed calls.
  void EveryFrame(Step step) { everyFrame_.push_back(std::move(step)); }
  // Called once a frame by the pump component.
  void Pump();

  [[nodiscard]] double now() const;

  engine::Engine* engine = nullptr;
  Config config;
  std::unique_ptr<EventLog> events;
  DialogHost* dialogs = nullptr;
  // Answers from other threads arrive at fixed frames, so runs repeat.
  bool deterministic = false;

 private:
  struct Pending {
    double at;
    uint64_t order;
    std::function<void()> call;
  };
  std::vector<Pending> pending_;
  std::vector<Step> everyFrame_;
  uint64_t nextOrder_ = 0;
};

// Drives the runtime from the frame's per-frame calls.
class ServicePump : public engine::Component {
 public:
  void Update() override;
};

}  // namespace services::local
