// The shared routine runner: lets plain objects run routines that wait over frames or seconds. It sits on the
// game's start-up object, so its routines live as long as the game, whatever windows or worlds come and go.
#pragma once

#include "engine/core/routine.h"
#include "framework/core/singleton.h"

namespace framework {

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
 public:
  // Starts the routine on the runner; its first stretch runs before this returns.
  static engine::RoutineHandle Coroutine(engine::Routine routine);
  static void StopCoroutineEx(engine::RoutineHandle handle);
};

}  // namespace framework
