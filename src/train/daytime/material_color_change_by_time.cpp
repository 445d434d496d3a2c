/*
 * Remembers each material's starting colour as hue, saturation and value, then at each timer tick
 * works out the darkened colour afresh from that start, so rounding errors never build up.
 * LogInitColor matches materials by index.
 */
#include "train/daytime/material_color_change_by_time.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "sdk/ab/version_mgr.h"
#include "sdk/core/sdk_bundle.h"
#include "train/daytime/hsv.h"

namespace game {
namespace {
constexpr float kHundredth = 0.01f;
}  // namespace

void MaterialColorChangeByTime::Awake() {
  LogInitColor.clear();
  // An empty slot still gets an entry, or every later material would take its neighbour's colour.
  for (const auto& material : materials) LogInitColor.push_back(material ? RgbToHsv(material->color) : engine::vec3{0});
  updateTimer.SetZero();
  CurVersionReduce = 3;
}

void MaterialColorChangeByTime::Update() {
  if (FurceChange) {
    FurceChange = false;
    updateTimer.SetImmediately();
  }
  if (updateTimer.Update(engine::Engine::Current().time().unscaledDeltaTime())) Step();
}

void MaterialColorChangeByTime::Step() {
  ++HasPassMin;
  const float rate = VariantRate();
  for (size_t i = 0; i < materials.size() && i < LogInitColor.size(); ++i) {
    if (!materials[i]) continue;
    engine::vec3 hsv = LogInitColor[i];
    // The larger value wins, so the floor holds. At rate 1.2 and 3 hundredths a step, a value of
    // 0.80 goes to 0.77, reaches 0.62 at step 6 and stays there.
    hsv.z = std::max(hsv.z - rate * ORIGINAL_MAX_BRIGHTNESS_REDUCTION,
                     hsv.z - static_cast<float>(HasPassMin * CurVersionReduce) * kHundredth);
    materials[i]->color = HsvToRgb(hsv);
  }
}

void MaterialColorChangeByTime::OnDisable() {
  for (size_t i = 0; i < materials.size() && i < LogInitColor.size(); ++i)
    if (materials[i]) materials[i]->color = HsvToRgb(LogInitColor[i]);
}

float MaterialColorChangeByTime::VariantRate() {
  // Before the publisher's bundle has its settings there is no variant to ask for.
  if (!sdk::SDKBundle::HasSettings()) return kFirstVariantRate;
  const sdk::BaseVersion* version = sdk::VersionMgr::Instance().GetCurVersion();
  return version ? version->LightRate : kFirstVariantRate;
}

}  // namespace game
