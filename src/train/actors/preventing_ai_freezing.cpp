/*
 * Samples the agent's position at each timer tick, counts the short moves in a row and asks the
 * mover for a new path when there are too many.
 */
#include "train/actors/preventing_ai_freezing.h"

#include "agents/movement/rvo_ai.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace game {

void PreventingAIFreezing::Update() {
  RVOAI* mover = rVOAI.get();
  if (!mover) return;
  if (!mover->canMove) {
    SamePosTime = 0;
    return;
  }
  if (updateTimer.Update(engine::Engine::Current().time().deltaTime())) {
    const engine::vec3 position = transform().position();
    const engine::vec3 moved = position - lastPos;
    SamePosTime = glm::dot(moved, moved) < kStallDistanceSquared ? SamePosTime + 1 : 0;
    lastPos = position;
  }
  // The count has to pass 10, so the eleventh short move in a row triggers it, after about 11 *
  // 0.2 = 2.2 seconds.
  if (SamePosTime > kStallChecks) {
    mover->RecalculatePath();
    engine::Engine::Current().log().Info("强制重新寻路");
    SamePosTime = 0;
  }
}

}  // namespace game
