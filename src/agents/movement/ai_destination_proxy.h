// A destination holder that agent templates may carry for tools that ask how far an agent is from a point. It
// takes no part in walking.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class AvoidanceAgent;
}

namespace game {

class RVOAI;

class AIDestinationProxy : public engine::Component {
 public:
  [[nodiscard]] float GetTargetDis(engine::vec3 targetPos) const;
  [[nodiscard]] bool isStopped() const { return m_isStopped; }

  float relVelocityMagnitude = 0;
  engine::vec3 destination{0};
  engine::Handle<engine::AvoidanceAgent> rvoController;
  engine::Handle<RVOAI> rvoAI;

  void Awake() override;
  void OnEnable() override;

 private:
  bool m_isStopped = true;
};

}  // namespace game
