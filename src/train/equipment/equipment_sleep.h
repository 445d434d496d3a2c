// Beds, and the lobby seats that work like beds: each follows a line, is bound to a luggage rack, and knows
// whether it is an upper bunk, which decides between sleeping and a bedtime activity.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "train/equipment/equipment_base.h"

namespace game {

class EquipmentLuggage;

class EquipmentSleep : public EquipmentBase {
 public:
  // Beds per bunk layer: bed lines 0 and 1 are the lower bunks under 2 and 3.
  static constexpr int PerLayerHasBed = 2;

  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(LineType(), MissingBuildingText()); }
  // Outside a sleeper every bed counts as upper; a lower bunk does so only while the bunk above is locked.
  [[nodiscard]] bool SelfIsUpperBunk() const;

  engine::Handle<EquipmentLuggage> putEquip;  // the rack, set on the template or paired by LuggageMgr
  engine::Handle<engine::Object> sleepTR;     // where the passenger lies, first child
  float CalDownDrinkAnim = 0;

 protected:
  [[nodiscard]] virtual framework::CarriageUpgradeType LineType() const { return framework::CarriageUpgradeType::Bed; }
  [[nodiscard]] virtual std::string_view MissingBuildingText() const { return "BelongBuilding is null!"; }
};

class EquipmentLobby : public EquipmentSleep {
 public:
  // A seat without a rack asks for one.
  void OnEnable() override;

  framework::CarriageUpgradeType LinkCarriageUpgradeType = framework::CarriageUpgradeType::Bed;

 protected:
  [[nodiscard]] framework::CarriageUpgradeType LineType() const override { return LinkCarriageUpgradeType; }
  [[nodiscard]] std::string_view MissingBuildingText() const override { return "BelongBuilding is null !"; }
};

}  // namespace game
