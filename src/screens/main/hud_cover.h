// Where the heads-up display covers the world on screen. A board in the world keeps clear of it: under a bar or
// a button it could be seen in part, and its taps would go to the HUD. Screen pixels from the bottom left, as the
// last layout placed them.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace game {

// The top of the main screen's bottom bar; none while the main screen is not open.
[[nodiscard]] std::optional<float> BottomBarTop();
// The lower edge of the top bar; none while it is not open.
[[nodiscard]] std::optional<float> TopBarBottom();

// What of the HUD stands over the world now: the top and bottom bars, and above the bottom bar the button to the
// next carriage with its tip (off the screen once it has slid away) and the rewarded-ad offers shown.
[[nodiscard]] std::vector<engine::Rect> HudCover();

}  // namespace game
