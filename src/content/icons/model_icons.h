// Icons of what can be bought, rendered from the things' own models: each upgrade line shows its piece of
// furniture or its member of staff, each carriage type a little corner of its room, each manager in the shop a
// figure. All are seen from one angle, lit as the game lights them, drawn once at start on the GPU and read back.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

// A rendered icon: `side` x `side` RGBA pixels, rows from the bottom, colour premultiplied by coverage.
using ModelIcons = std::unordered_map<std::string, std::vector<uint8_t>>;

// Every model icon by its atlas name. Empty (headless, or no picture could be drawn): the atlas keeps its glyphs.
[[nodiscard]] ModelIcons RenderModelIcons(engine::Engine& engine, int side);

}  // namespace content
