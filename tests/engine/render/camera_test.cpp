/*
 * Checks how a camera maps between screen and world, which boxes it counts as visible, and which
 * camera of a scene is the main one. The engine has no window; its host reports a fixed 540 by 960
 * screen, so expected pixels and angles can be worked out by hand. Cameras are built by one helper
 * with a tilted pose away from the origin, and tests then change their public settings directly.
 * Answers have to follow those changes at once, with no frame run in between.
 */
#include <utility>  // first: an engine header below uses it without including it

#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Camera maths needs no window: a headless engine gives the screen size from the device.
class CameraMaths : public ::testing::Test {
 protected:
  static DeviceFacts Screen() {
    DeviceFacts device;
    device.screen = {540, 960};
    return device;
  }
  // Built before the engine, which takes it by reference and gets the screen size from it.
  FixedHost host{std::filesystem::temp_directory_path(), 1, Screen()};
  Engine engine{host};

  // The pose is off the origin and turned about two axes, so a swapped axis, a wrong sign or a
  // forgotten translation changes the results. Each call adds another camera to the same scene.
  Camera& MakeCamera(Camera::Projection projection) {
    Object& object = engine.scene().Create("Camera");
    object.transform().SetPosition({1, 8, -10});
    object.transform().SetEulerAngles({30, 15, 0});
    Camera& camera = object.Add<Camera>();
    camera.projection = projection;
    return camera;
  }
};

void ExpectVec(vec3 actual, vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraMaths, ScreenAndWorldPointsRoundTripInBothProjections) {
  for (auto projection : {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
    Camera& camera = MakeCamera(projection);
    // The points take in the centre, two opposite corners and one between. The third number is the
    // depth, from 0.5 to 300, and it has to survive the round trip as well.
    for (const vec3 screen : {vec3{270, 480, 5}, vec3{0, 0, 20}, vec3{540, 960, 0.5f}, vec3{100, 700, 300}}) {
      const vec3 world = camera.ScreenToWorldPoint(screen);
      // The tolerance is wider than the default because x and y are in pixels here: 0.02 is a
      // fiftieth of one.
      ExpectVec(camera.WorldToScreenPoint(world), screen, 2e-2f);
    }
    camera.object().Destroy();
  }
}

TEST_F(CameraMaths, CentreRayRunsAlongTheCameraAndSideRaysSpreadOnlyInPerspective) {
  Camera& camera = MakeCamera(Camera::Projection::Perspective);
  const vec3 forward = camera.transform().forward();
  const Ray centre = camera.ScreenPointToRay({270, 480});
  ExpectVec(centre.direction, forward);
  // A ray starts on the near plane, not at the eye.
  ExpectVec(centre.origin, camera.transform().position() + forward * camera.nearClip);
  // The top edge of a 60-degree view leans 30 degrees up from the forward axis.
  const Ray top = camera.ScreenPointToRay({270, 960});
  // For unit vectors the dot product is the cosine of the angle between them.
  EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, forward))), 30, 0.01f);
  camera.projection = Camera::Projection::Orthographic;
  // In an orthographic view even a corner's ray runs parallel to the axis; rays differ in where
  // they start, not in direction.
  ExpectVec(camera.ScreenPointToRay({0, 960}).direction, forward);
  // Screen points start bottom left: the top of the screen is up in the world.
  EXPECT_GT(glm::dot(camera.ScreenPointToRay({270, 960}).origin - centre.origin, camera.transform().up()), 0);
}

TEST_F(CameraMaths, FrustumKeepsWhatIsInViewAndDropsWhatIsBehindBeyondOrBeside) {
  Camera& camera = MakeCamera(Camera::Projection::Perspective);
  // Brought in so that the box at 120 lies beyond it.
  camera.farClip = 100;
  const vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  const vec3 right = camera.transform().right();
  // At depth 10 a 60-degree view reaches 10 * tan(30) = 5.8 up and down and 5.8 * 540 / 960 = 3.2
  // to each side. A box centred 30 to the right is therefore out with a half-size of 1, but with
  // 28 it reaches back across the edge. A box around the eye counts as visible although its centre
  // is behind the near plane.
  const struct {
    const char* what;
    Bounds bounds;
    bool visible;
  } cases[] = {
      {"ahead", {eye + forward * 10.f, vec3{1}}, true},
      {"behind", {eye - forward * 10.f, vec3{1}}, false},
      {"beyond the far plane", {eye + forward * 120.f, vec3{1}}, false},
      {"far to the side", {eye + forward * 10.f + right * 30.f, vec3{1}}, false},
      {"big and straddling the edge", {eye + forward * 10.f + right * 30.f, vec3{28}}, true},
      {"around the camera", {eye, vec3{2}}, true},
  };
  for (const auto& [what, bounds, visible] : cases) EXPECT_EQ(camera.IsVisible(bounds), visible) << what;
}

TEST_F(CameraMaths, TheViewFollowsTheCameraItsParentAndItsSettingsBetweenQuestions) {
  Object& rig = engine.scene().Create("Rig");
  Camera& camera = MakeCamera(Camera::Projection::Perspective);
  camera.object().SetParent(&rig);
  // Read after the parent is set, so the boxes below stay fixed in the world while camera and rig
  // move.
  const vec3 eye = camera.transform().position(), forward = camera.transform().forward();
  const Bounds ahead{eye + forward * 10.f, vec3{1}};
  const Bounds aside{eye + forward * 10.f + camera.transform().right() * 9.f, vec3{1}};
  const Bounds far{eye + forward * 120.f, vec3{1}};
  // Asked before anything changes, so a view worked out for this question and kept would give
  // wrong answers further down.
  ASSERT_TRUE(camera.IsVisible(ahead));
  ASSERT_FALSE(camera.IsVisible(aside));
  // At depth 10 the view now reaches 10 * tan(60) * 540 / 960 = 9.7 to each side, past the box
  // centred at 9.
  camera.fieldOfView = 120;  // wider: the box aside comes into view
  EXPECT_TRUE(camera.IsVisible(aside));
  camera.fieldOfView = 60;
  camera.viewport = {0, 0, 0.2f, 1};  // narrower: it goes out again
  EXPECT_FALSE(camera.IsVisible(aside));
  camera.viewport = {0, 0, 1, 1};
  EXPECT_TRUE(camera.IsVisible(far));
  camera.farClip = 100;
  EXPECT_FALSE(camera.IsVisible(far));
  camera.transform().Rotate({0, 180, 0});  // turned round
  EXPECT_FALSE(camera.IsVisible(ahead));
  // The second half turn completes a full one, so the camera faces the box again.
  camera.transform().Rotate({0, 180, 0});
  EXPECT_TRUE(camera.IsVisible(ahead));
  rig.transform().SetPosition({0, 500, 0});  // carried away by its parent
  EXPECT_FALSE(camera.IsVisible(ahead));
  camera.projection = Camera::Projection::Orthographic;
  // The box is now about 500 below the camera. As the camera looks 30 degrees down, that puts it
  // about 260 ahead along the axis and 433 below it, within these limits.
  camera.orthographicSize = camera.farClip = 1000;
  EXPECT_TRUE(camera.IsVisible(ahead));  // a view the size of the world
}

TEST_F(CameraMaths, MainIsTheLowestScreenCameraThatIsOn) {
  Camera& back = MakeCamera(Camera::Projection::Perspective);
  Camera& front = MakeCamera(Camera::Projection::Perspective);
  Camera& figure = MakeCamera(Camera::Projection::Perspective);
  back.depth = 0;
  front.depth = 5;
  // The lowest depth of the three, yet this camera is never the main one: it draws to a texture,
  // not to the screen.
  figure.depth = -3;
  figure.target = Texture::MakeTarget(64, 64);
  EXPECT_EQ(Camera::Main(engine.scene()), &back);
  back.SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine.scene()), &front);
  // A camera with a target measures its rectangle in the texture's pixels, not the screen's.
  EXPECT_EQ(figure.pixelRect(), (Rect{0, 0, 64, 64}));
  front.viewport = {0.5f, 0, 0.5f, 1};
  // The viewport is given in fractions of the screen: 0.5 * 540 = 270 for both the left edge and
  // the width.
  EXPECT_EQ(front.pixelRect(), (Rect{270, 0, 270, 960}));
}

}  // namespace
}  // namespace engine
