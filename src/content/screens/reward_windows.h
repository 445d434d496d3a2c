// The world map, the missions, the offline earnings and the shop.
#pragma once

namespace content {
namespace kit {
class Catalogue;
}

void AddRewardWindows(kit::Catalogue& catalogue);

}  // namespace content
