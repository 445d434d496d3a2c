/*
 * Fetches the shared build material by its resource name from the running engine at each call.
 */
#include "train/upgrade/build_material.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"

namespace game {

std::shared_ptr<engine::Material> BuildMaterial() {
  return engine::Engine::Current().resources().Get<engine::Material>("Materials/Build");
}

}  // namespace game
