// Icons of what can be bought, rendered from the things' own models: each upgrade line shows its piece of
// furniture or its member of staff, each carriage type a little corner of its room, each manager in the shop a
// figure. All are seen from one angle, lit as the game lights them, drawn once at start on the GPU and read back.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {
class Engine;
}

namespace content {

// The rendered icons: cells `side` pixels square of one picture (RGBA rows from the bottom, colour premultiplied
// by coverage), found by atlas name.
struct ModelIcons {
  std::shared_ptr<engine::Texture> picture;
  std::unordered_map<std::string, engine::ivec2> cells;  // the bottom left pixel of each
};

// Every model icon. None (headless, or no picture could be drawn): the atlas keeps its glyphs.
[[nodiscard]] ModelIcons RenderModelIcons(engine::Engine& engine, int side);

}  // namespace content
