/*
 * Shows the model of one equipment level and lends it the build material as a preview. Make
 * chooses the kind of part, then runs InitMR to record renderers and Refresh to show the saved
 * level. ShowEffect puts the build material on and sets isSelect; HideSelectEffect uses that flag
 * to know whether materials must go back. Refresh starts with HideSelectEffect, so a preview is
 * undone before the saved level decides what is seen.
 */
#include "train/upgrade/carriage_upgrade_part_view.h"

#include "engine/render/mesh_renderer.h"
#include "framework/anim/anim_components.h"
#include "framework/time/ease.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/upgrade/build_material.h"

namespace game {

std::unique_ptr<CarriageUpgradePartView> CarriageUpgradePartView::Make(engine::Object& item, CarriageUpgradeInfo& info,
                                                                       int index) {
  std::unique_ptr<CarriageUpgradePartView> part;
  // Without refCarriageUpgrade the part is a plain one.
  if (info.refCarriageUpgrade && info.refCarriageUpgrade->ModleTogetherShow)
    part = std::make_unique<DecorationUpgradePartView>(item, info, index);
  else
    part = std::make_unique<CarriageUpgradePartView>(item, info, index);
  // Virtual steps run once the part is whole, not from its constructor.
  part->InitMR();
  part->Refresh(false);
  return part;
}

CarriageUpgradePartView::CarriageUpgradePartView(engine::Object& item, CarriageUpgradeInfo& info, int index)
    : ItemGO(&item), UpgradeInfo(&info), Index(index) {
  auto* outline = item.Get<engine::Outline>();
  // A pooled carriage may bring these components along, so each is added only when missing.
  if (!outline) outline = &item.Add<engine::Outline>();
  outline->color = engine::Color{1, 1, 1, 1};
  outline->width = kHighlightWidth;
  outline->SetEnabled(false);
  highlightEffect = outline;

  // The grow keeps the part's own scale as its goal, so a part caught mid-grow still ends at its true size.
  auto* grow = item.Get<framework::ScaleToAnim>();
  if (!grow) grow = &item.Add<framework::ScaleToAnim>();
  grow->Stop();  // a pooled carriage may come back mid-grow
  grow->AnimTime = kAppearSeconds;
  grow->toScaleVector = item.transform().localScale();
  auto* pulse = item.Get<framework::ScaleAnim>();
  if (!pulse) pulse = &item.Add<framework::ScaleAnim>();
  pulse->AnimTime = kPulseSeconds;
  pulse->AnimEaseType = framework::EaseType::DoubleScale;
  pulse->DefaultScale = item.transform().localScale();
}

int CarriageUpgradePartView::Level() const { return UpgradeInfo->Level(); }

void CarriageUpgradePartView::InitMR() {
  // Only the first level stands in for a locked line.
  if (Index == 0) CollectRenderers();
}

void CarriageUpgradePartView::CollectRenderers() {
  // The two lists pair by index and are cleared together. This must run while the parts wear their
  // own materials, or the build material would be recorded as theirs.
  mrList.clear();
  matOriginList.clear();
  std::vector<engine::MeshRenderer*> found;
  ItemGO->GetAllInChildren(found, true);
  // The line model's own mesh, when it has one, is part of what a locked line previews.
  if (engine::Object* line = ItemGO->parent())
    if (auto* own = line->Get<engine::MeshRenderer>()) found.push_back(own);
  for (engine::MeshRenderer* renderer : found) {
    mrList.emplace_back(renderer);
    matOriginList.push_back(renderer->material);
  }
}

void CarriageUpgradePartView::PutOnBuildMaterial() {
  const auto build = BuildMaterial();
  if (!build) return;
  for (const auto& renderer : mrList)
    if (renderer) renderer->material = build;
}

void CarriageUpgradePartView::PutBackMaterials() {
  for (size_t i = 0; i < mrList.size(); ++i)
    if (mrList[i]) mrList[i]->material = matOriginList[i];
}

void CarriageUpgradePartView::SetHighlight(bool on) {
  if (highlightEffect) highlightEffect->SetEnabled(on);
}

void CarriageUpgradePartView::StopAnims() {
  if (auto* grow = ItemGO->Get<framework::ScaleToAnim>()) grow->Stop();
  // A pulse cut short goes back to its default scale.
  if (auto* pulse = ItemGO->Get<framework::ScaleAnim>(); pulse && pulse->InAnim) pulse->ToDefault();
}

void CarriageUpgradePartView::Refresh(bool isUnlockRefresh) {
  HideSelectEffect();
  // At level 3 only the part with Index 2 is shown; at level 0 none is.
  const bool shown = Index + 1 == Level();
  ItemGO->SetActive(shown);
  if (isUnlockRefresh && shown) ShowSelectEffect();
}

void CarriageUpgradePartView::ShowEffect(bool showHighlight) {
  if (showHighlight) SetHighlight(true);
  // Only a locked line is previewed, through its first part; on a bought one the highlight is all
  // that happens.
  if (Index != 0 || Level() != 0) return;
  isSelect = true;
  PutOnBuildMaterial();
  ItemGO->SetActive(true);
}

void CarriageUpgradePartView::HideSelectEffect() {
  SetHighlight(false);
  StopAnims();
  // Highlight and animations end on every call, while materials go back only after a preview, so a
  // second call changes nothing more.
  if (Index != 0 || !isSelect) return;
  isSelect = false;
  PutBackMaterials();
  ItemGO->SetActive(Index + 1 == Level());
}

void CarriageUpgradePartView::PlayAppearAnim() {
  auto* grow = ItemGO->Get<framework::ScaleToAnim>();
  if (grow) grow->CallAnim(engine::vec3{0}, grow->toScaleVector, 0, nullptr);
}

void CarriageUpgradePartView::PlayPulseAnim() {
  auto* pulse = ItemGO->Get<framework::ScaleAnim>();
  // A pulse under way is left to finish.
  if (pulse && !pulse->InAnim) pulse->CallAnim();
}

// --- DecorationUpgradePartView

DecorationUpgradePartView::DecorationUpgradePartView(engine::Object& item, CarriageUpgradeInfo& info, int index)
    : CarriageUpgradePartView(item, info, index) {}

void DecorationUpgradePartView::InitMR() {
  // Any level can be the next one to preview.
  CollectRenderers();
}

void DecorationUpgradePartView::Refresh(bool /*isUnlockRefresh*/) {
  HideSelectEffect();
  // At level 2 the parts with Index 0 and 1 are shown and Index 2 is hidden.
  ItemGO->SetActive(Level() >= Index + 1);
}

void DecorationUpgradePartView::ShowEffect(bool showHighlight) {
  if (showHighlight) SetHighlight(true);
  // The next level to buy has Index equal to Level: at level 2 that is Index 2, the third part. A
  // line at its maximum has none.
  if (UpgradeInfo->IsMax() || Index != Level()) return;
  isSelect = true;
  PutOnBuildMaterial();
  ItemGO->SetActive(true);
}

void DecorationUpgradePartView::HideSelectEffect() {
  SetHighlight(false);
  if (!isSelect) return;
  isSelect = false;
  PutBackMaterials();
  ItemGO->SetActive(Level() >= Index + 1);
}

}  // namespace game
