// Between the world, the screen and the widgets: where a world point is seen on screen, and where that lands
// inside a widget, for markers and pointers that follow things in the scene. Screen points are pixels from the
// bottom left, as the cameras and the pointer give them.
#pragma once

#include "engine/core/math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace framework {

class coordinateTool {
 public:
  // The screen point of `world` seen by `camera`.
  [[nodiscard]] static engine::vec2 World2Screen(const engine::Camera& camera, engine::vec3 world);
  // The point in `RT`'s own space at which `world`, seen by `AtCamera`, appears on screen. Widgets are laid out on
  // screen canvases with no camera of their own, so the canvas's scale takes the UI camera's place; a widget on no
  // screen canvas maps screen pixels one to one.
  [[nodiscard]] static engine::vec2 World2GUI(const engine::RectTransform& RT, const engine::Camera& AtCamera,
                                              engine::vec3 world);
};

}  // namespace framework
