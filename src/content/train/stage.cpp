#include "content/train/stage.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "train/camera/camera_mgr.h"
#include "train/daytime/light_mgr.h"
#include "train/layout/new_carriage_view_mgr.h"

namespace content {
namespace {

// The closest zoom, at which a carriage about 10 wide fills the portrait screen; pinching opens it up to 70.
constexpr float kStartFieldOfView = 45;
constexpr float kFarClip = 400;
// Where distance 0 of the track lies, as the lanes lay it.
constexpr float kTrackStartZ = 135;

void AddCamera(engine::Engine& engine) {
  engine::Object& root = engine.scene().Create("CameraRoot");
  engine::Object& holder = engine.scene().Create("Main Camera", &root);
  auto& camera = holder.Add<engine::Camera>();
  camera.fieldOfView = kStartFieldOfView;
  camera.farClip = kFarClip;
  // Straight over the rest point the camera manager starts at, so the first frame is already in place.
  const float restZ = kTrackStartZ - (game::NewCarriageViewMgr::StartPos + game::CameraMgr::kInitTargetOffset);
  const engine::vec3 look{0, 0, restZ};
  holder.transform().SetPosition(look + game::CameraMgr::FocusLocalPos);
  holder.transform().LookAt(look);
}

void AddLight(engine::Engine& engine) {
  engine::Object& rig = engine.scene().Create("LightMgr");
  engine::Object& sun = engine.scene().Create(std::string(game::LightMgr::kLightName), &rig);
  sun.transform().LookAt(engine::kDefaultSunDirection);
  sun.Add<engine::Light>();
  rig.Add<game::LightMgr>();
}

}  // namespace

void BuildStage(engine::Engine& engine) {
  AddCamera(engine);
  AddLight(engine);
}

}  // namespace content
