#include "engine/physics/physics.h"

namespace engine {

Physics::~Physics() = default;
void Physics::StepTriggers() {}
void Physics::DispatchPointer() {}

}  // namespace engine
