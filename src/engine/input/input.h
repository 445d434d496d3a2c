// This frame's touch, wheel and keys. The platform feeds it from the window's events; a play-test feeds it the
// same way, so everything above sees one kind of input:
//
//   input.InjectPointer(PointerPhase::Down, {270, 480});   // queued...
//   input.InjectPointer(PointerPhase::Up, {270, 480});
//   engine.Frame();                                        // ...applied in order when the frame begins
//
// Events injected between frames belong to the next frame; a press and a release in one frame are both seen
// (pointerDown() and pointerUp() are then true, and pointerEvents() keeps their order for the widgets).
//
// The pointer is one touch: the left mouse button or a finger. Positions are screen pixels of the drawable,
// origin at the bottom left. There is no hover: a move counts only while the pointer is held. A touch that ends
// without being let go (the window lost focus, or a press came with no release before it) is Cancelled, not
// Up, so nothing under it counts as tapped.
//
// The wheel scrolls the list under the pointer and is a pinch elsewhere. The widgets decide what lies under it:
// a scroll view that is hit takes the wheel with ConsumeScroll(), and whatever is left reads as pinch().
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Engine;

enum class PointerPhase { Down, Moved, Up, Cancelled };

struct PointerEvent {
  PointerPhase phase;
  vec2 position;
};

class Input {
 public:
  // How far apart two fingers move for one step of the wheel, in pixels.
  static constexpr float kPinchPixelsPerWheelStep = 40;

  explicit Input(Engine& /*engine*/) {}
  ~Input();
  Input(const Input&) = delete;

  // --- feeding; each call queues an event for the next BeginFrame
  void InjectPointer(PointerPhase phase, vec2 position);
  // `name` as the keyboard names it: "A", "Escape", "F1", "Space", "Return", "Left Shift"...
  void InjectKey(std::string_view name, bool down);
  // Wheel steps: positive rolls away from the user (scrolls up, zooms in).
  void InjectWheel(float steps, vec2 position);
  // Fingers spreading (positive) or closing, in pixels; never scrolls a list.
  void InjectPinch(float pixels);
  // Cancels the touch and lets go of every key, as when the window loses focus mid-press.
  void InjectReleaseAll();

  // --- the frame
  void BeginFrame();
  void EndFrame();

  // --- the pointer this frame
  [[nodiscard]] bool pointerDown() const { return pressed_; }
  [[nodiscard]] bool pointerUp() const { return released_; }
  [[nodiscard]] bool pointerCancelled() const { return cancelled_; }
  [[nodiscard]] bool pointerHeld() const { return held_; }
  [[nodiscard]] bool pointerMoved() const { return moved_; }
  // The last known position, kept between touches.
  [[nodiscard]] vec2 pointerPosition() const { return position_; }
  // Movement while held this frame; a press itself moves nothing.
  [[nodiscard]] vec2 pointerDelta() const { return delta_; }
  [[nodiscard]] std::span<const PointerEvent> pointerEvents() const { return pointerEvents_; }

  // --- keys, by name, ignoring letter case
  [[nodiscard]] bool KeyDown(std::string_view name) const;  // pressed this frame

  // --- wheel and pinch this frame
  [[nodiscard]] float wheel() const { return wheel_; }
  [[nodiscard]] vec2 wheelPosition() const { return wheelPosition_; }
  // Takes this frame's wheel for a scroll view and returns its steps; pinch() then no longer counts it.
  float ConsumeScroll();
  [[nodiscard]] float pinch() const;

 private:
  enum class Kind { Pointer, Key, Wheel, Pinch, ReleaseAll };
  struct Queued {
    Kind kind;
    PointerPhase phase = PointerPhase::Down;
    vec2 position{0};
    float amount = 0;
    std::string key = {};
    bool down = false;
  };
  struct Key {
    std::string name;
    bool held = false;
    bool pressed = false;
  };

  void Apply(const Queued& event);
  void ApplyPointer(PointerPhase phase, vec2 position);
  void ApplyKey(std::string_view name, bool down);
  void ReleaseAll();
  [[nodiscard]] const Key* FindKey(std::string_view name) const;

  std::vector<Queued> queue_;
  std::vector<Queued> applying_;  // swapped with queue_ so an injection during BeginFrame waits a frame

  bool pressed_ = false;
  bool released_ = false;
  bool cancelled_ = false;
  bool held_ = false;
  bool moved_ = false;
  vec2 position_{0};
  vec2 delta_{0};
  std::vector<PointerEvent> pointerEvents_;

  std::vector<Key> keys_;  // every key seen, so a steady frame allocates nothing

  float wheel_ = 0;
  vec2 wheelPosition_{0};
  bool scrollConsumed_ = false;
  float pinchPixels_ = 0;
};

}  // namespace engine
