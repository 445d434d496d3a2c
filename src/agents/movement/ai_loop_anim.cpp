/*
 * A single routine adds up frame time and, when the drawn interval has passed, swaps to the other
 * trigger name, fires it and draws a new interval. StartLoopAnim stops the previous routine first,
 * so two loops never drive one agent.
 */
#include "agents/movement/ai_loop_anim.h"

#include <utility>

#include "agents/movement/ai_component.h"
#include "engine/core/engine.h"
#include "framework/random/random_tool.h"

namespace game {
namespace {
constexpr float kMinInterval = 2;
constexpr float kMaxInterval = 4;
float DrawInterval() { return framework::RandomTool::Range(kMinInterval, kMaxInterval); }
}  // namespace

void AILoopAnim::StartLoopAnim(AIComponent& agent, std::string animName1, std::string animName2, float wait) {
  ai = agent;
  loopAnimName1 = std::move(animName1);
  loopAnimName2 = std::move(animName2);
  waitTime = wait;
  StopLoopAnim();
  // The loop swaps names before firing, so starting on the second name makes the first one play
  // first.
  curAnimName = loopAnimName2;
  // Elapsed equals the interval, so the first frame fires the first trigger.
  curAnimTime = animTime = DrawInterval();
  CoLoop = StartRoutine(Loop());
}

void AILoopAnim::StopLoopAnim() {
  // The handle is emptied as it is passed on, so a repeated stop does nothing.
  if (CoLoop) StopRoutine(std::exchange(CoLoop, {}));
}

engine::Routine AILoopAnim::Loop() {
  for (;;) {
    co_await engine::NextFrame{};
    curAnimTime += engine::Engine::Current().time().deltaTime();
    if (curAnimTime < animTime) continue;
    curAnimTime = 0;
    curAnimName = curAnimName == loopAnimName1 ? loopAnimName2 : loopAnimName1;
    if (AIComponent* agent = ai.get()) agent->SetAnimTrigger(curAnimName, true);
    animTime = DrawInterval();
  }
}

}  // namespace game
