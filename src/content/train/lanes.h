// The three lanes the train can stand on, as one template of splines: the straight base lane and two lanes
// that swing gently to either side of it.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddLanes(engine::Engine& engine);

}  // namespace content
