// The WC and the bath: uses in steps, each step at its own marker. A WC visit is wait point, seat, wash basin: the
// wait step is unpaid, the seat and the basin each pay, and a passenger who stays on the seat ends the visit
// there. A bath is one paid step at the wash marker, with its water running and steaming while the passenger, out
// of its clothes, soaks. Neither takes part in the release on arrival.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "train/equipment/equipment_base.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EquipmentToilet : public EquipmentBase {
 public:
  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(framework::CarriageUpgradeType::WC); }
  void DoAction(NewCustomerView& guest, Done onComplete) override;
  void KeepPosUpdate(NewCustomerView& guest) override;
  void StartPostTaskStay(NewCustomerView& guest) override;
  void EndUse(NewCustomerView& guest) override;

  engine::Handle<PathPointNode> waitPoint;
  engine::Handle<PathPointNode> washPoint;
  engine::Handle<PathPointNode> sitPoint;
  std::vector<engine::Handle<PathPointNode>> pointsList;  // the steps still to come
  bool isSkipTime = false;
  bool isLast = false;

 private:
  void StepDone(NewCustomerView& guest, const Done& onComplete, bool ok);
};

class EquipmentBathroom : public EquipmentBase {
 public:
  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(framework::CarriageUpgradeType::Bath); }
  void DoAction(NewCustomerView& guest, Done onComplete) override;
  void KeepPosUpdate(NewCustomerView& guest) override;
  void EndUse(NewCustomerView& guest) override;

  // Set on the template; either may be missing.
  engine::Handle<engine::ParticleSystem> WaterFall;
  engine::Handle<engine::ParticleSystem> Steam;
  engine::Handle<PathPointNode> washPoint;
  bool isSkipTime = false;
  bool isLast = false;

 private:
  void RunWater(bool running);
};

}  // namespace game
