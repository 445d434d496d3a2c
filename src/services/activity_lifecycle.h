// The platform's notices that the game's activity was paused or resumed (for instance because an ad opened the
// store). They come on a platform thread; receivers hand them to their main thread themselves.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace services {

class ActivityLifecycle {
 public:
  virtual ~ActivityLifecycle() = default;
  // Registers the two notices; the reason when the platform offers none.
  [[nodiscard]] virtual std::optional<std::string> Observe(std::function<void()> onPaused,
                                                           std::function<void()> onResumed) = 0;
};

}  // namespace services
