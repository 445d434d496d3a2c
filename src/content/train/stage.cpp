#include "content/train/stage.h"

#include "content/train/carriages/carriage_kit.h"
#include "content/train/platform/platform.h"
#include "content/train/scenery/scenery.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "train/camera/camera_mgr.h"
#include "train/daytime/light_mgr.h"
#include "train/daytime/material_color_change_by_time.h"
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

// The darkener takes its materials' colours when it wakes, so it wakes only once it has them.
void AddDimmer(engine::Engine& engine, engine::Object& rig) {
  engine::Object& holder = engine.scene().Create("MaterialDimmer", &rig);
  holder.SetActive(false);
  auto& dimmer = holder.Add<game::MaterialColorChangeByTime>();
  auto& resources = engine.resources();
  dimmer.materials = {resources.Get<engine::Material>(kSceneryMaterial),
                      resources.Get<engine::Material>(kStationMaterial), carriages::CarriageMaterial()};
  holder.SetActive(true);
}

void AddLight(engine::Engine& engine) {
  engine::Object& rig = engine.scene().Create("LightMgr");
  engine::Object& sun = engine.scene().Create(std::string(game::LightMgr::kLightName), &rig);
  sun.transform().LookAt(engine::kDefaultSunDirection);
  sun.Add<engine::Light>();
  rig.Add<game::LightMgr>();
  AddDimmer(engine, rig);
}

}  // namespace

void BuildStage(engine::Engine& engine) {
  AddCamera(engine);
  AddLight(engine);
}

}  // namespace content
