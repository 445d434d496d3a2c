// Delayed calls by seconds of game time, counted down once a frame by the main loop, also while the game flow is
// paused. A world change drops them all (SetOff_CheckNum); routines of ToolMgr::DelayCallBack are not affected.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/singleton.h"

namespace framework {

struct DelayCallBack {
  std::function<void()> callBack;  // may be empty
  float time = 0;                  // seconds left
};

class DelayCallBackMgr : public Singleton<DelayCallBackMgr> {
 public:
  // Calls `callBack` once its time has counted below 0; a delay of 0 fires on the next frame with time in it.
  void DelayCallBack(std::function<void()> callBack, float delayTime);
  // Once a frame, with the frame's game time. A call added by a callback is counted down in the same walk.
  void Update();
  // Drops every pending call.
  void SetOff_CheckNum();

  [[nodiscard]] size_t count() const { return InCallBack.size(); }

 private:
  std::vector<framework::DelayCallBack> InCallBack;  // in the order they were added
};

}  // namespace framework
