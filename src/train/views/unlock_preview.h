// The timed preview of a carriage's next locked upgrade: after ten seconds of looking at a carriage, the model of
// its next line appears in the build material, pulses every five seconds while in view, and goes away after five
// seconds out of view. The ordinary carriages and the reception share it.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace game {

class NewCarriageUpgradeView;

struct UnlockPreview {
  static constexpr float UnlockPreviewDelay = 10;
  static constexpr float UnlockPreviewScaleInterval = 5;
  static constexpr float UnlockPreviewOutOfViewHideDelay = 5;

  static constexpr std::string_view kUpgradeWindow = "UpgradeWindow";

  // One frame for a carriage at `position`, looked at through the main camera.
  void UpdateUnlockPreview(NewCarriageUpgradeView* upgradeView, engine::vec3 position);
  // One frame. While the upgrade window is open (`windowOpen`) only the in-view time counts.
  void Update(NewCarriageUpgradeView& upgradeView, bool inView, bool windowOpen, float deltaTime);
  // Hides a shown preview; the in-view time keeps its value, so the next one comes sooner.
  void Hide(NewCarriageUpgradeView* upgradeView);
  void Reset() { *this = UnlockPreview{}; }

  float unlockPreviewTimer = 0;
  float unlockPreviewVisibleTimer = 0;
  float unlockPreviewOutOfViewTimer = 0;
  bool isUnlockPreviewShown = false;
};

}  // namespace game
