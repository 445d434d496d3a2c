// Luggage racks. A passenger's use puts its suitcase on the rack (a pooled copy from "Luggage" under the
// suitcase's name, flown onto the rack's first child) or takes it back; either ends after the flight, and a use with
// nothing to move ends at once as failed. A new use lands a flight still under way first, with its call. The rack has
// no line of its own. An automatic rack offers itself to LuggageMgr, which binds it to a seat without one.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "train/equipment/equipment_base.h"

namespace game {

class EquipmentSleep;

class EquipmentLuggage : public EquipmentBase {
 public:
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr std::string_view kPoolPath = "Luggage";

  // Puts the carried suitcase up when the passenger carries it, else takes the stored one down.
  void DoAction(NewCustomerView& guest, Done onComplete) override;

  engine::Handle<engine::Object> stored;  // the copy on the rack

 private:
  void PutLuggage(NewCustomerView& guest, Done onComplete);
  void TackOffLuggage(NewCustomerView& guest, Done onComplete);
  // A use that cannot be done ends at once as failed, so the passenger's task goes on.
  static void GiveUp(const Done& onComplete);

  engine::Sequence putTW;
};

class EquipmentLuggage_Auto : public EquipmentLuggage {
 public:
  void OnEnable() override;

  engine::Handle<game::EquipmentSleep> EquipmentSleep;  // the seat it serves
};

}  // namespace game
