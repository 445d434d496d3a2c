// The screens of the boosts and rewards: the ad-reward window with its five faces, the rate prompt and the reward
// fly icon. The offer buttons and boost timers are parts of the main screen's template.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddProgressionScreens(engine::Engine& engine);

}  // namespace content
