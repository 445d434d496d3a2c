// Runs the routines of the bundle's plain objects, on the scene object "CoDelegator", which survives scene
// changes.
#pragma once

#include "engine/core/routine.h"
#include "sdk/core/singleton.h"

namespace sdk {

class BVCoDelegator : public SingletonMonoBehavior<BVCoDelegator> {
 public:
  static constexpr const char* kObjectName = "CoDelegator";

  // Starts the routine; its first stretch runs before this returns.
  static engine::RoutineHandle RunRoutine(engine::Routine routine);
  static void StopRoutineEx(engine::RoutineHandle handle);
  // The delegator on its own object, made when there is none yet.
  static BVCoDelegator& Ensure();

  void Awake() override;
};

}  // namespace sdk
