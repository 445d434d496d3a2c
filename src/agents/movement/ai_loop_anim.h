// Alternates two animator triggers on an agent every 2 to 4 s, firing the first at once: the bar's sit and drink.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class AIComponent;

class AILoopAnim : public engine::Component {
 public:
  // The wait time is kept for the template's sake; the interval is always drawn in [2, 4] s.
  void StartLoopAnim(AIComponent& agent, std::string animName1, std::string animName2, float waitTime = 5);
  void StopLoopAnim();

  float curTime = 0;
  float waitTime = 10;
  float curAnimTime = 0;
  float animTime = 0;
  engine::Handle<AIComponent> ai;
  std::string loopAnimName1;
  std::string loopAnimName2;
  std::string curAnimName;

 private:
  engine::Routine Loop();
  engine::RoutineHandle CoLoop;
};

}  // namespace game
