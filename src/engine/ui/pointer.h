// Pointer events: what widgets and colliders hear of the touch (or the left mouse button) and the wheel. Input
// records what the pointer did; these are what it means to the thing under it.
//
// The widgets' event system owns the pointer's state: which object took the press, whether the pointer has
// moved far enough to be a drag, and when a release is a click. A press or a wheel turn that no widget takes
// is offered to the world (colliders) through Physics::DispatchPointer(ray, event), with the main camera's ray
// through `event.position`: it finds the object hit, delivers the event to that object's handlers and writes
// the object into `event.target`.
// From then on the event system sends the rest of that press (up, click, drags) to `event.target` itself, so
// widgets and colliders behave alike.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEventData {
  PointerEventType type = PointerEventType::Down;
  vec2 position{0};       // screen pixels
  vec2 pressPosition{0};  // where the press began
  vec2 delta{0};          // screen pixels moved since the previous event of this press
  vec2 scrollDelta{0};    // Scroll only: notches, y up
  bool dragging = false;
  // The object whose handlers took the press (or the scroll); the world dispatch sets it for colliders.
  Handle<Object> target;
};

// Implemented by components next to Component (class Button : public Component, public PointerHandler). The
// event system looks for handlers on the object under the pointer, then on its parents: the first object with a
// handler for the event's kind takes it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEventData& /*event*/) {}
  virtual void OnPointerUp(PointerEventData& /*event*/) {}
  virtual void OnPointerClick(PointerEventData& /*event*/) {}
  virtual void OnBeginDrag(PointerEventData& /*event*/) {}
  virtual void OnDrag(PointerEventData& /*event*/) {}
  virtual void OnEndDrag(PointerEventData& /*event*/) {}
  virtual void OnScroll(PointerEventData& /*event*/) {}
  // Which kinds this handler wants; a parent that wants drags gets them while a child button gets the click.
  [[nodiscard]] virtual bool Handles(PointerEventType /*type*/) const { return true; }
};

// Calls the handler's method for the event's type.
inline void Deliver(PointerHandler& handler, PointerEventData& event) {
  switch (event.type) {
    case PointerEventType::Down:
      handler.OnPointerDown(event);
      break;
    case PointerEventType::Up:
      handler.OnPointerUp(event);
      break;
    case PointerEventType::Click:
      handler.OnPointerClick(event);
      break;
    case PointerEventType::BeginDrag:
      handler.OnBeginDrag(event);
      break;
    case PointerEventType::Drag:
      handler.OnDrag(event);
      break;
    case PointerEventType::EndDrag:
      handler.OnEndDrag(event);
      break;
    case PointerEventType::Scroll:
      handler.OnScroll(event);
      break;
  }
}

}  // namespace engine
