// The sprite atlas "UI": every icon the screens show by name. Each is a glyph of the colour emoji font on a round
// badge of its own colour, drawn once when the atlas is registered: carriage types, upgrade lines, worlds, the
// currencies, the settings switches and the lost items.
#pragma once

namespace engine {
class Engine;
}

namespace content {

inline constexpr const char* kUiAtlas = "UI";

void AddIcons(engine::Engine& engine);

}  // namespace content
