// Registers the framework's own UI: the UI root with its four canvases, the click-outside and mask pieces of
// windows, the loading screen, the black cover, and the first forms of the main screen and the top bar.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kUiRootTemplate = "ui/UIRoot";

void AddScreens(engine::Engine& engine);

}  // namespace content
