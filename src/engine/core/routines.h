// Runs the routines of every component in the frame's routine step.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Component;
class Time;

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
