/*
 * Decides frame by frame when a carriage's upgrade preview appears, pulses and goes.
 * UpdateUnlockPreview collects the camera, window and frame-time inputs, and Update runs the
 * timers on them. One timer fills in view and drains out of view; the other two run only while a
 * preview is shown, and Hide clears them.
 */
#include "train/views/unlock_preview.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "framework/window/window_mgr.h"
#include "train/camera/camera_mgr.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"

namespace game {

void UnlockPreview::UpdateUnlockPreview(NewCarriageUpgradeView* upgradeView, engine::vec3 position) {
  if (!upgradeView) return;
  const engine::Camera* camera = CameraMgr::Instance().MainCamera();
  const bool inView = camera && CameraMgr::IsInCameraView(position, *camera);
  const bool windowOpen = framework::WindowMgr::Instance().IsOpen(kUpgradeWindow);
  Update(*upgradeView, inView, windowOpen, engine::Engine::Current().time().deltaTime());
}

void UnlockPreview::Update(NewCarriageUpgradeView& upgradeView, bool inView, bool windowOpen, float deltaTime) {
  // Looking away drains the timer instead of clearing it: 6 s in view, 2 s away and 6 s in view
  // give 6, 4 and 10, enough to show.
  unlockPreviewTimer = std::clamp(unlockPreviewTimer + (inView ? deltaTime : -deltaTime), 0.0f, UnlockPreviewDelay);
  if (windowOpen) return;
  if (isUnlockPreviewShown) {
    if (inView) {
      unlockPreviewOutOfViewTimer = 0;
      unlockPreviewVisibleTimer += deltaTime;
      if (unlockPreviewVisibleTimer >= UnlockPreviewScaleInterval) {
        unlockPreviewVisibleTimer = 0;
        if (upgradeView.unlockPreviewView) upgradeView.unlockPreviewView->PlayPreviewScaleAnim();
      }
    } else {
      unlockPreviewVisibleTimer = 0;
      unlockPreviewOutOfViewTimer += deltaTime;
    }
    if (unlockPreviewOutOfViewTimer >= UnlockPreviewOutOfViewHideDelay) Hide(&upgradeView);
    return;
  }
  if (unlockPreviewTimer >= UnlockPreviewDelay) {
    // If nothing could be shown the flag stays false, and the full timer repeats the call on the
    // next frame in view.
    isUnlockPreviewShown = upgradeView.ShowNextLockedUpgradePreview();
    unlockPreviewVisibleTimer = 0;
  }
}

void UnlockPreview::Hide(NewCarriageUpgradeView* upgradeView) {
  if (!isUnlockPreviewShown) return;
  if (upgradeView) upgradeView->HideNextLockedUpgradePreview();
  isUnlockPreviewShown = false;
  unlockPreviewVisibleTimer = 0;
  unlockPreviewOutOfViewTimer = 0;
}

}  // namespace game
