// The sprite atlas "UI": every icon the screens show by name, drawn once when the atlas is registered. Most are a
// glyph of the colour emoji font on a round badge of its own colour: the shop's packs and the lost items. What can be
// bought (carriage types, upgrade lines, the shop's managers) shows its own model on its badge where there is a
// renderer, and its glyph where there is none. The heads-up display's are drawn in code (hud_icons.h). A world's is
// a small landscape of its sky and ground.
#pragma once

#include <optional>
#include <string_view>

#include "engine/ui/graphic.h"

namespace engine {
class Engine;
class Image;
class Object;
}  // namespace engine

namespace content {

inline constexpr const char* kUiAtlas = "UI";

// Registers the atlas. Its drawn icons are in it before the models are rendered, so a template built for a render
// (the station's sign) can show one.
void AddIcons(engine::Engine& engine);

// The icon `name`, for content that may be built before the atlas or without it (a test of the 3D content alone):
// nothing, quietly, while there is no atlas. A name the atlas lacks is logged.
std::optional<engine::Sprite> FindIcon(std::string_view name);
// An image of the icon `name` on `object`, kept square in its box and passing taps through.
engine::Image& AddIcon(engine::Object& object, std::string_view name);

}  // namespace content
