// The sample scene that shows the engine at work until the game's own scene replaces it.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void BuildSampleScene(engine::Engine& engine);

}  // namespace app
