/*
 * Projects a world point through a camera to screen pixels and, for a widget, on through its
 * canvas into the widget's local space.
 */
#include "framework/random/coordinate_tool.h"

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace framework {

engine::vec2 coordinateTool::World2Screen(const engine::Camera& camera, engine::vec3 world) {
  const engine::vec3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

engine::vec2 coordinateTool::World2GUI(const engine::RectTransform& RT, const engine::Camera& AtCamera,
                                       engine::vec3 world) {
  const engine::vec2 screen = World2Screen(AtCamera, world);
  const engine::Canvas* canvas = RT.object().GetInParent<engine::Canvas>();
  // The pointer is tested first, so a widget with no canvas above it takes the raw pixels instead
  // of dereferencing null.
  const bool onScreen = canvas && canvas->space == engine::Canvas::Space::Screen;
  return RT.CanvasToLocal(onScreen ? canvas->ScreenToCanvas(screen) : screen);
}

}  // namespace framework
