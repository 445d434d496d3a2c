// A watchdog on a walking agent: an agent that should be moving but has hardly moved for about two seconds
// (pushed against a wall, stuck in a doorway) has its path planned again. An agent stopped on purpose is left
// alone.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/time/update_timer.h"

namespace game {

class RVOAI;

class PreventingAIFreezing : public engine::Component {
 public:
  static constexpr float kCheckPeriod = 0.2f;
  // Less than 0.2 units between two checks counts as no progress.
  static constexpr float kStallDistanceSquared = 0.04f;
  static constexpr int kStallChecks = 10;

  void Update() override;

  engine::Handle<RVOAI> rVOAI;  // set on the template
  engine::vec3 lastPos{0};
  framework::UpdateTimer updateTimer{kCheckPeriod};
  int SamePosTime = 0;
};

}  // namespace game
