// What streams past the standing train, and what it stands on: the ground of each world model, the rail pieces,
// the trees of each model and the stones, and the holder of the walking graph.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// The one material of all scenery, shared under this resource path.
inline constexpr std::string_view kSceneryMaterial = "Materials/Scenery";

void AddScenery(engine::Engine& engine);

}  // namespace content
