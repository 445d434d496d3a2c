// What the train is seen by and lit by: the main camera over the track's rest point, looking forward and down
// at the train, and the light rig whose sun follows the game's clock and which dims the train and the world
// outside it a little, minute by minute, as far as the player's variant allows.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void BuildStage(engine::Engine& engine);

}  // namespace content
