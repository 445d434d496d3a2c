// A carriage door that slides open while anyone stands in its trigger and shut when the last has gone, with a
// sound that fades with the distance from the middle of the view.
//
// The door frame carries a trigger collider and this component; its first child is the sliding leaf. OpenZ is
// how far the leaf slides along its local z.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"

namespace game {

class DoorProxy : public engine::Component, public engine::TriggerHandler {
 public:
  static constexpr float animTime = 0.25f;
  // Full volume within SoundRange.x of the view centre, silent beyond SoundRange.y.
  static constexpr engine::vec2 SoundRange{10, 30};

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // The door sound's volume at `distance` from the view centre.
  [[nodiscard]] static float SoundVolume(float distance);

  engine::Handle<engine::Object> DoorTR;
  engine::vec3 InitLocapPosition{0};
  float OriginZ = 0;
  float OpenZ = 0;  // set on the template
  std::vector<engine::Handle<engine::Object>> customerList;
  engine::Tween openTW;
  engine::Tween closeTW;

 private:
  void Open();
  void Close();
  void PlayDoorSound();
};

}  // namespace game
