/*
 * Looks up the agent's avoidance controller and mover once on waking, resets the stopped state at
 * each enabling, and measures straight-line distance with height included.
 */
#include "agents/movement/ai_destination_proxy.h"

#include "agents/movement/rvo_ai.h"
#include "engine/core/object.h"
#include "engine/nav/avoidance_agent.h"

namespace game {

void AIDestinationProxy::Awake() {
  rvoController = object().Get<engine::AvoidanceAgent>();
  rvoAI = object().Get<RVOAI>();
}

void AIDestinationProxy::OnEnable() {
  m_isStopped = true;
  relVelocityMagnitude = 0;
}

float AIDestinationProxy::GetTargetDis(engine::vec3 targetPos) const {
  return glm::distance(transform().position(), targetPos);
}

}  // namespace game
