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

// The outline colour every drawn icon shares, as RGB.
inline constexpr uint8_t kOutlineInk[3] = {78, 50, 36};

// What stands on the horizon of a world's picture on the map.
enum class Landmark { RoundTree, Cactus, Pine, Tulips, Mesa, StarryNight, Fern, Palm, IceBlock, Unknown };

// A landmark in the same style, on clear pixels `side` by `side` laid out as `DrawHudIcons` lays them: centred,
// `height` of the side tall, its foot `foot` of the side down from the top.
std::vector<uint8_t> DrawLandmark(Landmark landmark, int side, float height, float foot);

}  // namespace content
