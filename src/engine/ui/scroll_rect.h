// A scroll view: content moved inside a viewport by drags and the wheel, with inertia after a fling and an
// elastic or clamped edge. The viewport (this object unless set) clips the content when it carries a RectMask.
// Movement runs in the widgets' layout step on unscaled time, so a paused game still scrolls.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public PointerHandler {
 public:
  enum class Movement { Unrestricted, Elastic, Clamped };
  static constexpr float kStopSpeed = 1;  // canvas pixels a second under which inertia ends

  Handle<RectTransform> content;
  Handle<RectTransform> viewport;  // empty: this object
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  float scrollSensitivity = 40;     // canvas pixels per wheel notch
  // Called with the content's anchored position whenever it moved.
  Listeners<vec2> onValueChanged;

  [[nodiscard]] vec2 velocity() const { return velocity_; }
  [[nodiscard]] bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = vec2(0); }
  // 0 to 1 along each axis: (0, 0) is the bottom left of the content, (0, 1) its top. A position set while the
  // content is still being filled, or the view is scaled to nothing as a window opens, is set again by the next
  // layout step (until it can be, or the player scrolls).
  [[nodiscard]] vec2 normalizedPosition() const;
  void SetNormalizedPosition(vec2 position);

  void OnBeginDrag(PointerEventData& event) override;
  void OnDrag(PointerEventData& event) override;
  void OnEndDrag(PointerEventData& event) override;
  void OnScroll(PointerEventData& event) override;
  [[nodiscard]] bool Handles(PointerEventType type) const override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Ui;
  // The layout step: inertia and the edge; true when the content moved.
  bool Step(float dt);
  // How far the content would have to move on each axis to sit inside the viewport, with its anchored
  // position at `position` (now when not given).
  [[nodiscard]] vec2 Overshoot(std::optional<vec2> position = std::nullopt) const;
  [[nodiscard]] RectTransform* ViewportRect() const;
  [[nodiscard]] float CanvasScale() const;
  void MoveBy(vec2 delta);
  // Moves the content to `position`; false when the rectangles cannot tell where that is yet.
  bool PlaceAt(vec2 position);

  vec2 velocity_{0};
  vec2 lastPosition_{0};                // at the previous step, for the drag's speed and change events
  vec2 laidPosition_{0};                // when the rectangles were last computed
  std::optional<vec2> wantedPosition_;  // normalized, for the next layout step
  bool dragging_ = false;
  bool notifyPending_ = false;
  double lastDragTime_ = 0;
};

}  // namespace engine
