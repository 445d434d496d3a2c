// Facts about the device the game runs on, as the host reports them.
#pragma once

#include <string>
#include <thread>

#include "engine/core/math.h"

namespace engine {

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
  unsigned processors = std::thread::hardware_concurrency();  // 0 where unknown
};

}  // namespace engine
