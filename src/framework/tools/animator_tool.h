// Starting an animator's state from code: the carriage actors, waiters and lost-item owners play their states by
// name through this, and learn how long the state runs.
#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace framework {

class AnimatorTool {
 public:
  // Plays `stateName` on `layer` from `timeOffset` (normalised), cross-fading over `fadeTime` (a fraction of the
  // state's length) when it is above 0. Without `canRepeat`, a state already playing (or being faded to) goes on
  // undisturbed. Returns the length in seconds of the state that plays; 0 for an unusable animator.
  static float PlayAnimation(engine::Animator* animator, std::string_view stateName, float timeOffset, float fadeTime,
                             int layer, bool canRepeat);
  // False, with a warning, for a missing animator or one not active and enabled.
  static bool ValidateAnimator(const engine::Animator* animator);
};

}  // namespace framework
