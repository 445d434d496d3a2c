/*
 * Builds the in-world view of an equipment line or a staff member and runs its previews,
 * highlights and camera moves. CarriageUpgradeView passes the work to one part per child and keeps
 * the part chosen by ShowEffect in chooseView, on which the preview animations then play.
 * EmployeeView has a single model and swaps its materials itself. In both, HideSelectEffect ends
 * what ShowEffect began and returns the model to its saved level.
 */
#include "train/upgrade/carriage_upgrade_view.h"

#include <algorithm>

#include "engine/anim/particles.h"
#include "engine/render/mesh_renderer.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/pool/particle_mgr.h"
#include "train/equipment/path_point_node.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/upgrade/build_material.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
// The world model whose washroom stalls are modelled off their line's centre.
constexpr int kRecentredWashroomModel = 2;

void SendCameraNear(engine::Object& target, bool recalculateCentre, engine::vec3 visualOffset) {
  framework::Send::SendMsg(framework::SendType::MoveCameraNear, {&target.transform(), recalculateCentre, visualOffset});
}
}  // namespace

void ICarriageUpgradeView::PlayUpgradeEffect(engine::Object& effectParent) const {
  engine::Object* target = UpgradeEffectTarget();
  if (!target) return;
  framework::ParticleMgr::Instance().PlayCarriageUpgradeEffect(*target, effectParent);
}

// --- CarriageUpgradeView

CarriageUpgradeView::CarriageUpgradeView(engine::Object& item, CarriageUpgradeInfo& info)
    : ICarriageUpgradeView(item, info) {
  if (auto* marker = item.Get<PathPointNode>()) m_visualOffset = marker->Offset;
  // The camera's target for a plain line: the first child, or the item itself when it has none.
  showTR = item.childCount() > 0 ? &item.child(0) : &item;
  InitPart();
}

int CarriageUpgradeView::Level() const { return UpgradeInfo->Level(); }

bool CarriageUpgradeView::Cumulative() const {
  return UpgradeInfo->refCarriageUpgrade && UpgradeInfo->refCarriageUpgrade->ModleTogetherShow;
}

void CarriageUpgradeView::InitPart() {
  upgradeGOList.clear();
  const int maxLevel = UpgradeInfo->refCarriageUpgrade ? UpgradeInfo->refCarriageUpgrade->MaxLevel : 0;
  // Children beyond the level count get no part: 5 children and a MaxLevel of 3 make 3 parts. A
  // negative MaxLevel is raised to 0 before the cast, which would turn it into a huge count.
  const size_t parts = std::min(ItemGO->childCount(), static_cast<size_t>(std::max(maxLevel, 0)));
  for (size_t i = 0; i < parts; ++i)
    upgradeGOList.push_back(CarriageUpgradePartView::Make(ItemGO->child(i), *UpgradeInfo, static_cast<int>(i)));
}

engine::Object* CarriageUpgradeView::UpgradeEffectTarget() const {
  // With no parts or nothing bought the whole model is the target. Past this line neither
  // subtraction below can go under zero.
  if (upgradeGOList.empty() || Level() <= 0) return ItemGO.get();
  // A model short of parts shows its last one for the levels above.
  const size_t shown = std::min(static_cast<size_t>(Level() - 1), upgradeGOList.size() - 1);
  return upgradeGOList[shown]->ItemGO.get();
}

void CarriageUpgradeView::Refresh(bool isUnlockRefresh) {
  const bool bought = Level() > 0;
  ItemGO->SetActive(bought);
  if (!bought) return;
  for (const auto& part : upgradeGOList) part->Refresh(isUnlockRefresh);
}

void CarriageUpgradeView::ShowEffect(bool cameraMove, bool showHighlight) {
  if (upgradeGOList.empty()) return;
  // A locked line is hidden as a whole, and its parts cannot be seen until it is active.
  ItemGO->SetActive(true);
  const int last = static_cast<int>(upgradeGOList.size()) - 1;
  // With 4 parts at level 2, a decoration line picks index 2, the next to buy, and a plain one
  // index 1, the level owned. A plain line at level 0 is clamped from -1 to 0, a full decoration
  // line from 4 to 3.
  const int chosen = Cumulative() ? std::min(Level(), last) : std::clamp(Level() - 1, 0, last);
  chooseView = upgradeGOList[static_cast<size_t>(chosen)].get();
  chooseView->ShowEffect(showHighlight);
  if (!cameraMove) return;
  // A decoration line sends the camera to the piece itself, a plain one to showTR.
  engine::Object* target = Cumulative() ? chooseView->ItemGO.get() : showTR.get();
  if (target) SendCameraNear(*target, GetNeedRecalCenter(), m_visualOffset);
}

bool CarriageUpgradeView::GetNeedRecalCenter() const {
  return UpgradeInfo->upgradeType == framework::CarriageUpgradeType::WC &&
         WorldMgr::Instance().ModelIndex() == kRecentredWashroomModel;
}

void CarriageUpgradeView::PlayPreviewAppearAnim() {
  if (chooseView) chooseView->PlayAppearAnim();
}

void CarriageUpgradeView::PlayPreviewScaleAnim() {
  if (chooseView) chooseView->PlayPulseAnim();
}

void CarriageUpgradeView::HideSelectEffect() {
  for (const auto& part : upgradeGOList) part->HideSelectEffect();
  // Preview animations do nothing from here until the next ShowEffect.
  chooseView = nullptr;
  ItemGO->SetActive(Level() > 0);
}

// Takes off the outlines alone; a build material preview stays on.
void CarriageUpgradeView::HideHighlight() {
  for (const auto& part : upgradeGOList)
    if (part->highlightEffect) part->highlightEffect->SetEnabled(false);
}

// --- EmployeeView

EmployeeView::EmployeeView(engine::Object& item, CarriageUpgradeInfo& info) : ICarriageUpgradeView(item, info) {
  std::vector<engine::MeshRenderer*> found;
  item.GetAllInChildren(found, true);  // a pooled staff model may come back hidden
  for (engine::MeshRenderer* renderer : found) {
    // Index i holds a renderer in one list and its own material in the other; HideSelectEffect
    // relies on it.
    mrList.emplace_back(renderer);
    matOriginList.push_back(renderer->material);
  }
  if (engine::Object* particles = item.Find(kUpgradeParticles)) UpgradePS = particles->Get<engine::ParticleSystem>();

  auto* outline = item.Get<engine::Outline>();
  if (!outline) outline = &item.Add<engine::Outline>();
  outline->color = engine::Color{1, 1, 1, 1};
  outline->width = CarriageUpgradePartView::kHighlightWidth;
  outline->SetEnabled(false);
  highlightEffect = outline;

  auto* grow = item.Get<framework::ScaleToAnim>();
  if (!grow) grow = &item.Add<framework::ScaleToAnim>();
  grow->Stop();
  grow->AnimTime = CarriageUpgradePartView::kAppearSeconds;
  grow->toScaleVector = item.transform().localScale();
  if (!item.Get<framework::ScaleAnim>()) {
    auto& pulse = item.Add<framework::ScaleAnim>();
    pulse.AnimEaseType = framework::EaseType::DoubleScale;
    pulse.DefaultScale = item.transform().localScale();
  }
}

int EmployeeView::Level() const { return UpgradeInfo->Level(); }

void EmployeeView::SetData() {
  isSelect = false;
  Refresh(false);
}

void EmployeeView::Refresh(bool isUnlockRefresh) {
  ItemGO->SetActive(Level() > 0);
  if (!isUnlockRefresh) return;
  if (Level() > 1) {
    if (UpgradePS) UpgradePS->Play();
  } else if (Level() == 1) {
    // Just hired: the camera comes to meet the newcomer.
    HideSelectEffect();
    // Any hire preview has just been undone, so the newcomer wears its own materials; ShowEffect
    // swaps them at level 0 only.
    ShowSelectEffect();
  }
}

void EmployeeView::ShowEffect(bool cameraMove, bool showHighlight) {
  if (showHighlight && highlightEffect) highlightEffect->SetEnabled(true);
  if (cameraMove) SendCameraNear(*ItemGO, false, engine::vec3{0});
  // Someone already hired gets the highlight and the camera move, and no build material.
  if (Level() != 0) return;
  isSelect = true;
  if (const auto build = BuildMaterial())
    for (const auto& renderer : mrList)
      if (renderer) renderer->material = build;
  ItemGO->SetActive(true);
}

void EmployeeView::PlayPreviewAppearAnim() {
  auto* grow = ItemGO->Get<framework::ScaleToAnim>();
  if (grow) grow->CallAnim(engine::vec3{0}, grow->toScaleVector, 0, nullptr);
}

void EmployeeView::PlayPreviewScaleAnim() {
  auto* pulse = ItemGO->Get<framework::ScaleAnim>();
  if (pulse && !pulse->InAnim) pulse->CallAnim();
}

void EmployeeView::HideHighlight() {
  if (highlightEffect) highlightEffect->SetEnabled(false);
}

void EmployeeView::HideSelectEffect() {
  if (highlightEffect) highlightEffect->SetEnabled(false);
  if (auto* grow = ItemGO->Get<framework::ScaleToAnim>()) grow->Stop();
  if (auto* pulse = ItemGO->Get<framework::ScaleAnim>(); pulse && pulse->InAnim) pulse->ToDefault();
  // Outline and animations are reset even without a preview, since a hired member can be
  // highlighted or pulsed too.
  if (!isSelect) return;
  isSelect = false;
  for (size_t i = 0; i < mrList.size(); ++i)
    if (mrList[i]) mrList[i]->material = matOriginList[i];
  ItemGO->SetActive(Level() > 0);
}

}  // namespace game
