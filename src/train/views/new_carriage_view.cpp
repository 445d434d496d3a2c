/*
 * Runs a carriage's scene side from Init to Clear. Rubbish moves between two lists:
 * waitRubbishList holds free slots, UseRubbishList the proxies lying on taken ones, and the number
 * in use sets the goal of the cleaning bar. SetPos records where the carriage belongs, and
 * UpdateView, called every frame, glides it there and advances the preview and the bar. Clear
 * gives the object back to the pool, so Init has to run again before the carriage is next used.
 */
#include "train/views/new_carriage_view.h"

#include <algorithm>
#include <typeinfo>

#include "agents/rubbish/rubbish_interact_mgr.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/spline/spline.h"
#include "engine/ui/graphic.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/random/random_tool.h"
#include "progression/guide/guide_chain_mgr.h"
#include "train/equipment/equipment_base.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/upgrade/carriage_upgrade_view.h"
#include "train/upgrade/new_carriage_upgrade_view.h"

namespace game {
namespace {
constexpr std::string_view kRubbishRoot = "Rubbish";
constexpr std::string_view kWalls[] = {"wall_1", "wall_2"};
constexpr std::string_view kClearUI = "TrainUI";
constexpr std::string_view kClearSlider = "TrainUI/Slider/Slider";
constexpr std::string_view kUnlockFX = "Complete";

float Delta() { return engine::Engine::Current().time().deltaTime(); }

// The slot whose position is nearest to `position` among those `usable` admits; the later of two at one distance.
template <class Usable>
RubbishProxy* Nearest(const std::vector<engine::Handle<RubbishProxy>>& slots, engine::vec3 position, Usable usable) {
  RubbishProxy* best = nullptr;
  float bestDistance = 0;
  for (const auto& handle : slots) {
    RubbishProxy* slot = handle.get();
    if (!slot || !usable(*slot)) continue;
    const float distance = glm::distance(slot->transform().position(), position);
    // The first admitted slot is taken at whatever distance, so bestDistance is compared only once
    // it holds a real value. Distances 3, 2, 2 end on the third slot.
    if (!best || distance <= bestDistance) {
      best = slot;
      bestDistance = distance;
    }
  }
  return best;
}

// The slot's own proxy: a lost item lies on a slot as a subclass beside it.
RubbishProxy& SlotOf(RubbishProxy& rubbish) {
  for (const auto& component : rubbish.object().components()) {
    auto* proxy = dynamic_cast<RubbishProxy*>(component.get());
    // The exact type is compared because dynamic_cast also accepts the lost item's subclass. With
    // no plain proxy on the object, the argument itself serves as the slot.
    if (proxy && typeid(*proxy) == typeid(RubbishProxy)) return *proxy;
  }
  return rubbish;
}

template <class T>
T* FindOn(const engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? found->Get<T>() : nullptr;
}

void Erase(std::vector<engine::Handle<RubbishProxy>>& list, const RubbishProxy* rubbish) {
  std::erase_if(list, [rubbish](const auto& handle) { return handle.get() == rubbish; });
}
bool Contains(const std::vector<engine::Handle<RubbishProxy>>& list, const RubbishProxy* rubbish) {
  return std::ranges::any_of(list, [rubbish](const auto& handle) { return handle.get() == rubbish; });
}
}  // namespace

void NewCarriageView::Init(CarriageInfo* carriageInfo) {
  BuildingBase::Init(carriageInfo);
  // Done before upgradeView->Init, which destroys the old models.
  preview.Reset();
  upgradeView = Get<NewCarriageUpgradeView>();
  if (!upgradeView) upgradeView = &object().Add<NewCarriageUpgradeView>();
  upgradeView->Init(carriageInfo);

  waitRubbishList.clear();
  if (engine::Object* root = object().Find(kRubbishRoot)) {
    for (size_t i = 0; i < root->childCount(); ++i) {
      if (auto* slot = root->child(i).Get<RubbishProxy>()) {
        slot->Remove();
        waitRubbishList.emplace_back(slot);
      }
    }
  }
  // Walls is only appended to here and is emptied in Clear, so a second Init without a Clear
  // between would list the walls twice.
  for (std::string_view wall : kWalls)
    if (engine::Object* found = object().Find(wall)) Walls.emplace_back(found);

  Slider = FindOn<engine::Image>(object(), kClearSlider);
  clearUI = object().Find(kClearUI);
  HiddenUI();
  UnlockFX = FindOn<engine::ParticleSystem>(object(), kUnlockFX);
}

void NewCarriageView::SetPos(int slot, bool moveAnim) {
  index = slot;
  targetZ = NewCarriageViewMgr::SlotDistance(slot);
  if (!moveAnim) NewCarriageViewMgr::PlaceAt(transform(), NewCarriageViewMgr::CalLocalPos(targetZ));
}

void NewCarriageView::UpdateView() {
  if (!GuideChainMgr::Instance().InGuide()) preview.UpdateUnlockPreview(upgradeView.get(), transform().position());
  UpdateClearUI();
  const engine::SplineSample& sample = NewCarriageViewMgr::CalLocalPos(targetZ);
  NewCarriageViewMgr::UpdatePos(transform(), sample);
  NewCarriageViewMgr::UpdateRotate(transform(), sample);
}

bool NewCarriageView::IsInRightPos() const {
  const engine::vec3 goal = NewCarriageViewMgr::CalLocalPos(targetZ).position;
  // The tolerance scales with frame time: a frame of 0.02 s allows 0.002 units. After a gliding
  // SetPos this turns true once UpdateView has brought the carriage that close.
  return glm::distance(transform().position(), goal) <= 0.1f * Delta();
}

void NewCarriageView::Clear() {
  // The preview and the rubbish are undone while the models and lists they need are still there;
  // the object goes to the pool last, once nothing here touches it any more.
  HideUnlockPreview();
  ClearUsingRubbish();
  Recycle();
  // A parked carriage must not lead staff anywhere, nor be led to.
  NextBuilding.reset();
  PreBuilding.reset();
  Walls.clear();
  waitRubbishList.clear();
  framework::ObjectPool::Instance().Recycle(&object(), true);
}

void NewCarriageView::OnCarriagUpgrade() {
  HideUnlockPreview();
  for (const auto& equipment : EquipmentsList)
    if (equipment) equipment->CheckUnlock();
}

void NewCarriageView::ShowUnlockFX() {
  if (UnlockFX) UnlockFX->Play();
}

bool NewCarriageView::ClearUIShown() const { return clearUI && clearUI->activeSelf(); }

void NewCarriageView::OpenClearUI() {
  if (ClearUIShown() || RubbishNum() == 0 || !clearUI) return;
  clearUI->SetActive(true);
  // Fixed at opening and above zero by the check above. Opened on 4 pieces, the bar's goal is 1 -
  // 3/4 = 0.25 after the first is cleared and 1 after the last.
  LogGabageNum = static_cast<float>(RubbishNum());
  if (Slider) Slider->fillAmount = 0;
  SliderProxy.Goal = 0;
}

void NewCarriageView::HiddenUI() {
  if (clearUI) clearUI->SetActive(false);
}

void NewCarriageView::UpdateClearUI() {
  if (!ClearUIShown()) return;
  // Without a Slider the fill starts at 1, the full mark, so a missing image does not hold the
  // panel open.
  float fill = Slider ? Slider->fillAmount : 1;
  fill = SliderProxy.GetValueUpdate(fill);
  if (Slider) Slider->fillAmount = fill;
  if (fill >= kClearBarDone || !CleanerMgr::Instance().InWork()) HiddenUI();
}

void NewCarriageView::HideUnlockPreview() { preview.Hide(upgradeView.get()); }

void NewCarriageView::AddRubbish(engine::vec3 position, NewCustomerView* passenger) {
  RubbishProxy* slot =
      Nearest(waitRubbishList, position, [](const RubbishProxy& candidate) { return !candidate.BeClearingBook; });
  if (!slot) return;
  // The result may be the slot itself or another proxy, such as a lost item. In the second case
  // the slot's own proxy is removed and the used list holds the other one, while the slot still
  // leaves the free list; SlotOf later finds the way back.
  RubbishProxy& proxy = RubbishInteractMgr::Instance().CreateRubbishProxy(*slot);
  if (&proxy != slot) slot->Remove();
  proxy.SetCarriageView(this);
  proxy.Add(position, passenger);
  UseRubbishList.emplace_back(&proxy);
  Erase(waitRubbishList, slot);
}

void NewCarriageView::RemoveRubbish(RubbishProxy* rubbish) {
  if (!rubbish) return;
  Erase(UseRubbishList, rubbish);
  RubbishProxy& slot = SlotOf(*rubbish);
  // Keeps a slot from being listed as free twice. A piece already taken off by
  // RemoveUsingRubbishRecord passes the erase above untouched, and its slot is freed here all the
  // same.
  if (!Contains(waitRubbishList, &slot)) waitRubbishList.emplace_back(&slot);
  framework::Send::SendMsg(framework::SendType::ClearOneRubbish);
  // LogGabageNum is 0 until a bar has first opened; the test below keeps that out of the division.
  rubbish->Remove();
  // A bar opened on n pieces fills by one n-th for each piece cleared.
  if (LogGabageNum > 0) SliderProxy.Goal = 1 - static_cast<float>(RubbishNum()) / LogGabageNum;
}

// Only looks: nothing here books the piece, so a second call may return the same one until
// BeClearingBook is set.
RubbishProxy* NewCarriageView::GetRubbish(engine::vec3 position) const {
  return Nearest(UseRubbishList, position, [](const RubbishProxy& candidate) { return !candidate.BeClearingBook; });
}

bool NewCarriageView::HasUsingRubbish(RubbishProxy* rubbish) const { return Contains(UseRubbishList, rubbish); }

bool NewCarriageView::RemoveUsingRubbishRecord(RubbishProxy* rubbish) {
  if (!Contains(UseRubbishList, rubbish)) return false;
  Erase(UseRubbishList, rubbish);
  return true;
}

bool NewCarriageView::TryPlayerAutoClearRubbish(RubbishProxy* rubbish) {
  return rubbish && RubbishInteractMgr::Instance().TryClickRubbish(this, rubbish);
}

engine::vec3 NewCarriageView::GetCreatCustomPos() const {
  if (waitRubbishList.empty()) return transform().position();
  // The index must stay below size(), so this relies on Range leaving out its upper bound: 5 free
  // slots give 0 to 4.
  const int pick = framework::RandomTool::Range(0, static_cast<int>(waitRubbishList.size()));
  const RubbishProxy* slot = waitRubbishList[static_cast<size_t>(pick)].get();
  return slot ? slot->transform().position() : transform().position();
}

void NewCarriageView::ClearUsingRubbish() {
  // The train is being taken apart: the pieces just go, nobody cleaned them.
  for (const auto& handle : UseRubbishList) {
    // RemoveRubbish is not used here, as it would erase from the list being walked and announce a
    // cleaning. The slots do not return to waitRubbishList; the next Init lists them again.
    RubbishProxy* rubbish = handle.get();
    if (!rubbish) continue;
    RubbishProxy& slot = SlotOf(*rubbish);
    rubbish->Remove();
    if (&slot != rubbish) slot.Remove();
  }
  UseRubbishList.clear();
}

void NewSetIndexCarriageView::InitEquipment() {
  NewCarriageView::InitEquipment();
  // Advances only on live pieces: a piece, a dead handle and a piece are numbered 0 and 1, without
  // a gap.
  int next = 0;
  for (const auto& equipment : EquipmentsList)
    if (equipment) equipment->Index = next++;
}

EquipmentBase* NewSetIndexCarriageView::GetNoInusedEquipment(bool /*isTopFirst*/) const {
  return NewCarriageView::GetNoInusedEquipment(false);
}

}  // namespace game
