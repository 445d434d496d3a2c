// Facts about the device the game runs on, as the host reports them.
#pragma once

#include <sched.h>

#include <string>
#include <thread>

#include "engine/core/math.h"

namespace engine {

// The processors this process may run on: fewer than the machine has where it is pinned to some. 0 where unknown.
inline unsigned UsableProcessors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
  return std::thread::hardware_concurrency();
}

struct DeviceFacts {
  std::string language = "en";  // ISO 639-1, from LC_ALL, LC_MESSAGES or LANG on the desktop
  std::string region;           // ISO 3166-1 where known ("CN", "TW", "JP"...)
  ivec2 screen{540, 960};       // drawable pixels
  Rect safeArea{0, 0, 540, 960};
  float dpi = 96;
  int refreshRate = 60;    // Hz
  std::string identifier;  // stable per install, no personal data
  std::string model = "desktop";
  std::string os = "linux";
  bool hasHaptics = false;
  unsigned processors = UsableProcessors();
};

}  // namespace engine
