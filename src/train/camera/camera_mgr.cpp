/*
 * Moves and zooms the main camera once per late frame: position, then eased zoom, then drag and
 * pinch, whose effect shows from the next step. Bus handlers set the state this step reads: Goal,
 * offsets, zoom target, speed and a callback for the arrival. With neither Goal nor callback the
 * camera blends to its rest point over targetPos; with either it flies at AnimSpeed.
 * CalCameraShouldAt supplies the destination for both and for the speed, so handlers set Goal and
 * offsets before calling SetCameraSpeed.
 */
#include "train/camera/camera_mgr.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "framework/window/window_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/track/train_line_mgr.h"

namespace game {
namespace {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

engine::Engine& Eng() { return engine::Engine::Current(); }

// Senders name the target by its transform or by its object; either is accepted.
engine::Object* TargetOf(const framework::Payload& objs) {
  if (!objs.Has(0)) return nullptr;
  const auto* ref = std::get_if<framework::ObjectRef>(&objs.values()[0].data());
  if (!ref) return nullptr;
  // The stored type key tells what the untyped pointer refers to, so the cast is made only after a
  // match.
  if (ref->type == &framework::detail::kTypeKey<engine::Transform>)
    return &static_cast<engine::Transform*>(ref->pointer)->object();
  if (ref->type == &framework::detail::kTypeKey<engine::Object>) return static_cast<engine::Object*>(ref->pointer);
  return nullptr;
}

// Ints and floats alike, for the optional zoom.
std::optional<float> NumberAt(const framework::Payload& objs, size_t index) {
  if (!objs.Has(index)) return std::nullopt;
  return std::visit(
      [](const auto& value) -> std::optional<float> {
        using T = std::decay_t<decltype(value)>;
        // A bool is arithmetic in C++ too; without this exclusion, true would be read as a zoom of
        // 1.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return static_cast<float>(value);
        return std::nullopt;
      },
      objs.values()[index].data());
}

}  // namespace

void CameraMgr::Init() {
  engine::Camera* camera = engine::Camera::Main(Eng().scene());
  mainCamera = camera;
  targetPos = NewCarriageViewMgr::StartPos + kInitTargetOffset;
  CameraFocusOffset = FocusLocalPos;
  if (camera) {
    cameraRotation = camera->transform().rotation();
    OrSize =
        camera->projection == engine::Camera::Projection::Orthographic ? camera->orthographicSize : camera->fieldOfView;
  } else {
    Eng().log().Error("CameraMgr: the scene has no main camera");
  }
  InitMsg();
}

std::array<framework::Subscription, 5> CameraMgr::Subscriptions() {
  return {{{SendType::MoveCameraNear, BroadcastCallBack::Of<&CameraMgr::OnMoveCameraNear>(*this)},
           {SendType::MoveCameraBack, BroadcastCallBack::Of<&CameraMgr::OnMoveCameraBack>(*this)},
           {SendType::CameraFocus, BroadcastCallBack::Of<&CameraMgr::OnCameraFocus>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&CameraMgr::OnWorldChange_View>(*this)},
           {SendType::TrainRotate, BroadcastCallBack::Of<&CameraMgr::OnTruckRotate>(*this)}}};
}

void CameraMgr::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void CameraMgr::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

engine::Camera* CameraMgr::MainCamera() const { return mainCamera.get(); }

// Either one is enough. After a near move has arrived the callback is spent but Goal remains, so
// the camera keeps following; if the goal is destroyed on the way, the callback alone keeps the
// flight going until it has run.
bool CameraMgr::InFlight() const { return Goal.get() != nullptr || static_cast<bool>(OnCameraFocusOver); }

void CameraMgr::LateUpdate() {
  if (!mainCamera) return;
  UpdatePos();
  CameraOrSizeChange();
  if (framework::WindowMgr::Instance().openList().size() <= kMaxWindowsForInput) {
    ViewMove();
    CameraOrSizeInputChange();
  }
}

bool CameraMgr::IsInCameraView(engine::vec3 position, const engine::Camera& camera) {
  const engine::vec3 screen = camera.WorldToScreenPoint(position);
  const engine::Rect pixels = camera.pixelRect();
  if (pixels.width <= 0 || pixels.height <= 0) return false;
  // The pixel position becomes a 0..1 fraction of the picture; points behind the camera are ruled
  // out by the depth test below.
  const float x = (screen.x - pixels.x) / pixels.width;
  const float y = (screen.y - pixels.y) / pixels.height;
  return x >= 0 && x <= 1 && y >= 0 && y <= 1 && screen.z > 0;
}

engine::vec3 CameraMgr::CalCameraShouldAt() {
  engine::vec3 look{0};
  if (engine::Object* goal = Goal.get()) {
    // Centres on the leaf children instead of the object's own origin; an object with no leaves
    // falls back to its origin.
    if (NeedReCalCenter) {
      const auto leaves = framework::ToolMgr::GetLeafChilds(goal);
      look = leaves.empty() ? goal->transform().position() : framework::ToolMgr::CalculateCenter(leaves);
    } else {
      look = goal->transform().position();
    }
    look += m_visualOffset;
  } else {
    look = TrainLineMgr::Instance().GetByDistance(targetPos).position;
  }
  viewCenter = look + kViewCenterRaise;
  return look + CameraFocusOffset;
}

void CameraMgr::UpdatePos() {
  engine::Transform& camera = mainCamera->transform();
  const engine::vec3 goal = CalCameraShouldAt();
  const float dt = Eng().time().deltaTime();
  if (!InFlight()) {
    // The blend weight grows by one per second from the last reset. With frames of 0.02 s the
    // camera covers 2% of the remaining gap, then 4%, and after a second it sits on the goal and
    // follows drags directly.
    PosLerp = std::min(1.0f, PosLerp + dt);
    camera.SetPosition(glm::mix(camera.position(), goal, PosLerp));
    return;
  }
  const engine::vec3 toGoal = goal - camera.position();
  const float distance = glm::length(toGoal);
  const float step = dt * AnimSpeed;
  // At speed 50 and a frame of 0.02 s the step is 1 unit: a goal 3 units off is approached by 1,
  // one 0.5 units off is reached exactly instead of overshot. The second test avoids dividing by
  // zero when the step and the distance are both 0.
  if (distance >= step && distance > 0) {
    camera.SetPosition(camera.position() + toGoal / distance * step);
    return;
  }
  camera.SetPosition(goal);
  if (OnCameraFocusOver) {
    // Taken out first: the end may start a new flight with an end of its own.
    auto over = std::exchange(OnCameraFocusOver, nullptr);
    over();
  }
}

void CameraMgr::CameraOrSizeChange() {
  engine::Camera& camera = *mainCamera;
  const float dt = Eng().time().deltaTime();
  float& zoom =
      camera.projection == engine::Camera::Projection::Orthographic ? camera.orthographicSize : camera.fieldOfView;
  // OrSize is only the target; the velocity is kept between frames so that the easing stays smooth
  // when the target changes.
  zoom = engine::SmoothDamp(zoom, OrSize, targetViewVelocity, targetViewSmoothTime, dt);
}

void CameraMgr::ViewMove() {
  const engine::Input& input = Eng().input();
  if (input.pointerDown()) {
    // Both points start at the press, so a new touch does not drag the view by its distance from
    // the previous one.
    downPoint = dragPoint = input.pointerPosition();
    Send::SendMsg(SendType::PlayerClick);
  }
  // While a goal is held the press is still announced, but dragging leaves targetPos alone.
  if (Goal) return;
  if (input.pointerHeld()) dragPoint = input.pointerPosition();
  const float screenHeight = static_cast<float>(Eng().device().screen.y);
  const float height = mainCamera->transform().localPosition().y;
  constexpr float kHeightGain = 0.125f;
  constexpr float kScreenToTrack = 30;
  // A higher camera drags faster: at local height 24 the factor is 24 * 0.125 + 1 = 4, so a drag
  // over a tenth of the screen height moves the target 4 * 0.1 * 30 = 12 units.
  targetPos += (height * kHeightGain + 1) * ((dragPoint.y - downPoint.y) / screenHeight * kScreenToTrack);
  // Uses up this frame's movement; otherwise a finger held still would go on moving the train
  // view.
  downPoint = dragPoint;
  constexpr float kBackMargin = 10;
  const float start = NewCarriageViewMgr::StartPos;
  targetPos = std::clamp(targetPos, start, start + NewCarriageViewMgr::Instance().MaxTruckLength + kBackMargin);
}

void CameraMgr::CameraOrSizeInputChange() {
  // The engine reports a pinch as the change of the fingers' spread this frame (the wheel counts as one).
  const float change = Eng().input().pinch();
  if (change == 0) {
    isDragging = false;
    return;
  }
  if (!isDragging) targetViewVelocity = 0;
  isDragging = true;
  const float screenWidth = static_cast<float>(Eng().device().screen.x);
  // Spreading the fingers lowers the value and so zooms in: a change of 108 on a screen 1080 wide
  // takes 108 * 40 / 1080 = 4 off.
  OrSize = std::clamp(OrSize - change * RollerSensitivity / screenWidth, static_cast<float>(minGraphicSize),
                      static_cast<float>(maxGraphicSize));
}

void CameraMgr::SetCameraSpeed() {
  if (TrainLineMgr::Instance().InTrainRoatate()) {
    AnimSpeed = CameraFastMoveSpeedAtRotate;
    return;
  }
  const engine::vec3 goal = CalCameraShouldAt();
  // The speed is fixed when the flight starts, at twice the distance: a goal 30 units away gets
  // speed 60 and takes about half a second. Below 5 units the minimum of 10 applies.
  AnimSpeed = std::max(CameraSlowMoveSpeed, 2 * glm::distance(mainCamera->transform().position(), goal));
}

void CameraMgr::OnCameraFocus(const framework::Payload& objs) {
  if (!mainCamera) return;
  PosLerp = 0;
  Goal = TargetOf(objs);
  OrSize = NumberAt(objs, 1).value_or(static_cast<float>(minGraphicSize));
  CameraFocusOffset = FocusLocalPos;
  m_visualOffset = engine::vec3{0};
  SetCameraSpeed();
  OnCameraFocusOver = [this] { FocusOver(); };
}

void CameraMgr::FocusOver() {
  Goal = nullptr;
  // Rest where the flight ended, so the normal view takes over without a jump.
  targetPos = LookedAtDistance();
  AnimSpeed = CameraFastMoveSpeed;
  Send::SendMsg(SendType::OnCameraFocusOver);
}

void CameraMgr::OnMoveCameraNear(const framework::Payload& objs) {
  if (!mainCamera) return;
  CameraFocusOffset = FocusLocalPos2;
  OrSize = static_cast<float>(minGraphicSize);
  // Missing optional values are reset to their defaults, so those of an earlier near move do not
  // carry over.
  NeedReCalCenter = objs.size() >= 2 && objs.Get<bool>(1);
  m_visualOffset = objs.size() >= 3 ? objs.Get<engine::vec3>(2) : engine::vec3{0};
  Goal = TargetOf(objs);
  SetCameraSpeed();
  OnCameraFocusOver = [this] { NearOver(); };
}

void CameraMgr::NearOver() {
  // Goal is kept, so the camera goes on following; the distance is stored now for the later return
  // to the normal view.
  targetPos = LookedAtDistance();
  Send::SendMsg(SendType::HiddenWall, {false});
}

// The track distance of the point the camera looks at. The camera's own position lies CameraFocusOffset away
// along the track: resting there would slide the view off what it was sent to.
float CameraMgr::LookedAtDistance() const {
  return TrainLineMgr::ProjectLenght(mainCamera->transform().position() - CameraFocusOffset);
}

void CameraMgr::OnMoveCameraBack(const framework::Payload& /*objs*/) { MoveToBack(); }

void CameraMgr::MoveToBack() {
  // Dropping the pending end keeps NearOver from running after the return has begun, and together
  // with clearing Goal it makes the way back a blend instead of a flight.
  OnCameraFocusOver = nullptr;
  Send::SendMsg(SendType::HiddenWall, {true});
  Goal = nullptr;
  AnimSpeed = CameraFastMoveSpeed;
  CameraFocusOffset = FocusLocalPos;
  PosLerp = 0;
}

void CameraMgr::OnWorldChange_View(const framework::Payload& /*objs*/) {
  Goal = nullptr;
  targetPos = NewCarriageViewMgr::StartPos + kInitTargetOffset;
}

void CameraMgr::OnTruckRotate(const framework::Payload& objs) {
  // Only raises the speed, so a faster flight is not slowed by the turn.
  if (objs.Get<bool>(0) && AnimSpeed < CameraFastMoveSpeedAtRotate) AnimSpeed = CameraFastMoveSpeedAtRotate;
}

}  // namespace game
