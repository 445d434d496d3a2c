// A lineup of every figure for looking them over: the passenger skins in rows with the VIP and the staff, or one
// figure in each pose on a stool, a bed or the floor as the pose needs, holding what the pose holds.
#pragma once

namespace engine {
class Engine;
}

namespace content::figures {

void BuildSkinsGallery(engine::Engine& engine);
void BuildPosesGallery(engine::Engine& engine);
// Passengers at the game's closest zoom with each overhead widget up, one walking with luggage and a drink, one asleep.
void BuildOverheadGallery(engine::Engine& engine);

}  // namespace content::figures
