#include "train/equipment/equipment_sleep.h"

#include "train/equipment/building_base.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/luggage_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {

void EquipmentSleep::Init(BuildingBase& building) {
  EquipmentBase::Init(building);
  CalDownDrinkAnim = 0;
  sleepTR = object().childCount() > 0 ? &object().child(0) : nullptr;
  if (putEquip) putEquip->Init(building);
  CheckUnlock();
}

bool EquipmentSleep::SelfIsUpperBunk() const {
  if (!Data || !Data->belongCarriageInfo || Data->belongCarriageInfo->carriageType != framework::CarriageType::Sleeper)
    return true;
  const int place = Data->InSameTypeIndex;
  if (place >= PerLayerHasBed) return true;
  const auto beds = Data->belongCarriageInfo->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed);
  const auto above = static_cast<size_t>(place + PerLayerHasBed);
  return above >= beds.size() || !beds[above]->IsUnlock();
}

void EquipmentLobby::OnEnable() {
  if (!putEquip) LuggageMgr::Instance().CallLuggage(*this);
}

}  // namespace game
