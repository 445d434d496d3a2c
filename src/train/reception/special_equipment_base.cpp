/*
 * Keeps one desk's queue in two parallel forms: queue holds the passengers in order, QueueList the
 * places they stand in, and the passenger at position i belongs in slot i. EnqueueData extends
 * both at the back, while every departure shortens queue and lets Reseat bring the slots and the
 * passengers' own copies into line. The busy flag is kept apart from the queue and changes through
 * SetUse, Clear and the end of station cleaning. Init must have built the slots before anyone can
 * join.
 */
#include "train/reception/special_equipment_base.h"

#include <algorithm>

#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/path_point_node.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/special_building_base.h"

namespace game {
namespace {
constexpr std::string_view kQueuePoints = "QueuePoints";

// Registering and unregistering both build their callback here, so they name the same method on
// the same desk.
framework::BroadcastCallBack StationHandler(SpecialEquipmentBase& desk) {
  return framework::BroadcastCallBack::Of<&SpecialEquipmentBase::OnEnterStation>(desk);
}
}  // namespace

void SpecialEquipmentBase::Init(SpecialBuildingBase& building) {
  BelongBuilding = building;
  Data = nullptr;
  if (building.Data) {
    const auto lines = building.Data->GetCarriageUpgradeInfo(CarriageUpgradeType);
    // An Index outside the list leaves Data null, and the desk then counts as closed: with two
    // lines, Index 1 finds the last and Index 2 none.
    if (Index >= 0 && static_cast<size_t>(Index) < lines.size()) Data = lines[static_cast<size_t>(Index)];
  }
  if (!Data)
    engine::Engine::Current().log().Error("{}: no {} line {} in its carriage", object().name(),
                                          framework::EnumName(CarriageUpgradeType), Index);
  ActionPos = Get<PathPointNode>();
  QueueList.clear();
  if (engine::Object* points = object().Find(kQueuePoints)) {
    for (size_t i = 0; i < points->childCount(); ++i)
      if (auto* marker = points->child(i).Get<PathPointNode>())
        QueueList.push_back({.Point = marker, .Obj = {}, .BelongObject = this, .Index = static_cast<int>(i)});
  }
}

void SpecialEquipmentBase::DoUnlock() {
  if (!object().activeSelf()) GrowIntoView(object());
}

bool SpecialEquipmentBase::isRegist(const NewCustomerView& customer) const {
  return newCustomerView.get() == &customer;
}

bool SpecialEquipmentBase::IsUnlcok() const { return Data && Data->IsUnlock(); }

std::optional<QueueData> SpecialEquipmentBase::EnqueueData(NewCustomerView& customer) {
  // The queue may never outgrow the slots, because its size picks the slot below. A desk without
  // slots therefore refuses everybody.
  if (!IsUnlcok() || queue.size() >= QueueList.size()) return std::nullopt;
  queue.emplace_back(customer);
  // The passenger is already counted, hence the minus one: with two waiting before, the size is
  // now 3 and the newcomer gets slot 2.
  QueueData& slot = QueueList[queue.size() - 1];
  slot.Obj = customer.object();
  return slot;
}

void SpecialEquipmentBase::DequeueData() {
  if (queue.empty()) return;
  queue.pop_front();
  Reseat();
}

void SpecialEquipmentBase::LeaveQueue(NewCustomerView& customer) {
  auto found = std::ranges::find(queue, engine::Handle<NewCustomerView>(customer));
  // A passenger that is not in this queue changes nothing, so the call may be repeated.
  if (found == queue.end()) return;
  queue.erase(found);
  Reseat();
}

// With A, B, C in four slots and A gone, B gets slot 0, C slot 1, and slots 2 and 3 are emptied.
void SpecialEquipmentBase::Reseat() {
  // A passenger that is gone (its handle empty) would hold a slot nobody stands in.
  std::erase_if(queue, [](const engine::Handle<NewCustomerView>& passenger) { return !passenger; });
  for (size_t i = 0; i < queue.size() && i < QueueList.size(); ++i) {
    QueueList[i].Obj = queue[i]->object();
    // The passenger receives the slot after Obj is written, so what it is handed already names it
    // as the occupant.
    queue[i]->SetQueueData(QueueList[i]);
  }
  for (size_t i = queue.size(); i < QueueList.size(); ++i) QueueList[i].Obj.reset();
}

void SpecialEquipmentBase::SetUse(bool use, NewCustomerView& customer) {
  isUsing = use;
  if (use) {
    newCustomerView = customer;
    return;
  }
  // Only the head's release moves the queue: a chatting passenger, or anyone else, leaves the others' places.
  if (!queue.empty() && queue.front() == &customer) DequeueData();
  newCustomerView.reset();
}

void SpecialEquipmentBase::Clear() {
  QueueList.clear();
  isUsing = false;
  queue.clear();
}

void SpecialEquipmentBase::OnEnable() {
  framework::Send::RegisterMsg(framework::SendType::CleanerOverEvent, StationHandler(*this));
}

void SpecialEquipmentBase::OnDisable() {
  framework::Send::UnregisterMsg(framework::SendType::CleanerOverEvent, StationHandler(*this));
}

void SpecialEquipmentBase::OnEnterStation(const framework::Payload& /*objs*/) {
  if (!isUsing) return;
  engine::Engine::Current().log().Info("不应该处于使用中状态");
  // Only the flag is reset; the queue and its slots stay as they are.
  isUsing = false;
}

}  // namespace game
