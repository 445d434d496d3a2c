// The model of one level of an equipment line: the child of the line's model that shows that level. A plain part
// stands alone (only the part of the present level is shown); a decoration part adds to the ones below it (every
// level up to the present one is shown). Both can take the "build" material to preview a level not yet bought,
// and carry a white outline that marks the chosen line.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
class Outline;
struct Material;
}  // namespace engine

namespace game {

class CarriageUpgradeInfo;

class CarriageUpgradePartView {
 public:
  static constexpr float kHighlightWidth = 0.6f;
  static constexpr float kPulseSeconds = 0.7f;
  static constexpr float kAppearSeconds = 0.25f;

  // The part of level index + 1 of the line on `item`: a decoration part when the line's levels add up. Adds the
  // outline when the part has none, collects its renderers and shows it for the saved level.
  static std::unique_ptr<CarriageUpgradePartView> Make(engine::Object& item, CarriageUpgradeInfo& info, int index);

  CarriageUpgradePartView(engine::Object& item, CarriageUpgradeInfo& info, int index);
  virtual ~CarriageUpgradePartView() = default;
  CarriageUpgradePartView(const CarriageUpgradePartView&) = delete;
  CarriageUpgradePartView& operator=(const CarriageUpgradePartView&) = delete;

  // The renderers that take the build material, with their own materials beside them. A plain part collects
  // them only as the first level, the one a locked line previews.
  virtual void InitMR();
  // Shown for the saved level; an unlock refresh highlights the part that has just appeared.
  virtual void Refresh(bool isUnlockRefresh);
  virtual void ShowSelectEffect() { ShowEffect(true); }
  virtual void ShowPreviewEffect() { ShowEffect(false); }
  // The highlight when asked, and the build material on a level still to buy.
  virtual void ShowEffect(bool showHighlight);
  // Highlight off, own materials back, and the part shown or hidden for the saved level again.
  virtual void HideSelectEffect();

  // Grows from nothing to the part's own scale, and one pulse of its scale; both end in HideSelectEffect.
  void PlayAppearAnim();
  void PlayPulseAnim();

  engine::Handle<engine::Object> ItemGO;
  CarriageUpgradeInfo* UpgradeInfo;  // the model's: built once per run, reset in place, destroyed after the scene
  int Index;                         // the level shown, less one
  std::vector<engine::Handle<engine::MeshRenderer>> mrList;
  std::vector<std::shared_ptr<engine::Material>> matOriginList;
  bool isSelect = false;
  engine::Handle<engine::Outline> highlightEffect;

 protected:
  [[nodiscard]] int Level() const;
  void CollectRenderers();
  void PutOnBuildMaterial();
  void PutBackMaterials();
  void SetHighlight(bool on);
  void StopAnims();
};

// A level of a decoration line: the levels add up, and the one previewed is the next to buy.
class DecorationUpgradePartView : public CarriageUpgradePartView {
 public:
  DecorationUpgradePartView(engine::Object& item, CarriageUpgradeInfo& info, int index);

  void InitMR() override;
  void Refresh(bool isUnlockRefresh) override;
  void ShowSelectEffect() override { ShowEffect(true); }
  void ShowPreviewEffect() override { ShowEffect(false); }
  void ShowEffect(bool showHighlight) override;
  // Running grow or pulse animations play on: the part stays shown.
  void HideSelectEffect() override;
};

}  // namespace game
