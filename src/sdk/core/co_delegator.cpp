#include "sdk/core/co_delegator.h"

namespace sdk {

BVCoDelegator& BVCoDelegator::Ensure() {
  engine::Engine& engine = engine::Engine::Current();
  if (auto* found = engine.scene().FindFirst<BVCoDelegator>(); found && !found->removed()) return Instance();
  engine::Object& object = engine.scene().Create(kObjectName);
  return object.Add<BVCoDelegator>();
}

void BVCoDelegator::Awake() {
  SingletonMonoBehavior<BVCoDelegator>::Awake();
  if (!removed()) engine::Engine::Current().scene().KeepOnClear(object());
}

engine::RoutineHandle BVCoDelegator::RunRoutine(engine::Routine routine) {
  return Ensure().StartRoutine(std::move(routine));
}

void BVCoDelegator::StopRoutineEx(engine::RoutineHandle handle) {
  if (handle) Ensure().StopRoutine(handle);
}

}  // namespace sdk
