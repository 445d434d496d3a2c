// The base of every walking figure (passengers and the VIP, waiters, cleaners): the contract between the agent
// and its behaviour trees, the equipment and the agent managers.
//
// Walking: SetPos(node, range, offset, onReach) sends the agent to a waypoint at the walking height; the agent's
// manager calls CheckIsReach on its 0.02 s step, which clears the target, sets IsReach and runs onReach once the
// mover has arrived. An agent at speed 0 never arrives: StopMoveAtRotte halts a walker for a lane change, and
// RefreshPath (after the graphs are rebuilt) re-aims it and gives its speed back. JustChangePos re-aims without
// touching the callback. ClearTargetPos forgets everything and stands.
//
// Trees: OnCreate (each reuse) assigns the default tree; SetBehavior runs or stops it; SetLeaveBehavior and
// SetForceLeaveBehavior swap in the leave trees and start them.
//
// Animation: SetAnimTrigger fires a trigger unless it is the current one, and sets the clip speed from the
// carriage in use (longer activities play slower). PlayAnim plays a state directly and can call back at its end.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "agents/movement/customer_anim.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "framework/bus/payload.h"

namespace engine {
class Animator;
class ParticleSystem;
class Seeker;
}  // namespace engine

namespace game {

class AILoopAnim;
class BuildingBase;
class HeadTips;
class NewCarriageView;
class PathPointNode;
class RVOAI;
enum class EmojiType;

class AIComponent : public engine::Component {
 public:
  static constexpr float DefaulMoveY = 2.5f;
  static constexpr float DefaultMoveSpeed = 4.0f;

  // Once, right after the agent is taken from its template.
  virtual void Init();
  // Each time the agent is (re)used; the subclass's set-up then calls SetBehavior.
  virtual void OnCreate();
  void SetBehavior(bool enable);
  virtual void SetLeaveBehavior();
  virtual void SetForceLeaveBehavior();
  virtual void LoadBehavior() {}
  // Stops everything and deactivates the object: all passengers removed at once.
  void ForceClear();
  void ForceStopHeadTip();
  void ShowEmoji(EmojiType emoji);
  void SetTargetBuilding(BuildingBase* building);

  virtual void SetPos(PathPointNode& targetPos, PathRange range, engine::vec3 LocalOffset = engine::vec3(0),
                      std::function<void()> OnReach = nullptr);
  // Walks to the point (its height ignored) plus the offset; Move or Idle as the speed says.
  void JustChangePos(engine::vec3 pos);
  void CheckIsReach();
  void ClearTargetPos();
  virtual void RefreshPath();
  // Called by walking tasks right after they move the agent under another carriage.
  virtual void MoveToNewCarriage(NewCarriageView& /*carriageView*/) {}
  [[nodiscard]] bool RVOIsReach() const;

  void SetMoveSpeed(float speed);
  void ResetSpeed() { SetMoveSpeed(MoveSpeed); }
  void OnChangeSpeed(const framework::Payload& objs);
  // A lane change: shake and stand until RefreshPath.
  void StopMoveAtRotte();

  virtual void PlayAnim(std::string_view clipName, std::function<void()> onComplete, bool isSuccess = true,
                        int loopTimes = 1, bool needChangeSpeed = true);
  virtual void SetAnimTrigger(CustomerAnim value, bool needChangeSpeed = true);
  virtual void SetAnimTrigger(std::string_view triggerName, bool needChangeSpeed = true);
  // 0.8 for activities of 12 s or more, 1.0 from 9 s, else 1.2; 1 without a carriage.
  [[nodiscard]] float GetAnimSpeed() const;
  void SetDefaulAnimLayerWeight();
  // Only layer `index` counts: carrying and drinking poses.
  void SetTakeAnimLayerWeight(int index);

  [[nodiscard]] bool IsReach() const { return isReach_; }
  [[nodiscard]] RVOAI* AI() const;
  [[nodiscard]] engine::Seeker* Seeker() const;
  [[nodiscard]] engine::Animator* Anim() const;
  [[nodiscard]] AILoopAnim* LoopAnim() const;
  [[nodiscard]] const std::string& LastTriggerName() const { return lastTriggerName; }
  [[nodiscard]] PathPointNode* TargetNode() const;

  engine::Handle<engine::ParticleSystem> particleSystem;  // the tyre smoke, child "TireSmoke_PS"
  float MoveSpeed = DefaultMoveSpeed;                     // its own walking speed, drawn anew when enabled
  engine::bt::TreeDefinition defaultBehavior;
  engine::bt::TreeDefinition leaveBehavior;
  engine::bt::TreeDefinition forceLeaveBehavior;
  engine::Handle<BuildingBase> TargetBuilding;
  engine::vec3 EndPosOffset{0};

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void SetReach(bool reach) { isReach_ = reach; }
  // The animator of the current model: passengers swap it with their skin.
  void SetAnimator(engine::Animator* animator);
  void StopAnimEvent();
  void SetSmoke(bool play);

  engine::Handle<RVOAI> _ai;
  engine::Handle<engine::Seeker> _seeker;
  bool _isInit = false;
  engine::Handle<engine::BehaviorTree> _behavior;
  engine::Handle<HeadTips> _tips;
  std::function<void()> _onReach;
  engine::Handle<engine::Animator> _anim;
  engine::Handle<AILoopAnim> _loopAnim;
  engine::Handle<PathPointNode> targetNode;
  engine::RoutineHandle _animEvent;
  std::string lastTriggerName;

 private:
  engine::Routine AnimCallBack(float seconds, std::function<void()> onComplete);
  bool isReach_ = false;
};

}  // namespace game
