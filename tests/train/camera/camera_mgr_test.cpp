/*
 * Drives the camera manager through bus messages and injected pointer and pinch input, then
 * compares the camera with a goal worked out from the track. Many tests first run 1.1 seconds so
 * the camera settles over its starting distance of 141.5, then act and wait either a fixed time or
 * for the message that ends a flight. Target values such as the rest distance and zoom are checked
 * right after the input, while the camera's own position and field of view are checked only once
 * they have eased there. The train length set on the carriage view manager bounds the drag range,
 * so a test that needs the far end shortens it.
 */
#include "train/camera/camera_mgr.h"
#include "train/camera/billboard.h"

#include "../track/stage_test.h"
#include "engine/input/input.h"
#include "framework/bus/send.h"
#include "framework/window/base_window.h"
#include "framework/window/ui_root.h"
#include "framework/window/window_info.h"
#include "framework/window/window_mgr.h"

namespace game {
namespace {

using engine::vec3;
using framework::Send;
using framework::SendType;

// The three windows need no behaviour, only separate types, because the tests open and close
// windows by type.
class MainScreen : public framework::BaseWindowWrapper<MainScreen> {};
class TopBar : public framework::BaseWindowWrapper<TopBar> {};
class Popup : public framework::BaseWindowWrapper<Popup> {};

class CameraMgrTest : public testing::StageTest {
 protected:
  // A long train, so that rest points after flights are not held by the end of the drag range.
  CameraMgrTest() { NewCarriageViewMgr::Instance().MaxTruckLength = kTrainLength; }
  // Puts the far end of the drag range at 126.5 + 200 + 10 = 336.5.
  static constexpr float kTrainLength = 200;

  // Worked out anew at each call from the current rest distance and lane, so it stays right after
  // a drag, a flight or a lane change.
  static vec3 RestGoal() { return Lanes().GetByDistance(View().TargetPos()).position + CameraMgr::FocusLocalPos; }
  static engine::Object& Thing(vec3 at) {
    auto& thing = Eng().scene().Create("Thing");
    thing.transform().SetPosition(at);
    return thing;
  }
  // Press, move and release each get a frame of their own, so the manager sees a whole gesture.
  // The x stays at 270, which makes the drag purely vertical.
  static void Drag(float fromY, float toY) {
    auto& input = Eng().input();
    input.InjectPointer(engine::PointerPhase::Down, {270, fromY});
    Eng().Frame();
    input.InjectPointer(engine::PointerPhase::Moved, {270, toY});
    Eng().Frame();
    input.InjectPointer(engine::PointerPhase::Up, {270, toY});
    Eng().Frame();
  }
};

TEST_F(CameraMgrTest, RestsOverTheTrackBehindTheLocomotive) {
  // The rest distance is already there before any frame has run; only the camera itself needs time
  // to reach it.
  EXPECT_FLOAT_EQ(View().TargetPos(), 141.5f);
  Frames(1.1);
  const vec3 goal = RestGoal();
  EXPECT_NEAR(glm::distance(CameraTransform().position(), goal), 0, 1e-3);
  EXPECT_NEAR(View().CameraViewCenter().y, Lanes().GetByDistance(141.5f).position.y + 3, 1e-4);
}

TEST_F(CameraMgrTest, BillboardsTurnToTheCameraAfterTheFrame) {
  engine::Object& label = Thing({0, 3, 100});
  // Starts the label at an angle of its own, so that matching the camera must be the billboard's
  // doing.
  label.transform().SetEulerAngles({0, 45, 0});
  label.Add<Billboard>();
  Eng().Frame();
  const engine::quat camera = CameraMgr::Instance().GetCameraRotation();
  // A quaternion and its negative describe the same rotation, hence the absolute value: close to 1
  // means the same facing either way.
  EXPECT_GT(std::abs(glm::dot(label.transform().rotation(), camera)), 0.999999f);
}

TEST_F(CameraMgrTest, FollowsTheRestPointThroughALaneChange) {
  Frames(1.1);
  Lanes().SetNextPath(1);
  Frames(3.2);
  // Only x is compared, since that is where the lanes differ: the new lane's x plus the camera's
  // fixed offset.
  EXPECT_NEAR(CameraTransform().position().x, kLaneX[1] + CameraMgr::FocusLocalPos.x, 1e-3);
}

TEST_F(CameraMgrTest, DraggingMovesAlongTheTrainAndStopsAtEitherEnd) {
  Frames(1.1);
  // Replaces the fixture's 200 so one long drag can reach the far end, now 126.5 + 60 + 10 =
  // 196.5.
  NewCarriageViewMgr::Instance().MaxTruckLength = 60;
  Drag(400, 450);
  const float moved = View().TargetPos();
  EXPECT_GT(moved, 141.5f);  // a finger moving up looks further back
  Drag(100, 900);
  EXPECT_FLOAT_EQ(View().TargetPos(), 126.5f + 60 + 10);
  Drag(900, 100);
  EXPECT_FLOAT_EQ(View().TargetPos(), 126.5f);
  // One click message per gesture, however many frames it lasted and even when the drag ran into
  // an end.
  EXPECT_EQ(Heard(SendType::PlayerClick).size(), 3u);
}

TEST_F(CameraMgrTest, AThirdOpenWindowStopsDragAndPinchButNotTheEasing) {
  engine::Object& root = Eng().scene().Create("UIRoot");
  for (std::string_view name : framework::UIRootTwoD::kCanvasNames) Eng().scene().Create(std::string(name), &root);
  root.Add<framework::UIRootTwoD>();
  // The window argument is passed only for its type: decltype picks the component that the
  // template adds to each object made from it.
  auto add = [](std::string_view name, auto window) {
    Eng().resources().AddTemplate("ui/Win_" + std::string(name), [](engine::Object& made) {
      made.Add<framework::WindowInfo>();
      made.Add<decltype(window)>();
    });
  };
  add("MainScreen", MainScreen{});
  add("TopBar", TopBar{});
  add("Popup", Popup{});
  auto& windows = framework::WindowMgr::Instance();
  windows.OpenWindow<MainScreen>();
  windows.OpenWindow<TopBar>();
  Frames(1.1);
  Drag(400, 450);
  // Proves that dragging still works with two windows open, and is the value the third window must
  // freeze.
  const float twoOpen = View().TargetPos();
  EXPECT_GT(twoOpen, 141.5f);

  windows.OpenWindow<Popup>();
  Drag(400, 450);
  Eng().input().InjectPinch(2000);
  Frames(0.1);
  EXPECT_FLOAT_EQ(View().TargetPos(), twoOpen);
  // The zoom stays at its starting 50; had the pinch been taken, it would have gone to 45, as it
  // does at the end of this test.
  EXPECT_FLOAT_EQ(View().GetOrSize(), 50);
  // A focus by message isn't player input, so it passes the window limit, and the field of view
  // still eases to the 60 it names.
  Send::SendMsg(SendType::CameraFocus, {&Thing({0, 0, 0}).transform(), 60});
  Frames(1.5);
  EXPECT_NEAR(View().MainCamera()->fieldOfView, 60, 0.05);

  windows.CloseWindow<Popup>();
  Eng().input().InjectPinch(2000);
  Frames(0.1);
  EXPECT_FLOAT_EQ(View().GetOrSize(), 45);
}

TEST_F(CameraMgrTest, APinchZoomsWithinItsLimits) {
  // Either pinch is far larger than the zoom range, so each case lands on a limit: 70 at the
  // widest, 45 at the closest.
  const struct {
    float pixels;
    float zoom;
  } cases[] = {{-2000, 70}, {2000, 45}};
  for (const auto& [pixels, zoom] : cases) {
    Eng().input().InjectPinch(pixels);
    Eng().Frame();
    EXPECT_FLOAT_EQ(View().GetOrSize(), zoom) << pixels;
    // The target zoom jumps at once while the field of view eases after it; the flag stays up for
    // the pinch and must have dropped once the view has settled.
    EXPECT_TRUE(View().isDragging);
    Frames(1.5);
    EXPECT_NEAR(View().MainCamera()->fieldOfView, zoom, 0.05) << pixels;
    EXPECT_FALSE(View().isDragging);
  }
}

TEST_F(CameraMgrTest, AFocusFlightEndsInTheNormalViewOverWhatItFocused) {
  auto& thing = Thing({0, 2.5f, 135 - 200});
  // The 30 lies below the 45 at which a pinch stops, so this also shows that the pinch limits
  // don't apply to a focus.
  Send::SendMsg(SendType::CameraFocus, {&thing.transform(), 30});
  EXPECT_FLOAT_EQ(View().GetOrSize(), 30);  // a zoom the payload names is taken as it is
  ASSERT_TRUE(WaitFor([&] { return !Heard(SendType::OnCameraFocusOver).empty(); }));
  EXPECT_NEAR(glm::distance(CameraTransform().position(), thing.transform().position() + CameraMgr::FocusLocalPos), 0,
              1e-3);
  EXPECT_FALSE(View().Goal.get());
  // The rest distance has moved to the focused thing's place along the track, so the camera stays
  // there instead of returning to 141.5.
  EXPECT_NEAR(View().TargetPos(), TrainLineMgr::ProjectLenght(thing.transform().position()), 1e-3);
  // Runs on past the arrival to catch a second end message or a camera that drifts off once the
  // flight is over.
  Frames(1.2);
  EXPECT_EQ(Heard(SendType::OnCameraFocusOver).size(), 1u);
  EXPECT_NEAR(glm::distance(CameraTransform().position(), RestGoal()), 0, 1e-3);
  EXPECT_NEAR(View().MainCamera()->fieldOfView, 30, 0.05);
}

TEST_F(CameraMgrTest, AFocusWithoutAZoomTakesTheClosest) {
  Send::SendMsg(SendType::CameraFocus, {&Thing({0, 0, 0}).transform()});
  EXPECT_FLOAT_EQ(View().GetOrSize(), 45);
}

TEST_F(CameraMgrTest, AGoalDestroyedInFlightSendsTheCameraToItsRestPoint) {
  auto& thing = Thing({0, 2.5f, -100});
  Send::SendMsg(SendType::CameraFocus, {&thing.transform()});
  // Long enough for the flight to be under way but not over, so the goal vanishes while the camera
  // is heading for it.
  Frames(0.1);
  thing.Destroy();
  ASSERT_TRUE(WaitFor([&] { return !Heard(SendType::OnCameraFocusOver).empty(); }));
  // The flight must still report its end, and the camera lands over the untouched 141.5, not where
  // the thing stood.
  const vec3 rest = Lanes().GetByDistance(141.5f).position + CameraMgr::FocusLocalPos;
  EXPECT_NEAR(glm::distance(CameraTransform().position(), rest), 0, 1e-3);
}

TEST_F(CameraMgrTest, ANearViewFollowsTheModelUntilSentBack) {
  auto& model = Thing({1, 2.5f, -20});
  Send::SendMsg(SendType::MoveCameraNear, {&model.transform(), false, vec3{0, 1, 0}});
  ASSERT_TRUE(WaitFor([&] { return !Heard(SendType::HiddenWall).empty(); }));
  EXPECT_EQ(Heard(SendType::HiddenWall)[0].numbers, std::vector<double>{0});
  // Moved only after the near view has begun, so the next check passes only if the camera follows
  // the model. The expected point is {1, 2.5, -22} plus the payload's {0, 1, 0}, which gives {1,
  // 3.5, -22}, plus the near view's offset.
  model.transform().SetPosition({1, 2.5f, -22});
  Frames(0.5);
  EXPECT_NEAR(glm::distance(CameraTransform().position(), vec3{1, 3.5f, -22} + CameraMgr::FocusLocalPos2), 0, 1e-3);
  // No drag while looking at a model.
  const float rest = View().TargetPos();
  Drag(100, 900);
  EXPECT_FLOAT_EQ(View().TargetPos(), rest);

  Send::SendMsg(SendType::MoveCameraBack);
  // The wall message comes with the call back itself, before any frame: 0 went out for the near
  // view, 1 for leaving it.
  EXPECT_EQ(Heard(SendType::HiddenWall).back().numbers, std::vector<double>{1});
  Frames(1.2);
  EXPECT_NEAR(glm::distance(CameraTransform().position(), RestGoal()), 0, 1e-3);
  EXPECT_FLOAT_EQ(View().GetOrSize(), 45);
}

TEST_F(CameraMgrTest, ANearViewThatRecentresKeepsDoingSoForTheNextFocus) {
  auto& model = Thing({0, 0, 0});
  // The true asks for recentring. The later focus carries no such flag, so it can only have it
  // from here.
  Send::SendMsg(SendType::MoveCameraNear, {&model.transform(), true});
  Send::SendMsg(SendType::MoveCameraBack);
  auto& carriage = Thing({50, 0, 0});
  // The leaves stand at x 52 and 54 in the world, so the recentred goal is 53; the carriage's own
  // 50 isn't counted in.
  for (vec3 leaf : {vec3{2, 0, 0}, vec3{4, 0, 0}}) {
    auto& child = Eng().scene().Create("Leaf", &carriage);
    child.transform().SetLocalPosition(leaf);
  }
  Send::SendMsg(SendType::CameraFocus, {&carriage.transform()});
  ASSERT_TRUE(WaitFor([&] { return !Heard(SendType::OnCameraFocusOver).empty(); }));
  EXPECT_NEAR(glm::distance(CameraTransform().position(), vec3{53, 0, 0} + CameraMgr::FocusLocalPos), 0, 1e-3);
}

TEST_F(CameraMgrTest, ALaneChangeRaisesOnlyASlowFlight) {
  // During a lane change 20 is the least flight speed: 12 is lifted to it, while 50 is already
  // faster and stays.
  const struct {
    float speed;
    float raised;
  } cases[] = {{12, 20}, {50, 50}};
  for (const auto& [speed, raised] : cases) {
    View().AnimSpeed = speed;
    Send::SendMsg(SendType::TrainRotate, {true});
    EXPECT_FLOAT_EQ(View().AnimSpeed, raised) << speed;
  }
  View().AnimSpeed = 12;
  Send::SendMsg(SendType::TrainRotate, {false});
  EXPECT_FLOAT_EQ(View().AnimSpeed, 12);
}

TEST_F(CameraMgrTest, FlightSpeedGrowsWithTheDistanceAndIsFixedDuringALaneChange) {
  Frames(1.1);
  // Taking the offset off the camera's position gives the point it looks at now; 2 units further
  // makes a very short flight.
  const vec3 near = CameraTransform().position() - CameraMgr::FocusLocalPos + vec3{0, 0, -2};
  Send::SendMsg(SendType::CameraFocus, {&Thing(near).transform()});
  EXPECT_FLOAT_EQ(View().AnimSpeed, CameraMgr::CameraSlowMoveSpeed);
  // No frame has run, so the camera hasn't moved and the goal is 2 + 40 = 42 away. The speed is
  // twice that, 84.
  Send::SendMsg(SendType::CameraFocus, {&Thing(near + vec3{0, 0, -40}).transform()});
  EXPECT_NEAR(View().AnimSpeed, 2 * 42, 1e-3);
  // Starts a lane change; the same 42 units now get the fixed speed instead of 84.
  Lanes().SetNextPath(1);
  Send::SendMsg(SendType::CameraFocus, {&Thing(near + vec3{0, 0, -40}).transform()});
  EXPECT_FLOAT_EQ(View().AnimSpeed, CameraMgr::CameraFastMoveSpeedAtRotate);
}

TEST_F(CameraMgrTest, SeesOnlyWhatIsInFrontAndInsideThePicture) {
  Frames(1.1);
  const auto& camera = *View().MainCamera();
  EXPECT_TRUE(CameraMgr::IsInCameraView(Lanes().GetByDistance(141.5f).position, camera));
  // One unit straight behind the camera lies on its viewing axis, so it is refused for its depth
  // and not for falling outside the picture's edges.
  EXPECT_FALSE(CameraMgr::IsInCameraView(CameraTransform().position() - CameraTransform().forward(), camera));
  EXPECT_FALSE(CameraMgr::IsInCameraView(Lanes().GetByDistance(141.5f).position + vec3{100, 0, 0}, camera));
}

}  // namespace
}  // namespace game
