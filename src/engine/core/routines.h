// Runs the routines of every component in the frame's routine step.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Time;

// One running routine: where it waits and for what.
struct RoutineState {
  enum class Wait { Frame, Seconds, RealSeconds, Until };

  uint64_t id = 0;
  Handle<Component> owner;
  Routine::Frame top;
  std::coroutine_handle<> current;  // the innermost frame, where the routine waits
  Wait wait = Wait::Frame;
  double until = 0;
  uint64_t since = 0;  // frame of the wait: nothing resumes in the frame it began waiting
  std::function<bool()> done;
  bool finished = false;
};

class Routines {
 public:
  explicit Routines(const Time& time) : time_(&time) {}
  ~Routines();
  Routines(const Routines&) = delete;

  // Starts `routine` for `owner`; its first stretch runs before this returns.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle routine);
  void StopAll(const Component& owner);
  [[nodiscard]] bool Running(RoutineHandle routine) const;
  [[nodiscard]] size_t count() const;

  // The frame's routine step: resumes every routine whose wait is over.
  void Step();

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Compact();

  const Time* time_;
  std::vector<std::unique_ptr<RoutineState>> running_;
  uint64_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
