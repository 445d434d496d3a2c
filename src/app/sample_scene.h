// The sample scene that shows the engine at work until the game's own scene replaces it.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Logs "button pressed N" on the N-th press of its button, which outside checks (the window test) look for.
void BuildSampleScene(engine::Engine& engine);

}  // namespace app
