// The receptionist at a reception desk: stands up to serve a passenger and sits down once its desk falls quiet.
// It hears the desk's check-ins by desk Index, so ThisIndex must equal the Index of the desk it stands at.
//
// The model carries an Animator with the states named by AtendantAnimState; the staff figures use the same names.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/tween/tweens.h"
#include "framework/bus/payload.h"
#include "framework/core/enum_names.h"

namespace engine {
class Animator;
}

namespace game {

class SpecialEquipmentBase;

// clang-format off
#define GAME_ATENDANT_ANIM_STATES(X) X(Tellers_Talking, 0) X(Sit, 1) X(General_idle, 2) X(TalkThenIdle, 3)
// clang-format on
FRAMEWORK_ENUM(AtendantAnimState, GAME_ATENDANT_ANIM_STATES)

class AttendantProxy : public engine::Component {
 public:
  static constexpr float FadeTime = 0.35f;
  static constexpr float kCrossFade = 0.1f;
  // Where the seat is, from the standing place.
  static constexpr engine::vec3 kSitOffset{1, 0, 0};
  // How long the last words last before sitting: after a check-in, and after a passenger left without a bed.
  static constexpr float kRegistrationOverDelay = 0.2f;
  static constexpr float kNoBedDelay = 1.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void DoRegister(const framework::Payload& objs);
  void OnRegistrationOver(const framework::Payload& objs);
  void OnRegistrationNoBed(const framework::Payload& objs);
  void OnTrainArrival(const framework::Payload& objs);
  void OnStopReception(const framework::Payload& objs);

  engine::Handle<engine::Animator> animator;
  int ThisIndex = 0;  // set on the template
  engine::vec3 StandPos{0};
  engine::vec3 SitPos{0};
  engine::Handle<SpecialEquipmentBase> equipmentRegister;

 private:
  void AnimPlay(AtendantAnimState state);
  void PosMove(engine::vec3 target);
  // With more than one passenger still queued it keeps serving; otherwise talks, then sits after `delay`.
  void RegistrationOver(int desk, int remaining, float delay);
  void CancelSitDown();
  [[nodiscard]] SpecialEquipmentBase* OwnDesk() const;
  engine::Routine SitOrStandNextFrame();
  engine::Routine After(float seconds, std::function<void()> then);

  engine::Tween move_;
  std::vector<engine::RoutineHandle> pending_;  // the sit-down steps still to come
};

}  // namespace game
