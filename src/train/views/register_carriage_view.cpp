/*
 * Sets up the reception carriage's view and glides it along the track. Init must run first: it
 * resets the preview and finds or adds the upgrade view that UpdateView and the hiding methods
 * then work on. SetPos stores a target distance, and UpdateView turns it into a spline sample each
 * frame and moves the transform by it.
 */
#include "train/views/register_carriage_view.h"

#include "engine/core/object.h"
#include "engine/spline/spline.h"
#include "framework/pool/object_pool.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"

namespace game {
namespace {
PathPointNode* MarkerOf(const engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? found->Get<PathPointNode>() : nullptr;
}
}  // namespace

void RegisterCarriageView::Init(CarriageInfo* carriageInfo) {
  SpecialBuildingBase::Init(carriageInfo);
  preview.Reset();
  upgradeView = Get<NewCarriageUpgradeView>();
  // Added only when the object has none, so a second Init finds the component from the first.
  if (!upgradeView) upgradeView = &object().Add<NewCarriageUpgradeView>();
  upgradeView->Init(carriageInfo);
  VIPStandPos1 = MarkerOf(object(), "VIPStandRoot/Pos1");
  VIPStandPos2 = MarkerOf(object(), "VIPStandRoot/Pos2");
  WaiterRecepthPos = MarkerOf(object(), "WaiterReceptPos");
}

void RegisterCarriageView::SetPos(int index, bool moveAnim) {
  targetZ = NewCarriageViewMgr::SlotDistance(index);
  if (!moveAnim) NewCarriageViewMgr::PlaceAt(transform(), NewCarriageViewMgr::CalLocalPos(targetZ));
}

void RegisterCarriageView::UpdateView() {
  preview.UpdateUnlockPreview(upgradeView.get(), transform().position());
  const engine::SplineSample& sample = NewCarriageViewMgr::CalLocalPos(targetZ);
  NewCarriageViewMgr::UpdatePos(transform(), sample);
  NewCarriageViewMgr::UpdateRotate(transform(), sample);
}

void RegisterCarriageView::HideUnlockPreview() { preview.Hide(upgradeView.get()); }

void RegisterCarriageView::ClearAll() {
  // Hidden while the upgrade view is still in place; the object goes back to the pool last.
  HideUnlockPreview();
  Clear();
  framework::ObjectPool::Instance().Recycle(&object(), true);
}

}  // namespace game
