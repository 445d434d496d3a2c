#include "train/daytime/light_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "framework/bus/send.h"
#include "train/daytime/day_time_mgr.h"
#include "train/daytime/hsv.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
constexpr int kMinutesPerHour = 60;
constexpr int kNoon = 12;
constexpr float kRampMinutes = 3 * kMinutesPerHour;

// Meadow: a deep clear blue. Desert: a clear indigo, its sky pushed far into the blue since the warm sand gives
// back little of it (a softer blue turns the sand grey), with a warm glow off the sand on what faces down. Snow: a
// dark teal, dimmer than the others since the white ground gives back so much.
constexpr LightMgr::Night kNights[] = {
    {.sky = {0.36f, 0.44f, 0.86f, 1},
     .ground = {0.18f, 0.22f, 0.40f, 1},
     .background = {0.05f, 0.08f, 0.22f, 1},
     .ambient = 1.0f},
    {.sky = {0.20f, 0.30f, 1.2f, 1},
     .ground = {0.36f, 0.24f, 0.26f, 1},
     .background = {0.04f, 0.04f, 0.24f, 1},
     .ambient = 1.0f},
    {.sky = {0.30f, 0.44f, 0.70f, 1},
     .ground = {0.12f, 0.18f, 0.30f, 1},
     .background = {0.03f, 0.08f, 0.16f, 1},
     .ambient = 0.8f},
};
}  // namespace

const LightMgr::Night& LightMgr::NightOf(int model) { return kNights[static_cast<size_t>((model - 1 + 3) % 3)]; }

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
  const Night& night = NightOf(WorldMgr::Instance().ModelIndex());
  if (engine::Light* light = dayLight.get()) {
    light->skyColor = glm::mix(night.sky, day_.sky, value);
    light->groundColor = glm::mix(night.ground, day_.ground, value);
    light->ambientIntensity = glm::mix(night.ambient, day_.ambient, value);
    if (day_.fog && light->fog) light->fog->color = glm::mix(night.background, day_.fog->color, value);
  }
  SetNightGlow(value);
  if (!day_.background) return;
  if (engine::Camera* camera = engine::Camera::Main(engine::Engine::Current().scene()))
    camera->clearColor = glm::mix(night.background, *day_.background, value);
}

void LightMgr::SetNightGlow(float value) {
  auto glow = engine::Engine::Current().resources().Get<engine::Material>(kNightGlowMaterial);
  if (!glow) return;
  // Additive: black adds nothing, so by day the pools are not there. They come up late in the dusk and go early
  // in the morning, so the game's 8 AM start shows none.
  const float dark = 1 - value;
  glow->color = engine::Color{engine::vec3(kNightGlow) * dark * dark, 1};
}

void LightMgr::OnRefreshDayTime(const framework::Payload& /*objs*/) { RefreshLightColor(); }

void LightMgr::OnWorldChange_View(const framework::Payload& /*objs*/) {
  rate = 0;
  RefreshLightColor();
}

}  // namespace game
