/*
 * Collects the desks of the reception carriage, ties them to the carriage record and spreads
 * boarding passengers over them. Each boarding sorts Equipments in place by queue length and
 * offers the passenger to the desks in turn, so the order left behind also decides which idle desk
 * is picked for a chat. Init has to run first, since it fills the list that the other methods
 * walk.
 */
#include "train/reception/special_building_base.h"

#include <algorithm>
#include <utility>

#include "engine/core/object.h"
#include "train/equipment/path_point_node.h"
#include "train/reception/special_equipment_base.h"

namespace game {
namespace {
constexpr std::string_view kEnterPoint = "EnterPoint";
constexpr std::string_view kExitPoint = "ExitPoint";
// Up to this many desks the order of equal queues is fixed.
constexpr size_t kInsertionSortLimit = 16;

PathPointNode* MarkerOf(const engine::Object& carriage, std::string_view child) {
  engine::Object* found = carriage.Find(child);
  return found ? found->Get<PathPointNode>() : nullptr;
}

// A desk that is gone counts as an empty queue and sorts to the front, so whoever walks the list
// must still test each handle.
int QueueLength(const engine::Handle<SpecialEquipmentBase>& desk) { return desk ? desk->GetQueueCount() : 0; }

void SwapIfLonger(std::vector<engine::Handle<SpecialEquipmentBase>>& desks, size_t a, size_t b) {
  if (QueueLength(desks[a]) > QueueLength(desks[b])) std::swap(desks[a], desks[b]);
}
}  // namespace

void SortByQueueLength(std::vector<engine::Handle<SpecialEquipmentBase>>& desks) {
  const auto shorter = [](const auto& a, const auto& b) { return QueueLength(a) < QueueLength(b); };
  switch (desks.size()) {
    case 0:
    case 1:
      return;
    case 2:
      SwapIfLonger(desks, 0, 1);
      return;
    case 3:
      // With desks A, B, C of lengths 2, 2, 1 only the second of these pairs swaps, which gives C,
      // B, A.
      SwapIfLonger(desks, 0, 1);
      SwapIfLonger(desks, 0, 2);
      SwapIfLonger(desks, 1, 2);
      return;
    default:
      // A stable sort is the insertion sort's order; above the limit any order of ties will do.
      if (desks.size() <= kInsertionSortLimit)
        std::ranges::stable_sort(desks, shorter);
      else
        std::ranges::sort(desks, shorter);
  }
}

void SpecialBuildingBase::Init(CarriageInfo* carriageInfo) {
  Data = carriageInfo;
  std::vector<SpecialEquipmentBase*> found;
  object().GetAllInChildren(found, true);
  std::ranges::stable_sort(found, {}, &SpecialEquipmentBase::Index);
  Equipments.assign(found.begin(), found.end());
  // Data and Equipments must be set by now: each desk looks up its upgrade line in Data while it
  // is initialised.
  RefreshModel();
  CheckPos = MarkerOf(object(), kEnterPoint);
  ExitPos = MarkerOf(object(), kExitPoint);
}

void SpecialBuildingBase::RefreshModel() {
  for (const auto& desk : Equipments)
    if (desk) desk->Init(*this);
}

// A closed desk may sort first with its empty queue, but EnqueueData refuses and the next one is
// tried. With lengths 0 (closed), 1 and 3 the passenger joins the desk with 1.
std::optional<QueueData> SpecialBuildingBase::GetQueueData(NewCustomerView& passenger) {
  SortByQueueLength(Equipments);
  for (const auto& desk : Equipments)
    if (desk)
      if (auto slot = desk->EnqueueData(passenger)) return slot;
  return std::nullopt;
}

SpecialEquipmentBase* SpecialBuildingBase::RandomGetHasUnlockEquip() const {
  // IsUsing reads the busy flag and not the queue, so a desk with passengers queued can still be
  // returned.
  for (const auto& desk : Equipments)
    if (desk && desk->IsUnlcok() && !desk->IsUsing()) return desk.get();
  return nullptr;
}

void SpecialBuildingBase::Clear() {
  for (const auto& desk : Equipments)
    if (desk) desk->Clear();
}

}  // namespace game
