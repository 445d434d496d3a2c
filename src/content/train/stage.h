// What the train is seen by and lit by: the main camera over the track's rest point, looking forward and down
// at the train, and the light rig whose sun follows the game's clock.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void BuildStage(engine::Engine& engine);

}  // namespace content
