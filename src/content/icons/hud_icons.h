// The heads-up display's own icons, drawn in code in one toy style to match the chunky 3D and the cream cards:
// rounded shapes with a dark outline of one width, a flat fill with one highlight and one shade band, lit from
// the top left. Painted details (eyes, a coin's rim, a chart's line) sit flat on those shapes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace content {

struct DrawnIcon {
  std::string_view name;        // the sprite's name in the "UI" atlas
  std::vector<uint8_t> pixels;  // RGBA, `side` by `side`, rows from the bottom as textures keep them
};

std::vector<DrawnIcon> DrawHudIcons(int side);

}  // namespace content
