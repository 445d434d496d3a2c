// The publisher's bundle in the game: the local services with their dialogs, the bundle's settings and its
// start-up object at the root of the scene, which runs consent, age signals, analytics and ads by itself.
#pragma once

namespace engine {
class Engine;
}

namespace app {

// Call before the game's own start-up object is made. A run on a fixed host (tests and play-tests) gets
// answers from other threads at fixed frames, so it repeats.
void StartPublisher(engine::Engine& engine);

}  // namespace app
