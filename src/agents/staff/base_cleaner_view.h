// A staff agent that clears rubbish: the cleaners, and the waiters between drinks. Clearing one piece books the
// rubbish, plays the sweep with a dust puff, counts NeedClearTime down on the agent step and then pays and frees
// the rubbish's slot.
#pragma once

#include <functional>

#include "agents/movement/ai_component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class BuildingBase;
class RubbishProxy;

class BaseCleanerView : public AIComponent {
 public:
  void OnCreate() override;
  // Whether the clearing countdown stands still now.
  [[nodiscard]] virtual bool NeedPauseClearProgress() const { return false; }
  // One agent step: the countdown of the piece being cleared.
  void UpdateClearView();
  // Pays `mul` times the agent's income, boosted, with the coin burst over the agent.
  void GetIncomeCTR(float mul);
  [[nodiscard]] BuildingBase* ClearingBuildingBase() const { return clearingBuildingBase.get(); }
  // Starts clearing a piece of rubbish of that carriage; onComplete runs once it is gone.
  void ClearRubbish(BuildingBase& buildingBase, RubbishProxy& rubbish, std::function<void()> onComplete);
  // Coins for one cleared piece, before boosts.
  [[nodiscard]] virtual double GetIncome() const;
  // Turns the agent about the vertical axis toward a point.
  void LookAt(engine::vec3 goal);

  engine::Handle<engine::Object> broom;
  engine::Handle<engine::Object> Smoke;
  float NeedClearTime = 1;
  float WorkdTime = 0;

 protected:
  // The piece is gone: paid, its slot freed, the caller told.
  void ClearOver();

  std::function<void()> onComplete;
  engine::Handle<BuildingBase> clearingBuildingBase;
  engine::Handle<RubbishProxy> rubbishProxy;

 private:
  void SetDust(engine::Object& dust);
};

}  // namespace game
