// Whether the game flow stands still for the first tutorial. The start-up sets it from the saved tutorial flag
// and the tutorial clears it; the main loop then runs only the easings, the delayed calls and the tutorial.
#pragma once

#include "framework/core/singleton.h"

namespace framework {

class GameFlow : public Singleton<GameFlow> {
 public:
  bool PauseGameFlow = false;
};

}  // namespace framework
