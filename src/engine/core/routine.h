// Routines: C++20 coroutines that wait over frames. A routine is started by a component (or by the engine's
// Routines module for an owner), runs its first stretch at once, and resumes in the frame's routine step once
// what it awaits has come:
//
//   Routine Blink(Object& lamp) {
//     for (;;) {
//       lamp.SetActive(!lamp.activeSelf());
//       co_await WaitSeconds{0.5f};
//     }
//   }
//
// Awaiting another Routine runs it to its end as a part of this one. A routine whose owner is deactivated or
// destroyed ends without resuming; objects its frame holds are released then.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineState;

// What a routine may wait for.
struct NextFrame {};
struct WaitSeconds {  // scaled game time
  float seconds;
};
struct WaitRealSeconds {  // unscaled time
  float seconds;
};
struct WaitUntil {  // checked once a frame
  std::function<bool()> done;
};

class Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct ReturnToCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Frame frame) noexcept {
          auto caller = frame.promise().caller;
          return caller ? caller : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return ReturnToCaller{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool await_ready() noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept {}
      void await_resume() noexcept {}
    };
    Suspend await_transform(NextFrame wait);
    Suspend await_transform(WaitSeconds wait);
    Suspend await_transform(WaitRealSeconds wait);
    Suspend await_transform(WaitUntil wait);
    Routine&& await_transform(Routine&& inner) { return static_cast<Routine&&>(inner); }
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Awaiting a routine from another runs it inside the caller's routine.
  bool await_ready() noexcept { return false; }
  std::coroutine_handle<> await_suspend(Frame caller) noexcept;
  void await_resume();

 private:
  friend class Routines;
  explicit Routine(Frame frame) : frame_(frame) {}
  Frame frame_;
};

// Names one running routine; reads as finished once it has ended or was stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace engine
