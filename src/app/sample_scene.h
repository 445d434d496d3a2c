// The main scene until the game has one: a small sample of what the engine draws and does.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Logs "button pressed N" on the N-th press of its button, which outside checks (the window test) look for.
void BuildSampleScene(engine::Engine& engine);

}  // namespace app
