// The sprite atlas "UI": every icon the screens show by name, drawn once when the atlas is registered. Most are a
// glyph of the colour emoji font on a round badge of its own colour: carriage types, upgrade lines, shop items
// and the lost items. The heads-up display's are drawn in code (hud_icons.h). A world's is a small landscape of
// its sky and ground.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kUiAtlas = "UI";

void AddIcons(engine::Engine& engine);

}  // namespace content
