// A carriage on the train as the agents see it: its equipment, its two entry points and its neighbours. The
// carriage view derives from it and adds rubbish and placement; the reception carriage uses SpecialBuildingBase.
//
// A carriage object carries the children "EnterPoint", "EnterPoint2" and "EquipmentPoint"; the equipment are the
// direct children of "EquipmentPoint", in child order, which is the order GetNoInusedEquipment walks.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "train/equipment/path_point_node.h"

namespace game {

class CarriageInfo;
class EquipmentBase;
class NewCustomerView;
class RubbishProxy;

class BuildingBase : public engine::Component {
 public:
  // Takes the carriage record, finds the entry points and (re)builds and initialises the equipment list.
  virtual void Init(CarriageInfo* carriageInfo);
  // Leaves every piece of equipment bare and free before the carriage goes back to the pool.
  virtual void Recycle();
  virtual void InitEquipment();
  virtual void RefreshModel();
  // The first free, unlocked piece in child order; from the last one backwards with isTopFirst.
  [[nodiscard]] virtual EquipmentBase* GetNoInusedEquipment(bool isTopFirst) const;

  // Rubbish belongs to the carriage view; a carriage without it logs an added piece as an error.
  virtual void AddRubbish(engine::vec3 position, NewCustomerView* passenger);
  virtual void RemoveRubbish(RubbishProxy* /*rubbish*/) {}
  virtual bool TryPlayerAutoClearRubbish(RubbishProxy* /*rubbish*/) { return false; }
  [[nodiscard]] virtual bool HasUsingRubbish(RubbishProxy* /*rubbish*/) const { return false; }
  [[nodiscard]] virtual RubbishProxy* GetRubbish(engine::vec3 /*position*/) const { return nullptr; }
  [[nodiscard]] virtual int RubbishNum() const { return 0; }

  // Cleaners and waiters claim a carriage so that two do not go to the same one.
  void BookCleaner() { ++ClearnerNum; }
  void ClearCleaner() { ClearnerNum = 0; }
  [[nodiscard]] int BookCleanerNum() const { return ClearnerNum; }

  // The entry point nearer along the train (a tie gives the second); the first when the second is missing.
  [[nodiscard]] PathPointNode* GetNearCheckPos(engine::vec3 position) const;
  [[nodiscard]] PathPointNode* GetNearCheckPos() const { return CheckPos.get(); }
  // Ordinary carriages have no queue, so a passenger never waits at one.
  [[nodiscard]] int GetQueueNum() const { return 0; }

  CarriageInfo* Data = nullptr;  // the model's: built once per run, reset in place, destroyed after the scene
  std::vector<engine::Handle<EquipmentBase>> EquipmentsList;
  engine::Handle<BuildingBase> NextBuilding;
  engine::Handle<BuildingBase> PreBuilding;
  int ClearnerNum = 0;
  int index = 0;  // the slot on the track, written by the carriage view's placement
  engine::Handle<PathPointNode> CheckPos;
  engine::Handle<PathPointNode> CheckPos2;
};

}  // namespace game
