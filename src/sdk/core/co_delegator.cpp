#include "sdk/core/co_delegator.h"

namespace sdk {
namespace {

// Runs `inner` as it is and ends one frame after it. The engine's runner must not see a routine end within its
// first stretch (it reads the routine's record after that stretch), and a request that is refused at once does.
engine::Routine EndNoSoonerThanNextFrame(engine::Routine inner) {
  co_await std::move(inner);
  co_await engine::NextFrame{};
}

}  // namespace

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
  return Ensure().StartRoutine(EndNoSoonerThanNextFrame(std::move(routine)));
}

void BVCoDelegator::StopRoutineEx(engine::RoutineHandle handle) {
  if (handle) Ensure().StopRoutine(handle);
}

}  // namespace sdk
