// One rubbish slot of a carriage: a scene object placed in the carriage template that shows one piece of rubbish
// at a time. A dropped rubbish flies from the passenger to its slot; staff agents book and clear it, or the
// player taps it to clean it by itself (RubbishInteractMgr). The lost-item kind builds on its hooks.
//
// The slot's own local position is its place in the carriage. A flight that is cut short (the rubbish is cleared
// or the slot refilled mid-air) puts the slot back on that place, so a slot never drifts.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class SphereCollider;
}

namespace game {

class NewCarriageView;
class NewCustomerView;
class PathPointNode;

class RubbishProxy : public engine::Component {
 public:
  static constexpr std::string_view RUBBISH_LAYER_NAME = "Rubbish";
  static constexpr float CLICK_COLLIDER_RADIUS = 0.9f;
  static constexpr float FLY_BACK_DURATION = 0.35f;

  void Awake() override;

  // Shows a rubbish dropped at `pos` (world space) by the passenger, who may be null.
  virtual void Add(engine::vec3 pos, NewCustomerView* newCustomerView);
  virtual void Remove();
  void SetCarriageView(NewCarriageView* carriageView);
  // The player tapped it: true when the tap did something.
  virtual bool OnPlayerClick(NewCarriageView& carriageView);

  [[nodiscard]] bool CanPlayerAutoClear() const { return IsUse && !IsAutoClearing && !IsCleanerClearing; }
  virtual void BeginPlayerAutoClear();
  void BeginCleanerClear();
  void DisableClickCollider() { SetClickColliderActive(false); }

  [[nodiscard]] NewCarriageView* carriageView() const;
  [[nodiscard]] bool isAutoClearing() const { return IsAutoClearing; }
  [[nodiscard]] bool isCleanerClearing() const { return IsCleanerClearing; }
  [[nodiscard]] bool flying() const { return static_cast<bool>(flyBack_); }

  bool IsUse = false;
  // A staff agent has chosen it: no other agent chooses it, and no new rubbish fills the slot.
  bool BeClearingBook = false;
  engine::Handle<PathPointNode> pathPointNode;  // where a staff agent stands to clear it
  engine::Handle<engine::SphereCollider> clickCollider;

 protected:
  virtual void OnAdd(NewCustomerView* /*newCustomerView*/) {}
  virtual void OnRemove() {}
  virtual void OnCleanerClearBegin() {}

 private:
  void InitClickCollider();
  void SetClickColliderActive(bool active);
  void PlayCleaningSchedule();
  void PlayFlyBack(engine::vec3 from);
  void StopFlyBack();
  engine::Routine FlyBack(engine::vec3 start);
  [[nodiscard]] engine::vec3 GetParentLocalPosition(engine::vec3 worldPosition) const;

  engine::Handle<NewCarriageView> CarriageView;
  bool IsAutoClearing = false;
  bool IsCleanerClearing = false;
  engine::RoutineHandle flyBack_;
  engine::vec3 origin_{0};  // the slot's place in the carriage, as the template set it
};

}  // namespace game
