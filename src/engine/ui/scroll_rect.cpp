/*
 * Scrolls by writing the content's anchored position, moved by drags, the wheel or a requested
 * normalized position. The handlers move it at once; Step, run by the layout once the rectangles
 * are computed, adds inertia, the spring or the clamp and reports whether listeners and a second
 * layout are due. Overshoot measures the edges for both: it shifts the last layout's rectangles by
 * the movement since laidPosition_, so several moves between layouts add up.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Canvas pixels from the edge at which a spring-back ends.
constexpr float kSnapDistance = 0.05f;

// How far a content edge may be pulled past the viewport: resistance grows with the distance.
float RubberBand(float overshoot, float viewSize) {
  // The result approaches viewSize as the pull grows: in a view of 1000, 100 shows as about 52 and
  // 1000 as about 355.
  return (1 - 1 / (std::abs(overshoot) * 0.55f / viewSize + 1)) * viewSize * (overshoot < 0 ? -1.0f : 1.0f);
}

// The content's rectangle in the viewport's own space.
Rect ContentInViewport(const RectTransform& content, const RectTransform& viewport) {
  const Rect canvas = content.canvasRect();
  const vec2 low = viewport.CanvasToLocal(canvas.min());
  const vec2 high = viewport.CanvasToLocal(canvas.max());
  // A mirrored viewport swaps the corners, so they are sorted again before the size is taken.
  const vec2 min = glm::min(low, high), max = glm::max(low, high);
  return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace

RectTransform* ScrollRect::ViewportRect() const {
  if (RectTransform* set = viewport.get()) return set;
  return object().Get<RectTransform>();
}

float ScrollRect::CanvasScale() const {
  const Canvas* canvas = object().GetInParent<Canvas>();
  return canvas ? canvas->scale() : 1.0f;
}

vec2 ScrollRect::Overshoot(std::optional<vec2> position) const {
  const RectTransform* view = ViewportRect();
  const RectTransform* moved = content.get();
  if (!view || !moved) return vec2(0);
  const Rect viewRect = view->rect();
  Rect inside = ContentInViewport(*moved, *view);
  // The rectangles are those of the last layout; shift them by what the position changed since.
  const vec2 delta = position.value_or(moved->anchoredPosition) - laidPosition_;
  inside.x += delta.x;
  inside.y += delta.y;
  vec2 offset(0);
  const std::array<bool, 2> axes{horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    const float viewMin = viewRect.min()[axis], viewMax = viewRect.max()[axis];
    const float contentMin = inside.min()[axis], contentMax = inside.max()[axis];
    if (contentMax - contentMin <= viewMax - viewMin) {
      // Shorter than the view: rests against the start (top for lists, left for rows).
      offset[axis] = axis == 1 ? viewMax - contentMax : viewMin - contentMin;
    } else if (contentMin > viewMin) {
      offset[axis] = viewMin - contentMin;
    } else if (contentMax < viewMax) {
      offset[axis] = viewMax - contentMax;
    }
  }
  return offset;
}

void ScrollRect::MoveBy(vec2 delta) {
  RectTransform* moved = content.get();
  if (!moved) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  vec2 position = moved->anchoredPosition + delta;
  if (movement == Movement::Clamped) position += Overshoot(position);
  moved->anchoredPosition = position;
}

bool ScrollRect::Step(float dt) {
  RectTransform* moved = content.get();
  if (!moved || dt <= 0) return false;
  // Comes before the position is read, so that the code below starts from the placed content; a
  // failed placement stays wanted for the next step.
  if (wantedPosition_ && PlaceAt(*wantedPosition_)) wantedPosition_.reset();
  vec2 position = moved->anchoredPosition;
  const vec2 offset = Overshoot();
  const std::array<bool, 2> axes{horizontal, vertical};
  if (dragging_) {
    // OnDrag has already moved the content; this samples its speed for the fling. With dt 0.02, a
    // move of 12 measures 600 a second, of which a fifth is blended in.
    const vec2 measured = (position - lastPosition_) / dt;
    velocity_ = glm::mix(velocity_, measured, std::min(1.0f, dt * 10));
  } else {
    for (int axis = 0; axis < 2; ++axis) {
      if (!axes[axis]) {
        velocity_[axis] = 0;
        continue;
      }
      if (movement == Movement::Elastic && std::abs(offset[axis]) < kSnapDistance &&
          std::abs(velocity_[axis]) < kStopSpeed) {
        // The spring only nears its goal: finish it once the rest is invisible.
        position[axis] += offset[axis];
        velocity_[axis] = 0;
      } else if (movement == Movement::Elastic && offset[axis] != 0) {
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], velocity_[axis], elasticity, dt);
      } else if (inertia) {
        // The power keeps the slowing independent of the frame rate: at 0.135, a speed of 1000 is
        // about 367 after half a second and 135 after one.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    if (movement == Movement::Clamped) {
      // Measured at the new position, since inertia may just have crossed the edge; only an axis
      // that was pushed back loses its speed.
      const vec2 clamp = Overshoot(position);
      position += clamp;
      for (int axis = 0; axis < 2; ++axis)
        if (clamp[axis] != 0) velocity_[axis] = 0;
    }
    moved->anchoredPosition = position;
  }
  // Also catches moves made by the handlers since the previous step.
  const bool changed = position != lastPosition_ || notifyPending_;
  lastPosition_ = position;
  notifyPending_ = false;
  return changed;
}

void ScrollRect::OnBeginDrag(PointerEventData& /*event*/) {
  dragging_ = true;
  // Otherwise the next step would pull the content out from under the finger.
  wantedPosition_.reset();
  velocity_ = vec2(0);
  if (const RectTransform* moved = content.get()) lastPosition_ = moved->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& event) {
  RectTransform* moved = content.get();
  const RectTransform* view = ViewportRect();
  if (!moved || !view) return;
  vec2 delta = event.delta / CanvasScale();
  if (movement == Movement::Elastic) {
    // Past an edge the content follows the finger less and less.
    const vec2 before = Overshoot();
    const vec2 after = Overshoot(moved->anchoredPosition + delta);
    for (int axis = 0; axis < 2; ++axis) {
      if (after[axis] == 0) continue;
      const float viewSize = view->size()[axis];
      // Starting inside the edge, a delta of 150 that ends 100 past it has after -100 and inside
      // 50; in a view of 1000 the content moves about 50 + 52.
      const float inside = delta[axis] + after[axis] - before[axis];  // the part of the move before the edge
      const float past = -after[axis];
      delta[axis] = inside + RubberBand(past, viewSize) - RubberBand(-before[axis], viewSize);
    }
  }
  MoveBy(delta);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
  dragging_ = false;
  if (!inertia) velocity_ = vec2(0);
}

void ScrollRect::OnScroll(PointerEventData& event) {
  // Turning the wheel up shows what lies above (or, in a row, to the left).
  wantedPosition_.reset();
  vec2 delta = -event.scrollDelta * scrollSensitivity;
  // A row has no vertical travel, so the wheel's y drives x, with the sign that brings the left
  // side into view.
  if (horizontal && !vertical) delta = vec2(event.scrollDelta.y * scrollSensitivity, 0);
  velocity_ = vec2(0);
  MoveBy(delta);
  if (movement != Movement::Clamped) {
    // The wheel never leaves the content past its edge.
    if (RectTransform* moved = content.get()) moved->anchoredPosition += Overshoot();
  }
  notifyPending_ = true;
}

bool ScrollRect::Handles(PointerEventType type) const {
  // Down is left out, so a press goes to a button in the list while the drag still finds this
  // view.
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag || type == PointerEventType::EndDrag ||
         type == PointerEventType::Scroll;
}

void ScrollRect::OnEnable() { Engine::Current().ui().Track(*this, true); }

void ScrollRect::OnDisable() {
  Engine::Current().ui().Track(*this, false);
  // A disabled component is sent no EndDrag; without this, Step would stay in its dragging branch
  // once the view is enabled again.
  dragging_ = false;
  velocity_ = vec2(0);
}

vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* view = ViewportRect();
  const RectTransform* moved = content.get();
  if (!view || !moved) return vec2(0);
  const Rect inside = ContentInViewport(*moved, *view);
  const Rect viewRect = view->rect();
  vec2 result(0);
  for (int axis = 0; axis < 2; ++axis) {
    // Content of 1500 in a view of 500 has a range of 1000; its low edge 250 below the view's
    // gives 0.25.
    const float range = inside.max()[axis] - inside.min()[axis] - (viewRect.max()[axis] - viewRect.min()[axis]);
    result[axis] = range > 0 ? std::clamp((viewRect.min()[axis] - inside.min()[axis]) / range, 0.0f, 1.0f) : 0.0f;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(vec2 position) {
  // Kept even when the placement below succeeds, because the rectangles may be stale; Step repeats
  // it after a layout.
  wantedPosition_ = position;
  PlaceAt(position);
}

bool ScrollRect::PlaceAt(vec2 position) {
  const RectTransform* view = ViewportRect();
  RectTransform* moved = content.get();
  if (!view || !moved) return false;
  const Rect inside = ContentInViewport(*moved, *view);
  const Rect viewRect = view->rect();
  if (!std::isfinite(inside.x) || !std::isfinite(inside.y) || !std::isfinite(inside.width) ||
      !std::isfinite(inside.height))
    return false;  // a view scaled to nothing maps the content nowhere
  for (int axis = 0; axis < 2; ++axis) {
    const float range = inside.max()[axis] - inside.min()[axis] - (viewRect.max()[axis] - viewRect.min()[axis]);
    // Content that fits has nowhere to scroll; the axis stays put and the placement still counts
    // as done.
    if (range <= 0) continue;
    const float wantedMin = viewRect.min()[axis] - std::clamp(position[axis], 0.0f, 1.0f) * range;
    moved->anchoredPosition[axis] += wantedMin - inside.min()[axis];
  }
  // A leftover fling would carry the content off the requested place.
  velocity_ = vec2(0);
  notifyPending_ = true;
  return true;
}

}  // namespace engine
