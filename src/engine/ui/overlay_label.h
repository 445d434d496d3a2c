// Keeps a widget on a screen canvas over a point of the world: the heads of walking people, a bubble over a
// seat. Each layout step it projects the target's position (plus offset) with Ui::WorldToScreen (the main
// camera's view) and moves its widget there; the widget and its children are hidden while the point is behind
// the camera or there is no camera.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;

class OverlayLabel : public Component {
 public:
  Handle<Object> target;
  vec3 worldOffset{0};
  vec2 screenOffset{0};  // canvas pixels

  [[nodiscard]] bool visible() const { return visible_; }

 private:
  friend class Ui;
  bool visible_ = false;
};

}  // namespace engine
