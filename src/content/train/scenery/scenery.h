// What streams past the standing train, and what it stands on: the ground of each world model, the rail pieces,
// the trees of each model and the stones, and the holder of the walking graph.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddScenery(engine::Engine& engine);

}  // namespace content
