// The passenger and VIP agents (the figure templates "Customer" and "RIchManRoot"): the walker with its
// mover, seeker, avoidance and tree, and over its head a board that faces the camera with the progress bar, the
// mood bar, the drink bubble, the complaint bubble and the waiter hint; below it the blob shadow, the tyre dust
// of a speed boost and the sleeping "Zzz". The character model is taken from the pool by skin name.
#pragma once

namespace engine {
class Engine;
}

namespace content::figures {

void AddAgents(engine::Engine& engine);

}  // namespace content::figures
