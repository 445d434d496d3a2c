// Pairs free luggage racks with beds and lobby seats that have none, once a frame, at random among the free racks.
// Both lists belong to the loaded train and are dropped on a world change; the new train's racks and seats offer
// themselves again as their components are enabled.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class EquipmentLuggage_Auto;
class EquipmentSleep;

class LuggageMgr : public framework::Singleton<LuggageMgr> {
 public:
  void Init();
  void SetOff();
  void AddLauggagePoint(EquipmentLuggage_Auto& rack);
  void CallLuggage(EquipmentSleep& seat);
  // Last in the frame.
  void Update();
  void OnWorldChange(const framework::Payload& objs);

  std::vector<engine::Handle<EquipmentLuggage_Auto>> equipmentLuggages;  // free racks
  std::vector<engine::Handle<EquipmentSleep>> CallSleep;                 // seats waiting for one
};

}  // namespace game
