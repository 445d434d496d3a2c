/*
 * Finds a carriage's entry points and equipment by child name and answers which piece is free and
 * which entry is nearer. Init gathers the equipment and then initialises each piece with this
 * carriage as its owner; Recycle undoes that. The links are handles, tested before use.
 */
#include "train/equipment/building_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/path_point_node.h"

namespace game {
namespace {
constexpr std::string_view kEnterPoint = "EnterPoint";
constexpr std::string_view kEnterPoint2 = "EnterPoint2";
constexpr std::string_view kEquipmentPoint = "EquipmentPoint";

PathPointNode* MarkerOf(const engine::Object& carriage, std::string_view child) {
  engine::Object* found = carriage.Find(child);
  return found ? found->Get<PathPointNode>() : nullptr;
}
}  // namespace

void BuildingBase::Init(CarriageInfo* carriageInfo) {
  Data = carriageInfo;
  CheckPos = MarkerOf(object(), kEnterPoint);
  CheckPos2 = MarkerOf(object(), kEnterPoint2);
  // Only logged: Init carries on, and GetNearCheckPos then falls back to the first point.
  if (!CheckPos2) engine::Engine::Current().log().Error(":{}:CheckPos2 == null", object().name());
  // The list must be built first, as RefreshModel walks it.
  InitEquipment();
  RefreshModel();
}

void BuildingBase::Recycle() {
  // The pieces are reset before the list is cleared, since the list is how they are reached.
  for (const auto& equipment : EquipmentsList)
    if (equipment) equipment->Recycle();
  EquipmentsList.clear();
  ClearnerNum = 0;
}

void BuildingBase::InitEquipment() {
  // Init runs again at every train build, so the list is rebuilt rather than added to.
  EquipmentsList.clear();
  engine::Object* point = object().Find(kEquipmentPoint);
  if (!point) return;
  for (size_t i = 0; i < point->childCount(); ++i)
    if (auto* equipment = point->child(i).Get<EquipmentBase>()) EquipmentsList.emplace_back(equipment);
}

void BuildingBase::RefreshModel() {
  for (const auto& equipment : EquipmentsList)
    if (equipment) equipment->Init(*this);
}

EquipmentBase* BuildingBase::GetNoInusedEquipment(bool isTopFirst) const {
  auto isFree = [](const engine::Handle<EquipmentBase>& equipment) {
    return equipment && equipment->IsUnlock && !equipment->IsUsing();
  };
  if (isTopFirst) {
    // Walks backwards: with pieces 0, 1 and 2 where 2 is in use, this gives 1, while the forward
    // search gives 0.
    auto found = std::find_if(EquipmentsList.rbegin(), EquipmentsList.rend(), isFree);
    return found == EquipmentsList.rend() ? nullptr : found->get();
  }
  auto found = std::ranges::find_if(EquipmentsList, isFree);
  return found == EquipmentsList.end() ? nullptr : found->get();
}

void BuildingBase::AddRubbish(engine::vec3 /*position*/, NewCustomerView* /*passenger*/) {
  engine::Engine::Current().log().Error("BaseAddRubbish");
}

PathPointNode* BuildingBase::GetNearCheckPos(engine::vec3 position) const {
  if (!CheckPos2) return CheckPos.get();
  if (!CheckPos) return CheckPos2.get();
  // Only the distance along z counts. With entries at z 2 and 8, a position at z 4 is 2 and 4 away
  // and gets the first; at z 5 both are 3 away and it gets the second.
  const float first = std::abs(CheckPos->Position().z - position.z);
  const float second = std::abs(CheckPos2->Position().z - position.z);
  return first < second ? CheckPos.get() : CheckPos2.get();
}

}  // namespace game
