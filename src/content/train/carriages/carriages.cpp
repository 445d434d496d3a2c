#include "content/train/carriages/carriages.h"

#include "engine/core/engine.h"

namespace content {

void AddCarriages(engine::Engine& /*engine*/) {}

}  // namespace content
