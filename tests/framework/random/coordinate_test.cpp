/*
 * Checks the conversions between world, screen and widget space, and whether a screen point lies
 * on a widget. The tests share a camera and take points straight ahead of it, which must land in
 * the middle of the screen, so expected values follow without repeating the projection maths.
 */
#include "framework/random/coordinate_tool.h"

#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/tools/tool_mgr.h"

namespace framework {
namespace {

using engine::vec2;
using engine::vec3;

class CoordinateTest : public testing::FrameworkTest {
 protected:
  // The camera stands away from the origin, so a direction that wrongly included its position
  // would fail. The UI gets the device's screen size, the same one Centre uses.
  CoordinateTest() {
    camera.transform().SetPosition({5, 2, -3});
    engine.ui().SetScreenSize(engine.device().screen);
  }
  [[nodiscard]] vec2 Centre() const { return vec2(engine.device().screen) / 2.f; }
  [[nodiscard]] vec3 Ahead(float distance) const {
    return camera.transform().position() + camera.transform().forward() * distance;
  }
  static void ExpectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
  }

  engine::Camera& camera = engine.scene().Create("Camera").Add<engine::Camera>();
};

TEST_F(CoordinateTest, TheCameraDirectionThroughTheCentreIsItsForwardAxis) {
  const vec2 screen = coordinateTool::World2Screen(camera, Ahead(10));
  EXPECT_NEAR(screen.x, Centre().x, 1e-2f);
  EXPECT_NEAR(screen.y, Centre().y, 1e-2f);
  // To the near plane, not normalised, and independent of where the camera stands.
  ExpectNear(ToolMgr::GetCameraDir(camera, Centre()), camera.transform().forward() * camera.nearClip);
  // Off centre it leans towards the point.
  EXPECT_GT(ToolMgr::GetCameraDir(camera, Centre() + vec2(100, 0)).x, 0);

  // Orthographic rays are parallel, so even a point near the corner gives the plain forward axis,
  // this time not scaled by the near distance.
  camera.projection = engine::Camera::Projection::Orthographic;
  ExpectNear(ToolMgr::GetCameraDir(camera, {10, 10}), camera.transform().forward());
}

TEST_F(CoordinateTest, AWorldPointLandsInAWidgetsOwnSpaceAndTapsOnWidgetsAreSeen) {
  engine::Object& root = engine.scene().Create("Canvas");
  root.Add<engine::RectTransform>();
  auto& canvas = root.Add<engine::Canvas>();
  engine::Object& marker = engine.scene().Create("Marker", &root);
  auto& widget = marker.Add<engine::RectTransform>();
  widget.anchoredPosition = {100, 0};  // right of the canvas's centre, pivot in the middle
  marker.Add<engine::Image>();
  engine.Frame();

  // The world point falls on the screen's centre, while the widget's pivot is 100 canvas pixels to
  // the right of it. Seen from the pivot, the point is therefore at x = -100.
  const vec2 local = coordinateTool::World2GUI(widget, camera, Ahead(10));
  // In canvas pixels, which the screen's scale of the canvas converts into.
  EXPECT_NEAR(local.x, -100, 1e-2f);
  EXPECT_NEAR(local.y, 0, 1e-2f);
  EXPECT_TRUE(ToolMgr::ScenePosOnUI(Centre() + canvas.CanvasToScreen({100, 0})));
  // The image does not reach back to the centre, and the canvas around it does not count as a
  // widget that was hit.
  EXPECT_FALSE(ToolMgr::ScenePosOnUI(Centre()));
  EXPECT_FALSE(ToolMgr::ScenePosOnUI({1, 1}));
}

}  // namespace
}  // namespace framework
