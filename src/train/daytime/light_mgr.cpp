#include "train/daytime/light_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "framework/bus/send.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/hsv.h"

namespace game {
namespace {
constexpr int kMinutesPerHour = 60;
constexpr int kNoon = 12;
constexpr float kRampMinutes = 3 * kMinutesPerHour;
}  // namespace

void LightMgr::Init() {
  engine::Object* child = object().Find(kLightName);
  engine::Light* light = child ? child->Get<engine::Light>() : nullptr;
  dayLight = light;
  if (light) {
    day_ = {RgbToHsv(light->color),  light->skyColor, light->groundColor,
            light->ambientIntensity, light->fog,      std::nullopt};
  } else {
    engine::Engine::Current().log().Error("LightMgr: no light {}", kLightName);
  }
  if (const engine::Camera* camera = engine::Camera::Main(engine::Engine::Current().scene()))
    day_.background = camera->clearColor;
  RefreshLightColor();
  framework::Send::RegisterMsg(framework::SendType::RefreshDayTime,
                               framework::BroadcastCallBack::Of<&LightMgr::OnRefreshDayTime>(*this));
  framework::Send::RegisterMsg(framework::SendType::WorldChange_Info,
                               framework::BroadcastCallBack::Of<&LightMgr::OnWorldChange_View>(*this));
}

void LightMgr::ClearMsg() {
  framework::Send::UnregisterMsg(framework::SendType::RefreshDayTime,
                                 framework::BroadcastCallBack::Of<&LightMgr::OnRefreshDayTime>(*this));
  framework::Send::UnregisterMsg(framework::SendType::WorldChange_Info,
                                 framework::BroadcastCallBack::Of<&LightMgr::OnWorldChange_View>(*this));
}

LightMgr::Brightness LightMgr::BrightnessAt(int minutes) {
  if (minutes < kNoon * kMinutesPerHour) {
    const float t = std::clamp((minutes - OPEN_TIME * kMinutesPerHour) / kRampMinutes, 0.0f, 1.0f);
    return {t, t};
  }
  const float t = std::clamp((minutes - START_CLOSE_TIME * kMinutesPerHour) / kRampMinutes, 0.0f, 1.0f);
  return {1 - t, t};
}

void LightMgr::RefreshLightColor() {
  const auto& clock = DayTimeMgr::Instance();
  const auto [value, progress] = BrightnessAt(clock.GetHour() * kMinutesPerHour + clock.lastMinute);
  lightValue = value;
  rate = progress;
  SetLightColorV(value);
}

void LightMgr::SetLightColorV(float value) {
  SetAmbient(value);
  engine::Light* light = dayLight.get();
  if (!light) return;
  // From the scene's tint, not from the light's present colour: a black night would lose its hue.
  engine::vec3 hsv = day_.sun;
  hsv.z = glm::mix(kMoonlight, 1.0f, value);
  light->color = HsvToRgb(hsv);
}

void LightMgr::SetAmbient(float value) {
  if (engine::Light* light = dayLight.get()) {
    light->skyColor = glm::mix(kNightSky, day_.sky, value);
    light->groundColor = glm::mix(kNightGround, day_.ground, value);
    light->ambientIntensity = glm::mix(kNightAmbient, day_.ambient, value);
    if (day_.fog && light->fog) light->fog->color = glm::mix(kNightBackground, day_.fog->color, value);
  }
  if (!day_.background) return;
  if (engine::Camera* camera = engine::Camera::Main(engine::Engine::Current().scene()))
    camera->clearColor = glm::mix(kNightBackground, *day_.background, value);
}

void LightMgr::OnRefreshDayTime(const framework::Payload& /*objs*/) { RefreshLightColor(); }

void LightMgr::OnWorldChange_View(const framework::Payload& /*objs*/) {
  rate = 0;
  RefreshLightColor();
}

}  // namespace game
