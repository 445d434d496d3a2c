// The reception carriage's view: a desk carriage (see SpecialBuildingBase) placed on the track like the others,
// with the next-upgrade preview, where VIPs wait and where a waiter stands.
//
// The reception template ("Carriage/W{m}/Reception_W{m}") carries this component on its root, the desks and
// markers of SpecialBuildingBase, "Upgrade" (see NewCarriageUpgradeView), and the markers (PathPointNode)
// "VIPStandRoot/Pos1", "VIPStandRoot/Pos2" and "WaiterReceptPos".
#pragma once

#include "engine/core/handle.h"
#include "train/reception/special_building_base.h"
#include "train/views/unlock_preview.h"

namespace game {

class NewCarriageUpgradeView;
class PathPointNode;

class RegisterCarriageView : public SpecialBuildingBase {
 public:
  static constexpr float UnlockPreviewScaleInterval = UnlockPreview::UnlockPreviewScaleInterval;
  static constexpr float UnlockPreviewOutOfViewHideDelay = UnlockPreview::UnlockPreviewOutOfViewHideDelay;
  static constexpr float UnlockPreviewDelay = UnlockPreview::UnlockPreviewDelay;

  void Init(CarriageInfo* carriageInfo) override;
  // Slot `index` on the track; without moveAnim it stands there at once.
  void SetPos(int index, bool moveAnim);
  // Every frame: the preview (also while a tutorial runs), then the glide.
  void UpdateView();
  void HideUnlockPreview();
  // Preview hidden, desks cleared, object back to the pool.
  void ClearAll();

  engine::Handle<NewCarriageUpgradeView> upgradeView;
  float targetZ = 0;
  engine::Handle<PathPointNode> VIPStandPos1;
  engine::Handle<PathPointNode> VIPStandPos2;
  engine::Handle<PathPointNode> WaiterRecepthPos;
  UnlockPreview preview;
};

}  // namespace game
