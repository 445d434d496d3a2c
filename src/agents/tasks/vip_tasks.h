// The VIP's tasks at its stand in the reception carriage: InitRichManData (then a Seek to the stand), and, side by
// side, CheckAcceptRichman (claps, takes the player's tap, succeeds once the offer is accepted and a bed is given)
// and CheckFullAction_Continue (fails once the offer is declined or no bed is left, which leads to Exit).
//
// An accepted VIP only succeeds with a bed: when none can be found at all it gives the offer up, leaves, and
// starts no pay, so no check-in reads an empty bed as its own being taken.
#pragma once

#include <optional>

#include "agents/movement/shared_variables.h"
#include "agents/tasks/task_life.h"
#include "engine/bt/task.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "framework/bus/payload.h"
#include "framework/time/update_timer.h"

namespace framework {
class ClickProxy;
}

namespace game {

class InitRichManData : public engine::bt::Action {
 public:
  void OnStart() override;

  SharedGuest Customer{var::Guest};
  SharedSpecialBuilding SpecialBuilding{var::SpecialBuilding};
  SharedPointPathNode PathPointNode{var::PointPathNode};
};

class CheckAcceptRichman : public engine::bt::Conditional {
 public:
  static constexpr float kClapSeconds = 6;
  static constexpr float kClapLengthSeconds = 1.3f;
  static constexpr float kTurnDegreesPerSecond = 180;
  // How far toward the camera the tap target stands, so that taps reach it before the scenery.
  static constexpr float kTapTargetLift = 10;

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedGuest Guest{var::Guest};
  float GoalYRotate = 150;

 private:
  void OnTap();
  void OnAddRewardTime(const framework::Payload& objs);
  void OnRichManLeave(const framework::Payload& objs);
  void Clap();
  engine::bt::TaskStatus TakeBed(NewCustomerView& vip);
  void StopPendingCall();
  void PlaceTapTarget();

  bool Accept = false;
  bool Inwork = false;
  engine::Handle<framework::ClickProxy> clickProxy;
  framework::UpdateTimer updateTimer{kClapSeconds};
  engine::Handle<engine::Object> Luggage_Rich;
  engine::RoutineHandle pendingCall_;  // the clap's end, while it is due
  TaskLife life_;
};

class CheckFullAction_Continue : public engine::bt::Conditional {
 public:
  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override;
  void OnEnd() override;

  SharedGuest Guest{var::Guest};

 private:
  void OnHideRewardBtn(const framework::Payload& objs);
  void OnRegistrationOver(const framework::Payload& objs);

  bool UnAccept = false;
};

}  // namespace game
