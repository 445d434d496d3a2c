/*
 * Passes a walker's target and steps on to the current engine's Navigation, which the agent joins
 * when enabled and leaves when disabled.
 */
#include "engine/nav/avoidance_agent.h"

#include "engine/core/engine.h"
#include "engine/nav/navigation.h"

namespace engine {

void AvoidanceAgent::SetTarget(vec3 point, float desiredSpeed, float maxSpeed) {
  target_ = point;
  desiredSpeed_ = desiredSpeed;
  maxSpeed_ = maxSpeed;
}

vec3 AvoidanceAgent::CalculateMovementDelta(float seconds) {
  return Engine::Current().navigation().Avoid(*this, seconds);
}

void AvoidanceAgent::OnEnable() { Engine::Current().navigation().Join(*this); }

void AvoidanceAgent::OnDisable() {
  Engine::Current().navigation().Leave(*this);
  // Otherwise a disabled agent would go on reporting its last velocity.
  velocity_ = desiredVelocity_ = vec3(0);
}

}  // namespace engine
