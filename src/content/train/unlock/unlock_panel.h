// The panel behind the last carriage that sells the next one ("Prefab/Other/UnlockUI"): a cream card on a world
// canvas with the carriage type's picture, count, title and detail, an orange buy button with its price and a
// button that unlocks the carriage for an ad.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddUnlockPanel(engine::Engine& engine);

}  // namespace content
