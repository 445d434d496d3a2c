#include "train/equipment/luggage_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_sleep.h"

namespace game {
namespace {
framework::BroadcastCallBack WorldChangeHandler(LuggageMgr& luggage) {
  return framework::BroadcastCallBack::Of<&LuggageMgr::OnWorldChange>(luggage);
}
}  // namespace

void LuggageMgr::Init() {
  framework::Send::RegisterMsg(framework::SendType::WorldChange_View, WorldChangeHandler(*this));
}

void LuggageMgr::SetOff() {
  framework::Send::UnregisterMsg(framework::SendType::WorldChange_View, WorldChangeHandler(*this));
}

// A rebuilt train enables its pooled racks and seats again; each must be listed once, or one rack would be
// handed to two seats.
void LuggageMgr::AddLauggagePoint(EquipmentLuggage_Auto& rack) {
  if (std::ranges::find(equipmentLuggages, engine::Handle<EquipmentLuggage_Auto>(rack)) == equipmentLuggages.end())
    equipmentLuggages.emplace_back(rack);
}

void LuggageMgr::CallLuggage(EquipmentSleep& seat) {
  if (std::ranges::find(CallSleep, engine::Handle<EquipmentSleep>(seat)) == CallSleep.end())
    CallSleep.emplace_back(seat);
}

void LuggageMgr::Update() {
  // Racks and seats of a train that is gone read as empty.
  std::erase_if(equipmentLuggages, [](const auto& rack) { return !rack; });
  std::erase_if(CallSleep, [](const auto& seat) { return !seat; });
  while (!CallSleep.empty() && !equipmentLuggages.empty()) {
    EquipmentSleep& seat = *CallSleep.front();
    EquipmentLuggage_Auto& rack = *framework::RandomTool::RandomGet(equipmentLuggages, true);
    seat.putEquip = rack;
    rack.EquipmentSleep = seat;
    if (seat.BelongBuilding) rack.Init(*seat.BelongBuilding);
    CallSleep.erase(CallSleep.begin());
  }
}

void LuggageMgr::OnWorldChange(const framework::Payload& /*objs*/) {
  equipmentLuggages.clear();
  if (!CallSleep.empty()) engine::Engine::Current().log().Error("不应该出现这个问题 CallSleep.Count > 0");
  CallSleep.clear();
}

}  // namespace game
