// The game's own start: the content, the UI root and the start-up object, which does the rest.
#pragma once

namespace engine {
class Engine;
}

namespace app {

void BuildGameScene(engine::Engine& engine);

}  // namespace app
