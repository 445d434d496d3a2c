/*
 * Turns a chosen level or custom settings into values within the supported ranges and passes the
 * frame rate to the platform. A valid level, by number or name, ends in Set, which marks the
 * choice as made; after that FollowDevice returns without touching it. FollowDevice writes the
 * settings itself instead of calling Set, so the default can still follow another device.
 */
#include "engine/render/quality.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace engine {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  // Mesa's two, the one browsers and emulators bring, and the fallbacks of other systems.
  constexpr std::string_view kSoftware[] = {
      "llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "Software Renderer", "Basic Render Driver"};
  return std::ranges::any_of(kSoftware,
                             [&](std::string_view name) { return glRenderer.find(name) != glRenderer.npos; });
}

void Quality::SetLevel(int level) {
  if (level < 0 || level >= static_cast<int>(std::size(kQualityLevels))) {
    engine_->log().Warning("quality level {} does not exist", level);
    return;
  }
  // Stored here and not in Set, so custom settings leave the last level's number in place.
  level_ = level;
  Set(kQualityLevels[level].settings);
}

void Quality::SetLevel(std::string_view name) {
  const auto* found = std::ranges::find(kQualityLevels, name, &QualityLevel::name);
  if (found == std::end(kQualityLevels)) {
    engine_->log().Warning("quality level {} does not exist", name);
    return;
  }
  SetLevel(static_cast<int>(found - std::begin(kQualityLevels)));
}

void Quality::Set(const QualitySettings& settings) {
  chosen_ = true;
  settings_ = settings;
  // Rounds down to a supported count: 3 gives 2, 8 gives 4, 1 gives 0.
  settings_.antiAliasing = settings.antiAliasing >= 4 ? 4 : settings.antiAliasing >= 2 ? 2 : 0;
  settings_.renderScale = std::clamp(settings.renderScale, 0.25f, 1.f);
  settings_.maxLights = std::clamp(settings.maxLights, 0, 1);
  settings_.vsyncCount = std::max(settings.vsyncCount, 1);
  Apply();
}

void Quality::FollowDevice(std::string_view glRenderer) {
  if (chosen_) return;
  // Starts again from the default, so a second call does not inherit anti-aliasing switched off by
  // the first.
  settings_ = kQualityLevels[kDefaultLevel].settings;
  if (IsSoftwareRasteriser(glRenderer)) {
    settings_.antiAliasing = 0;
    engine_->log().Info("{} draws on the processor: edges are not smoothed unless a quality level asks for it",
                        glRenderer);
  }
  Apply();
}

void Quality::Apply() {
  Platform* platform = engine_->platform();
  if (!platform) return;
  // The platform's own rate for one refresh a frame; a fixed lower rate for more.
  platform->SetTargetFrameRate(settings_.vsyncCount > 1 ? platform->refreshRate() / settings_.vsyncCount : 0);
}

}  // namespace engine
