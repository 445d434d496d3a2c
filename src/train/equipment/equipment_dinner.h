// A dining table. The passenger first goes to the food counter (GetActionPos books a pick-up point there), orders
// while the chefs cook, carries the meal to the table's own marker, and eats; the use pays when the meal is done.
// The counter has one usable pick-up point for every two levels of the carriage's food. The walk with the meal is
// the table's own walking task, so it takes the nav graph's path and gives way like any other walk.
//
// A table object carries a PathPointNode, the seat as its first child and the meal as child "Food"; the pick-up
// markers are PathPointNode components on the table's parent object.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "train/equipment/equipment_base.h"
#include "train/equipment/token_module.h"

namespace game {

class Go2Equipment;

class EquipmentDinner : public EquipmentBase {
 public:
  // Before the chefs' levels, which the passenger's timed use applies.
  static constexpr float kOrderSeconds = 2;

  // Books a pick-up point at the counter; with none free, any usable one.
  [[nodiscard]] PathPointNode* GetActionPos() override;
  void Init(BuildingBase& building) override;
  void CheckUnlock() override { FollowLine(framework::CarriageUpgradeType::DiningTable); }
  // Orders at the counter; the walk to the table and the meal follow from KeepPosUpdate.
  void DoAction(NewCustomerView& guest, Done onComplete) override;
  void KeepPosUpdate(NewCustomerView& guest) override;
  void StartPostTaskStay(NewCustomerView& guest) override;
  void EndUse(NewCustomerView& guest) override;
  void OnDestroy() override { EndWalk(); }
  // An arrival or a world change cuts every meal short: the walk to the table stops, the pick-up points are given
  // back and the food goes, so that the next passenger finds the table as new.
  void OnMealInterrupted(const framework::Payload& objs);

  engine::Handle<engine::Object> sitTR;
  engine::Handle<engine::Object> foodGO;
  // Made afresh for each order and ended with the walk, so that no lane-change listener outlives it.
  std::shared_ptr<Go2Equipment> go2Equip;
  bool inMove = false;
  bool HasMoveOver = false;
  std::vector<engine::Handle<PathPointNode>> PeekFoodPathNodes;
  TokenModule tokens;
  bool Succes = false;
  int bookPOs = -1;
  engine::Handle<NewCustomerView> LogGuest;
  Done LogOnComplete;

 private:
  void StartWalkToTable();
  void EndWalk();
  void LastAction(NewCustomerView& guest);
  [[nodiscard]] int FoodLevel() const;
};

}  // namespace game
