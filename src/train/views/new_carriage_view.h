// The view of an ordinary carriage (every carriage but the reception): on top of the building base it owns the
// rubbish slots, the cleaning bar, the walls, the upgrade models with their next-upgrade preview, the unlock
// effect and the carriage's place on the track. The train layout creates, places, updates and clears it.
//
// What a carriage template ("Carriage/W{m}/{Type}_W{m}") carries, besides the building base's "EnterPoint",
// "EnterPoint2" and "EquipmentPoint" (see building_base.h):
//   - this component (or one of the three subclasses below) on the root;
//   - "wall_1" and "wall_2": the near and the far wall; the near one is hidden when the walls give way;
//   - "Rubbish": one child per rubbish slot, each with a RubbishProxy (and the PathPointNode a cleaner stands at);
//   - "TrainUI" with "TrainUI/Slider/Slider": the cleaning bar, a world canvas whose fill is an Image;
//   - "Complete": a particle system played when the carriage is bought;
//   - "Upgrade": the upgrade models (see NewCarriageUpgradeView);
//   - SpeicalPoint, set on the template: in a dining carriage the marker where waiters fetch tea.
// Beds expect their carriage to be a SleepCarriageView; WCs and baths a ToiletCarriageView.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/view/view_helpers.h"
#include "train/equipment/building_base.h"
#include "train/views/unlock_preview.h"

namespace engine {
class Image;
class Object;
class ParticleSystem;
}  // namespace engine

namespace game {

class NewCarriageUpgradeView;
class PathPointNode;

class NewCarriageView : public BuildingBase {
 public:
  static constexpr float UnlockPreviewScaleInterval = UnlockPreview::UnlockPreviewScaleInterval;
  static constexpr float UnlockPreviewOutOfViewHideDelay = UnlockPreview::UnlockPreviewOutOfViewHideDelay;
  static constexpr float UnlockPreviewDelay = UnlockPreview::UnlockPreviewDelay;
  // The bar closes once it is this full.
  static constexpr float kClearBarDone = 0.99f;

  // The building base, then the upgrade models, the slots (all freed), the walls, the bar (hidden) and the effect.
  void Init(CarriageInfo* carriageInfo) override;
  // Slot `index` on the track; without moveAnim the carriage stands there at once, else it glides there.
  void SetPos(int index, bool moveAnim);
  // Every frame: the preview, the cleaning bar, the glide.
  void UpdateView();
  [[nodiscard]] bool IsInRightPos() const;
  // Before the object goes back to the pool: preview hidden, rubbish removed, equipment bare, lists emptied.
  void Clear();
  // A line of this carriage was bought: the preview goes and every piece re-reads its line.
  void OnCarriagUpgrade();
  void ShowUnlockFX();
  void OpenClearUI();
  void HiddenUI();
  void HideUnlockPreview();

  // --- rubbish
  // Fills the free, unbooked slot nearest to `position` (the later of two at one distance); nothing when none.
  void AddRubbish(engine::vec3 position, NewCustomerView* passenger) override;
  void RemoveRubbish(RubbishProxy* rubbish) override;
  // The lying rubbish nearest to `position` that nobody is clearing yet (the later of two at one distance).
  [[nodiscard]] RubbishProxy* GetRubbish(engine::vec3 position) const override;
  [[nodiscard]] bool HasUsingRubbish(RubbishProxy* rubbish) const override;
  // Off the used list without freeing its slot, while the player's tap-clean runs.
  bool RemoveUsingRubbishRecord(RubbishProxy* rubbish);
  bool TryPlayerAutoClearRubbish(RubbishProxy* rubbish) override;
  [[nodiscard]] int RubbishNum() const override { return static_cast<int>(UseRubbishList.size()); }
  [[nodiscard]] int RubbishPosNum() const { return static_cast<int>(waitRubbishList.size()); }
  // A random free slot's position, not taken; ask only a carriage with RubbishPosNum() > 0.
  [[nodiscard]] engine::vec3 GetCreatCustomPos() const;
  void ClearUsingRubbish();

  std::vector<engine::Handle<engine::Object>> Walls;
  engine::Handle<NewCarriageUpgradeView> upgradeView;
  std::vector<engine::Handle<RubbishProxy>> UseRubbishList;
  std::vector<engine::Handle<RubbishProxy>> waitRubbishList;
  engine::Handle<PathPointNode> SpeicalPoint;  // set on the template
  engine::Handle<engine::Image> Slider;
  engine::Handle<engine::Object> clearUI;
  engine::Handle<engine::ParticleSystem> UnlockFX;
  UnlockPreview preview;
  float targetZ = 0;
  float LogGabageNum = 0;
  framework::SliderProxy SliderProxy;

 private:
  void UpdateClearUI();
  [[nodiscard]] bool ClearUIShown() const;
};

// Numbers its equipment 0, 1, 2 ... in child order and always hands out the first free piece.
class NewSetIndexCarriageView : public NewCarriageView {
 public:
  void InitEquipment() override;
  // isTopFirst is ignored.
  [[nodiscard]] EquipmentBase* GetNoInusedEquipment(bool isTopFirst) const override;
};

// The sleepers, sleeper-plus carriages and the lobby: beds are handed out front first, or from the last bed
// backwards for a VIP.
class SleepCarriageView : public NewCarriageView {};

class ToiletCarriageView : public NewSetIndexCarriageView {};

}  // namespace game
