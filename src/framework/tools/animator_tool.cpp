#include "framework/tools/animator_tool.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace framework {
namespace {

// One run of the state at the animator's speed, from its controller; 0 when the layer has no such state.
float StateSeconds(const engine::Animator& animator, std::string_view stateName, int layer) {
  if (!animator.controller || layer < 0 || static_cast<size_t>(layer) >= animator.controller->layers.size()) return 0;
  for (const engine::AnimatorState& state : animator.controller->layers[static_cast<size_t>(layer)].states) {
    if (state.name != stateName || !state.clip) continue;
    const float rate = std::fabs(state.speed * animator.speed);
    return rate > 0 ? state.clip->length() / rate : state.clip->length();
  }
  return 0;
}

}  // namespace

bool AnimatorTool::ValidateAnimator(const engine::Animator* animator) {
  auto& log = engine::Engine::Current().log();
  if (!animator) {
    log.Warning("Animator is null");
    return false;
  }
  if (!animator->isActiveAndEnabled()) {
    log.Warning("Animator is not active and enabled");
    return false;
  }
  return true;
}

float AnimatorTool::PlayAnimation(engine::Animator* animator, std::string_view stateName, float timeOffset,
                                  float fadeTime, int layer, bool canRepeat) {
  if (!ValidateAnimator(animator)) return 0;
  // While a fade runs, the layer's current state is the one it fades to: one check covers both.
  if (!canRepeat && animator->IsInState(stateName, layer)) return animator->currentStateLength(layer);
  if (fadeTime > 0) {
    animator->CrossFade(stateName, fadeTime * StateSeconds(*animator, stateName, layer), layer, timeOffset);
  } else {
    animator->Play(stateName, layer, timeOffset);
  }
  animator->Step(0);
  return animator->currentStateLength(layer);
}

}  // namespace framework
