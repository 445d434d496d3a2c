// Beds, and the lobby seats that work like beds. A passenger lies down (DoAction), does a bedtime activity or
// sleeps, may drink tea brought by a waiter, and is paid for and woken once the train, having moved, stands at a
// station again. Each bed follows a line and is bound to a luggage rack.
//
// Poses and hand items are named like the passenger's animation triggers ("SReading", "Book").
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "train/equipment/equipment_base.h"

namespace game {

class EquipmentLuggage;

class EquipmentSleep : public EquipmentBase {
 public:
  // Beds per bunk layer: bed lines 0 and 1 are the lower bunks under 2 and 3.
  static constexpr int PerLayerHasBed = 2;
  static constexpr float kTeaSeconds = 3.334f;

  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(LineType(), MissingBuildingText()); }
  void DoAction(NewCustomerView& guest, Done onComplete) override;
  // Holds the passenger in its pose and counts the tea down.
  void KeepPosUpdate(NewCustomerView& guest) override;
  // Sits up without sleeping, to drink tea.
  virtual void JustSitDown(NewCustomerView& guest);
  // Sets the pose offsets and hand item of an animation.
  virtual void SleepAnim(std::string_view anim, NewCustomerView& guest);
  [[nodiscard]] virtual std::string GetAnimType(const NewCustomerView& guest) const;

  // Outside a sleeper every bed counts as upper; a lower bunk does so only while the bunk above is locked.
  [[nodiscard]] bool SelfIsUpperBunk() const;
  void DoDrinkTea(NewCustomerView& guest, std::string_view cup);
  // Each is called once, at the next tea's start or end, then forgotten.
  void SetDrinkOverAction(std::function<void()> stop, std::function<void()> start);

  engine::Handle<EquipmentLuggage> putEquip;  // the rack, set on the template or paired by LuggageMgr
  engine::Handle<engine::Object> sleepTR;     // where the passenger lies, first child
  engine::vec3 OffsetPositon{0};
  engine::vec3 OffsetRotate{0};
  std::string MainSleepAnim = "Sleep";
  float CalDownDrinkAnim = 0;
  engine::Handle<NewCustomerView> LogGuest;
  std::string logCarryEquipmen = "None";

 protected:
  [[nodiscard]] virtual framework::CarriageUpgradeType LineType() const { return framework::CarriageUpgradeType::Bed; }
  [[nodiscard]] virtual std::string_view MissingBuildingText() const { return "BelongBuilding is null!"; }
  [[nodiscard]] virtual std::string_view SitUpPose() const { return "SThinking"; }
  void GoSleep(NewCustomerView& guest);

 private:
  engine::Routine SleepUntilNextStation(engine::Handle<NewCustomerView> guest, Done onComplete);
  [[nodiscard]] int BedLineCount() const;

  std::function<void()> StopDrinkAction;
  std::function<void()> StartDrinkAction;
};

class EquipmentLobby : public EquipmentSleep {
 public:
  // A seat without a rack asks for one.
  void OnEnable() override;
  void SleepAnim(std::string_view anim, NewCustomerView& guest) override;
  // Listening to music is for passengers with a female skin only.
  [[nodiscard]] std::string GetAnimType(const NewCustomerView& guest) const override;

  framework::CarriageUpgradeType LinkCarriageUpgradeType = framework::CarriageUpgradeType::Bed;

 protected:
  [[nodiscard]] framework::CarriageUpgradeType LineType() const override { return LinkCarriageUpgradeType; }
  [[nodiscard]] std::string_view MissingBuildingText() const override { return "BelongBuilding is null !"; }
  [[nodiscard]] std::string_view SitUpPose() const override { return "Sit_JustSit"; }
};

}  // namespace game
