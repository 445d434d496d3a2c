// The screens of the boosts and rewards: the ad-reward window with its five faces, the rate prompt, the reward
// fly icon, and the offer buttons and boost timers that the main screen carries in its "ADS" group and its left
// panel.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddProgressionScreens(engine::Engine& engine);

}  // namespace content
