// Registers the UI: the UI root with its four canvases, the click-outside and mask pieces of windows, the black
// cover, the icon atlas, and every window of the game.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kUiRootTemplate = "ui/UIRoot";

void AddScreens(engine::Engine& engine);

}  // namespace content
