// Pointer events: what widgets and colliders hear of touches, the left mouse button and the wheel.
//
// The widgets' event system owns the pointer's state: which object took the press, whether the pointer has
// moved far enough to be a drag, and when a release is a click. A press or a wheel turn that no widget takes
// is offered to the world (colliders) through Physics::DispatchPointer(event): it finds the object under
// `event.position`, delivers the event to that object's handlers and writes the object into `event.target`.
// From then on the event system sends the rest of that press (up, click, drags) to `event.target` itself, so
// widgets and colliders behave alike.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;

// One change of a pointer during a frame, in screen pixels (origin bottom left), as Input records it.
struct PointerSample {
  enum class Kind { Down, Move, Up, Wheel };
  Kind kind = Kind::Move;
  int pointerId = 0;  // 0: the mouse or the first touch
  vec2 position{0};
  vec2 wheel{0};  // Wheel only: notches, y up
};

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  int pointerId = 0;
  vec2 position{0};       // screen pixels
  vec2 pressPosition{0};  // where the press began
  vec2 delta{0};          // screen pixels moved since the previous event of this pointer
  vec2 scrollDelta{0};    // Scroll only: notches, y up
  bool dragging = false;
  // The object whose handlers took the press (or the scroll); the world dispatch sets it for colliders.
  Handle<Object> target;
  // A handler sets this to stop the event from going on to the parents of the target.
  bool used = false;
};

// Implemented by components next to Component (class Button : public Component, public PointerHandler). The
// event system looks for handlers on the object under the pointer, then on its parents: the first object with a
// handler for the event's kind takes it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEvent& /*event*/) {}
  virtual void OnPointerUp(PointerEvent& /*event*/) {}
  virtual void OnPointerClick(PointerEvent& /*event*/) {}
  virtual void OnBeginDrag(PointerEvent& /*event*/) {}
  virtual void OnDrag(PointerEvent& /*event*/) {}
  virtual void OnEndDrag(PointerEvent& /*event*/) {}
  virtual void OnScroll(PointerEvent& /*event*/) {}
  // Which kinds this handler wants; a parent that wants drags gets them while a child button gets the click.
  [[nodiscard]] virtual bool Handles(PointerEventType /*type*/) const { return true; }
};

// Calls the handler's method for the event's type.
inline void Deliver(PointerHandler& handler, PointerEvent& event) {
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
