/*
 * Runs coroutines in step with the frame loop. Each co_await records its wait in the RoutineState
 * shared by a routine and the routines it awaits; Step tests that wait and, once it is over,
 * Resume continues the innermost frame. Start runs the first stretch through Resume too. A routine
 * that ends or is stopped is only marked finished, and Compact frees it once stepping_ is clear,
 * so no frame is destroyed while it is executing.
 */
#include "engine/core/routines.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

namespace {

const Time& Clock() { return Engine::Current().time(); }

// Step passes over a state until the frame count exceeds since, so even a wait of zero seconds
// lasts into a later frame.
void BeginWait(RoutineState* state, RoutineState::Wait wait, double until = 0) {
  state->wait = wait;
  state->until = until;
  state->since = Clock().frameCount();
}

}  // namespace

// --- the awaitables, which only record what the routine waits for

Routine::promise_type::Suspend Routine::promise_type::await_transform(NextFrame) {
  state->current = Frame::from_promise(*this);
  BeginWait(state, RoutineState::Wait::Frame);
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitSeconds wait) {
  state->current = Frame::from_promise(*this);
  // The deadline is in scaled time: at 10.0, a wait of 0.5 ends once time() reaches 10.5, and with
  // a time scale of 0 it does not end.
  BeginWait(state, RoutineState::Wait::Seconds, Clock().time() + wait.seconds);
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitRealSeconds wait) {
  state->current = Frame::from_promise(*this);
  BeginWait(state, RoutineState::Wait::RealSeconds, Clock().unscaledTime() + wait.seconds);
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil wait) {
  state->current = Frame::from_promise(*this);
  BeginWait(state, RoutineState::Wait::Until);
  state->done = std::move(wait.done);
  return {};
}

// Returning frame_ starts the inner routine at once, within the same Resume. It must get the
// caller's state first, because its own awaits write their waits through that pointer.
std::coroutine_handle<> Routine::await_suspend(Frame caller) noexcept {
  auto& inner = frame_.promise();
  inner.state = caller.promise().state;
  inner.caller = caller;
  inner.state->current = frame_;
  return frame_;
}

void Routine::await_resume() {
  // An exception that ended the inner routine surfaces at the caller's co_await, where the caller
  // can catch it.
  if (auto error = frame_.promise().error) std::rethrow_exception(error);
}

// --- the runner

Routines::~Routines() {
  for (auto& state : running_) state->finished = true;
  Compact();
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  if (!routine.frame_) return {};
  auto state = std::make_unique<RoutineState>();
  state->id = nextId_++;
  state->owner = &owner;
  state->top = std::exchange(routine.frame_, {});
  state->top.promise().state = state.get();
  state->current = state->top;
  state->since = time_->frameCount();
  ++owner.routines_;
  RoutineState& started = *state;
  // Copied out before Resume, which may free the state.
  const RoutineHandle handle{started.id};
  // Listed before it first runs, so that a Stop from within its first stretch finds it. Growth of
  // the vector moves the pointers, not the states, so started stays valid.
  running_.push_back(std::move(state));
  Resume(started);  // a routine that ends in its first stretch is freed here
  return handle;
}

void Routines::Stop(RoutineHandle routine) {
  for (auto& state : running_)
    if (state->id == routine.id && !state->finished) Finish(*state);
  // During a step the frame may be on the call stack, so freeing is left to the end of the
  // outermost Resume or Step.
  if (!stepping_) Compact();
}

void Routines::StopAll(const Component& owner) {
  for (auto& state : running_)
    if (!state->finished && state->owner.get() == &owner) Finish(*state);
  if (!stepping_) Compact();
}

bool Routines::Running(RoutineHandle routine) const {
  return std::ranges::any_of(running_, [&](const auto& state) { return state->id == routine.id && !state->finished; });
}

size_t Routines::count() const {
  return static_cast<size_t>(std::ranges::count_if(running_, [](const auto& state) { return !state->finished; }));
}

void Routines::Step() {
  stepping_ = true;
  const uint64_t frame = time_->frameCount();
  // Walks by index because a resumed routine may start others and so reallocate running_. Those
  // have since equal to frame and are passed over.
  for (size_t i = 0; i < running_.size(); ++i) {
    RoutineState& state = *running_[i];
    if (state.finished || state.since >= frame) continue;
    bool ready = false;
    switch (state.wait) {
      case RoutineState::Wait::Frame:
        ready = true;
        break;
      case RoutineState::Wait::Seconds:
        ready = time_->time() >= state.until;
        break;
      case RoutineState::Wait::RealSeconds:
        ready = time_->unscaledTime() >= state.until;
        break;
      case RoutineState::Wait::Until:
        Engine::Current().Guard("routine condition", [&] { ready = state.done(); });
        break;
    }
    if (ready) Resume(*running_[i]);
  }
  stepping_ = false;
  Compact();
}

void Routines::Resume(RoutineState& state) {
  // A Start made from inside a running routine finds stepping_ already set and leaves the cleanup
  // to the outer call.
  const bool outer = !stepping_;
  stepping_ = true;  // a routine that stops itself is only marked; its frame is freed after it suspends
  state.current.resume();
  // A routine that stopped itself is already finished; the test keeps Finish from lowering its
  // owner's count twice.
  if (!state.finished && state.top.done()) {
    if (auto error = state.top.promise().error) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& thrown) {
        Engine::Current().log().Error("routine: {}", thrown.what());
      } catch (...) {
        Engine::Current().log().Error("routine: unknown exception");
      }
    }
    Finish(state);
  }
  if (outer) {
    stepping_ = false;
    Compact();
  }
}

void Routines::Finish(RoutineState& state) {
  state.finished = true;
  if (Component* owner = state.owner.get()) --owner->routines_;
}

void Routines::Compact() {
  // Freeing a frame may run destructors that start or stop routines, so take the finished ones out first.
  std::vector<std::unique_ptr<RoutineState>> finished;
  for (auto& state : running_)
    if (state->finished) finished.push_back(std::move(state));
  std::erase(running_, nullptr);
  // A coroutine handle does not own its frame, so it is destroyed by hand. The states outlive this
  // loop, so destructors in the frame can still reach them.
  for (auto& state : finished) state->top.destroy();
}

}  // namespace engine
