// The seats a passenger sits on for one timed use: bar stools, game seats and cinema seats. Each follows its own
// upgrade line, holds the passenger on its first child, pays at the end of the use and frees itself unless the
// passenger stays.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "train/equipment/equipment_base.h"

namespace game {

class EquipmentSeat : public EquipmentBase {
 public:
  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(LineType()); }
  void DoAction(NewCustomerView& guest, Done onComplete) override;
  void KeepPosUpdate(NewCustomerView& guest) override;

  engine::Handle<engine::Object> sitTR;  // the seat, first child

 protected:
  [[nodiscard]] virtual framework::CarriageUpgradeType LineType() const = 0;
  [[nodiscard]] virtual std::string_view Pose() const = 0;
  [[nodiscard]] virtual float UseSeconds() const;
  virtual void TakePose(NewCustomerView& guest);
  // What the kind adds once the passenger sits.
  virtual void OnSeated(NewCustomerView& /*guest*/) {}
  // After the pay; a patron who stays at the bar drinks on.
  virtual void OnUseDone(NewCustomerView& guest);
};

class EquipmentBar : public EquipmentSeat {
 public:
  void EndUse(NewCustomerView& guest) override;

 protected:
  [[nodiscard]] framework::CarriageUpgradeType LineType() const override {
    return framework::CarriageUpgradeType::Stools;
  }
  [[nodiscard]] std::string_view Pose() const override { return "BarSit"; }
  // Sits and drinks by turns, cup in hand, until EndUse.
  void TakePose(NewCustomerView& guest) override;
  void OnSeated(NewCustomerView& guest) override;
  void OnUseDone(NewCustomerView& /*guest*/) override {}
};

class EquipmentComputer : public EquipmentSeat {
 protected:
  [[nodiscard]] framework::CarriageUpgradeType LineType() const override {
    return framework::CarriageUpgradeType::GameSeat;
  }
  [[nodiscard]] std::string_view Pose() const override { return "PC_Play"; }
};

class EquipmentMovie : public EquipmentSeat {
 protected:
  [[nodiscard]] framework::CarriageUpgradeType LineType() const override {
    return framework::CarriageUpgradeType::MovieSeat;
  }
  [[nodiscard]] std::string_view Pose() const override { return "SeeMovie"; }
};

}  // namespace game
