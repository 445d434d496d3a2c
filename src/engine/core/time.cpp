/*
 * Turns elapsed seconds into one frame step: 2 counts as 1/3 and a negative value as 0, before
 * timeScale_ applies.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::Advance(double seconds) {
  unscaledDeltaTime_ = static_cast<float>(std::clamp(seconds, 0.0, static_cast<double>(kMaxFrameSeconds)));
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  unscaledTime_ += unscaledDeltaTime_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace engine
