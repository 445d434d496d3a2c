/*
 * Hands both static calls to the shared runner; an empty handle returns before Instance(), so
 * stopping one creates nothing.
 */
#include "framework/core/co_delegator.h"

namespace framework {

engine::RoutineHandle CoDelegator::Coroutine(engine::Routine routine) {
  return Instance().StartRoutine(std::move(routine));
}

void CoDelegator::StopCoroutineEx(engine::RoutineHandle handle) {
  if (handle) Instance().StopRoutine(handle);
}

}  // namespace framework
