// The sprite atlas "UI": every icon the screens show by name, drawn once when the atlas is registered. Most are a
// glyph of the colour emoji font on a round badge of its own colour: the shop's packs and the lost items. What can be
// bought (carriage types, upgrade lines, the shop's managers) shows its own model on its badge where there is a
// renderer, and its glyph where there is none. The heads-up display's are drawn in code (hud_icons.h). A world's is
// a small landscape of its sky and ground.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kUiAtlas = "UI";

void AddIcons(engine::Engine& engine);

}  // namespace content
