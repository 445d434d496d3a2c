// The player's camera over the train. In the normal view it rests over a track distance, which a drag moves along
// the train and a pinch zooms; asked over the bus it flies to an object (CameraFocus), close to an upgraded model
// (MoveCameraNear, which keeps following it until MoveCameraBack), or back to the normal view. Its step runs in
// the late-frame pass, after everything it may look at has moved.
//
// The zoom is the field of view in degrees, or the orthographic size for an orthographic camera. A goal that is
// destroyed counts as none: the camera flies to its rest point, and a pending end still runs on arrival.
#pragma once

#include <array>
#include <functional>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/core/singleton.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace game {

class CameraMgr : public framework::Singleton<CameraMgr> {
 public:
  static constexpr float CameraFastMoveSpeed = 50;
  static constexpr float CameraFastMoveSpeedAtRotate = 20;
  static constexpr float CameraSlowMoveSpeed = 10;
  // The rest point at start and after a world change lies this far behind the locomotive.
  static constexpr float kInitTargetOffset = 15;
  // Drag and pinch are for the main screen: with a third window open the camera takes no input.
  static constexpr size_t kMaxWindowsForInput = 2;
  static constexpr engine::vec3 FocusLocalPos{5, 26.24f, -15.5f};
  static constexpr engine::vec3 FocusLocalPos2{5, 16.24f, -15.5f};
  static constexpr engine::vec3 kViewCenterRaise{0, 3, 0};

  // Takes the scene's main camera; after the lane manager.
  void Init();
  // What this listens to, registered and removed as one list.
  [[nodiscard]] std::array<framework::Subscription, 5> Subscriptions();
  void InitMsg();
  void ClearMsg();
  // The late-frame step: position, zoom, then drag and pinch.
  void LateUpdate();

  // Whether a world point lies inside the camera's picture, in front of it.
  static bool IsInCameraView(engine::vec3 position, const engine::Camera& camera);

  [[nodiscard]] engine::Camera* MainCamera() const;
  [[nodiscard]] float TargetPos() const { return targetPos; }
  [[nodiscard]] engine::vec3 CameraViewCenter() const { return viewCenter; }
  [[nodiscard]] float GetOrSize() const { return OrSize; }
  [[nodiscard]] engine::quat GetCameraRotation() const { return cameraRotation; }
  [[nodiscard]] bool InFlight() const;

  float targetPos = 0;
  float OrSize = 45;
  float AnimSpeed = CameraFastMoveSpeed;
  float PosLerp = 0;
  float targetViewVelocity = 0;
  float targetViewSmoothTime = 0.2f;
  float RollerSensitivity = 40;
  int minGraphicSize = 45;
  int maxGraphicSize = 70;
  bool NeedReCalCenter = false;
  bool isDragging = false;
  engine::vec3 CameraFocusOffset = FocusLocalPos;
  engine::vec3 m_visualOffset{0};
  engine::Handle<engine::Object> Goal;
  std::function<void()> OnCameraFocusOver;

 private:
  // The look point and, from it, the camera's goal; also refreshes viewCenter.
  engine::vec3 CalCameraShouldAt();
  void UpdatePos();
  void CameraOrSizeChange();
  void ViewMove();
  void CameraOrSizeInputChange();
  void SetCameraSpeed();
  void FocusOver();
  void NearOver();
  [[nodiscard]] float LookedAtDistance() const;
  void MoveToBack();

  void OnMoveCameraNear(const framework::Payload& objs);
  void OnMoveCameraBack(const framework::Payload& objs);
  void OnCameraFocus(const framework::Payload& objs);
  void OnWorldChange_View(const framework::Payload& objs);
  void OnTruckRotate(const framework::Payload& objs);

  engine::Handle<engine::Camera> mainCamera;
  engine::quat cameraRotation{1, 0, 0, 0};
  engine::vec3 viewCenter{0};
  engine::vec2 downPoint{0};
  engine::vec2 dragPoint{0};
};

}  // namespace game
