// The model of one upgrade line inside a carriage: a piece of equipment whose parts change (or add up) with each
// level, or a member of staff shown once hired. A line model shows what the saved level shows, previews a line not
// yet bought in the build material, highlights the chosen line and asks the camera to come close to it, and plays
// the upgrade burst when a level is bought.
//
// Scene layout: the model object is child k of the carriage's "Upgrade/<type name>" for the k-th line of that type;
// an equipment model's child j is the part of level j + 1 (children past the line's top level are ignored); a staff
// model may carry a child "Upgrade" with the particles played when it gains a level.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "train/upgrade/carriage_upgrade_part_view.h"

namespace engine {
class MeshRenderer;
class Outline;
class ParticleSystem;
struct Material;
}  // namespace engine

namespace game {

class CarriageUpgradeInfo;

class ICarriageUpgradeView {
 public:
  ICarriageUpgradeView(engine::Object& item, CarriageUpgradeInfo& info) : ItemGO(&item), UpgradeInfo(&info) {}
  virtual ~ICarriageUpgradeView() = default;
  ICarriageUpgradeView(const ICarriageUpgradeView&) = delete;
  ICarriageUpgradeView& operator=(const ICarriageUpgradeView&) = delete;

  // What the upgrade burst is sized to.
  [[nodiscard]] virtual engine::Object* UpgradeEffectTarget() const { return ItemGO.get(); }
  virtual void SetData() {}
  virtual void ClearData() {}
  // Shows the models of the saved level; an unlock refresh follows a bought level and draws the eye to it.
  virtual void Refresh(bool /*isUnlockRefresh*/) {}
  // Highlight and camera for the chosen line.
  virtual void ShowSelectEffect() {}
  // The build-material preview without camera or highlight.
  virtual void ShowPreviewEffect() { ShowSelectEffect(); }
  virtual void PlayPreviewAppearAnim() {}
  virtual void PlayPreviewScaleAnim() {}
  virtual void HideSelectEffect() {}
  // Switches the outline off and leaves the rest of the selection as it is.
  virtual void HideHighlight() {}

  // The burst under the effect target, parented to `effectParent`. Throws when the target shows no mesh.
  void PlayUpgradeEffect(engine::Object& effectParent) const;

  engine::Handle<engine::Object> ItemGO;  // its transform is the line's Trans
  CarriageUpgradeInfo* UpgradeInfo;       // the model's: built once per run, reset in place, destroyed after the scene
};

class CarriageUpgradeView : public ICarriageUpgradeView {
 public:
  CarriageUpgradeView(engine::Object& item, CarriageUpgradeInfo& info);

  [[nodiscard]] engine::Object* UpgradeEffectTarget() const override;
  void SetData() override { Refresh(false); }
  void Refresh(bool isUnlockRefresh) override;
  void ShowSelectEffect() override { ShowEffect(true, true); }
  void ShowPreviewEffect() override { ShowEffect(false, false); }
  void PlayPreviewAppearAnim() override;
  void PlayPreviewScaleAnim() override;
  void HideSelectEffect() override;
  void HideHighlight() override;
  // One part per level, below the line's top level.
  virtual void InitPart();

  // Chooses the part to show (the next to add on a decoration line, the present one otherwise), highlights it
  // when asked and, with cameraMove, sends the camera to it.
  void ShowEffect(bool cameraMove, bool showHighlight);
  // The washroom stalls of the desert train sit off the model's centre: the camera looks at their leaves instead.
  [[nodiscard]] bool GetNeedRecalCenter() const;

  std::vector<std::unique_ptr<CarriageUpgradePartView>> upgradeGOList;
  CarriageUpgradePartView* chooseView = nullptr;
  engine::Handle<engine::Object> showTR;  // the first child, or the model: where the camera looks
  engine::vec3 m_visualOffset{0};         // the model's waypoint offset, when it carries a waypoint marker

 private:
  [[nodiscard]] int Level() const;
  [[nodiscard]] bool Cumulative() const;
};

class EmployeeView : public ICarriageUpgradeView {
 public:
  static constexpr std::string_view kUpgradeParticles = "Upgrade";

  EmployeeView(engine::Object& item, CarriageUpgradeInfo& info);

  void SetData() override;
  void Refresh(bool isUnlockRefresh) override;
  void ShowSelectEffect() override { ShowEffect(true, true); }
  void ShowPreviewEffect() override { ShowEffect(false, false); }
  void PlayPreviewAppearAnim() override;
  void PlayPreviewScaleAnim() override;
  void HideSelectEffect() override;
  void HideHighlight() override;
  void ShowEffect(bool cameraMove, bool showHighlight);

  std::vector<engine::Handle<engine::MeshRenderer>> mrList;
  std::vector<std::shared_ptr<engine::Material>> matOriginList;
  bool isSelect = false;
  engine::Handle<engine::Outline> highlightEffect;
  engine::Handle<engine::ParticleSystem> UpgradePS;

 private:
  [[nodiscard]] int Level() const;
};

}  // namespace game
