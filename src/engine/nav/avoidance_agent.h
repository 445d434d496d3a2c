// Local avoidance for one walker: it takes where the walker heads this frame and bends the step around other
// walkers and along the walls of the walking graph. It only moves across the ground: a step has no height.
//
// Avoidance bends a walk but never stops it. Walkers with a lower priority give way to higher ones; equals share
// the effort. A walker that has made almost no headway for a while ignores the others for a moment and walks
// through, so two walkers meeting in a doorway, or a crowd at a narrow place, always get through. An agent that
// is locked, or was not stepped in this frame or the last (a seated passenger whose mover is off), is in nobody's
// way.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"

namespace engine {

class AvoidanceAgent final : public Component {
 public:
  float radius = 0.3f;
  float priority = 0.5f;
  bool locked = false;      // stands and lets everyone through
  bool keepOnGraph = true;  // steps end at the edges of the walking graph, when there is one

  // Where to head, the speed it would like and the most it may go to get round others.
  void SetTarget(vec3 point, float desiredSpeed, float maxSpeed);
  // The step for this frame's `seconds`; call it once a frame. It sets the velocity that others avoid.
  vec3 CalculateMovementDelta(float seconds);

  [[nodiscard]] vec3 velocity() const { return velocity_; }
  // Walking now, or held up while trying to.
  [[nodiscard]] bool walking() const { return desiredSpeed_ > 0 && !locked; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  vec3 target_{0};
  float desiredSpeed_ = 0;
  float maxSpeed_ = 0;
  vec3 velocity_{0};
  vec3 desiredVelocity_{0};
  float stuckSeconds_ = 0;  // how long it has made almost no headway
  float ghostSeconds_ = 0;  // left of the moment it walks through others
  uint64_t steppedFrame_ = 0;
  // The walls near it, looked up again only once it has walked on a stretch or the graph has changed.
  std::vector<std::pair<vec3, vec3>> walls_;
  vec3 wallsAt_{0};
  float wallsReach_ = 0;
  uint64_t wallsVersion_ = 0;
  RosterSlot slot_;
};

}  // namespace engine
