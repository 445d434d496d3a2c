/*
 * Turns queued input events into the state that is read during one frame. The Inject methods only
 * append to queue_; BeginFrame applies the batch in the order it was injected, and ApplyPointer
 * and ApplyKey turn the raw events into transitions such as pressed, released and cancelled.
 * EndFrame wipes what belongs to a single frame, so a frame runs BeginFrame, then the readers,
 * then EndFrame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

Input::~Input() = default;

void Input::InjectPointer(PointerPhase phase, vec2 position) {
  queue_.push_back({.kind = Kind::Pointer, .phase = phase, .position = position});
}

void Input::InjectKey(std::string_view name, bool down) {
  queue_.push_back({.kind = Kind::Key, .key = std::string(name), .down = down});
}

void Input::InjectWheel(float steps, vec2 position) {
  queue_.push_back({.kind = Kind::Wheel, .position = position, .amount = steps});
}

void Input::InjectPinch(float pixels) { queue_.push_back({.kind = Kind::Pinch, .amount = pixels}); }

void Input::InjectReleaseAll() { queue_.push_back({.kind = Kind::ReleaseAll}); }

void Input::BeginFrame() {
  std::swap(queue_, applying_);
  for (const Queued& event : applying_) Apply(event);
  applying_.clear();
}

void Input::EndFrame() {
  // held_, position_ and the held flag of each key stay as they are, because a touch or a key may
  // last many frames.
  pressed_ = released_ = cancelled_ = moved_ = false;
  delta_ = vec2{0};
  pointerEvents_.clear();
  for (Key& key : keys_) key.pressed = false;
  wheel_ = 0;
  scrollConsumed_ = false;
  pinchPixels_ = 0;
}

void Input::Apply(const Queued& event) {
  switch (event.kind) {
    case Kind::Pointer:
      ApplyPointer(event.phase, event.position);
      break;
    case Kind::Key:
      ApplyKey(event.key, event.down);
      break;
    case Kind::Wheel:
      wheel_ += event.amount;
      wheelPosition_ = event.position;
      break;
    case Kind::Pinch:
      pinchPixels_ += event.amount;
      break;
    case Kind::ReleaseAll:
      ReleaseAll();
      break;
  }
}

void Input::ApplyPointer(PointerPhase phase, vec2 position) {
  switch (phase) {
    case PointerPhase::Down:
      // Runs before position_ changes, so the old touch is cancelled where it was last seen and
      // the new press follows it in pointerEvents_; pressed_ and cancelled_ are then both true.
      if (held_) ApplyPointer(PointerPhase::Cancelled, position_);  // its release was lost
      held_ = pressed_ = true;
      break;
    case PointerPhase::Moved:
      if (!held_) return;
      delta_ += position - position_;
      moved_ = true;
      break;
    case PointerPhase::Up:
      if (!held_) return;
      delta_ += position - position_;
      held_ = false;
      released_ = true;
      break;
    case PointerPhase::Cancelled:
      if (!held_) return;
      held_ = false;
      cancelled_ = true;
      break;
  }
  position_ = position;
  pointerEvents_.push_back({phase, position});
}

void Input::ApplyKey(std::string_view name, bool down) {
  auto found = std::ranges::find_if(keys_, [&](const Key& key) { return SameName(key.name, name); });
  if (found == keys_.end()) {
    if (!down) return;  // released before we saw it pressed
    found = keys_.insert(keys_.end(), Key{.name = std::string(name)});
  }
  // Only the step from up to down sets pressed, and a release leaves it alone: a key tapped within
  // one frame ends with held false and pressed true.
  if (down == found->held) return;  // key repeat, or a second release
  found->held = down;
  if (down) found->pressed = true;
}

void Input::ReleaseAll() {
  ApplyPointer(PointerPhase::Cancelled, position_);
  for (Key& key : keys_) {
    // A release never inserts into keys_, so the loop's references stay valid.
    if (key.held) ApplyKey(key.name, false);
  }
}

const Input::Key* Input::FindKey(std::string_view name) const {
  auto found = std::ranges::find_if(keys_, [&](const Key& key) { return SameName(key.name, name); });
  return found == keys_.end() ? nullptr : &*found;
}

bool Input::KeyDown(std::string_view name) const {
  const Key* key = FindKey(name);
  return key && key->pressed;
}

float Input::ConsumeScroll() {
  scrollConsumed_ = true;
  return wheel_;
}

// With 2 wheel steps and a pinch of 10 this gives 10 + 2 * 40 = 90, or 10 once ConsumeScroll has
// been called in the frame.
float Input::pinch() const { return pinchPixels_ + (scrollConsumed_ ? 0 : wheel_ * kPinchPixelsPerWheelStep); }

}  // namespace engine
