// The train's templates for every world model: the train root with its locomotive ("Prefab/Carriage/W{m}/
// TrainRoot_W{m}") and each carriage type ("Prefab/Carriage/W{m}/{type}_W{m}"), cut away so the life inside shows,
// with their equipment, markers, rubbish slots, staff places and one model per upgrade line and level, laid out as
// the upgrade table asks. Also the "Materials/Build" material that previews what is not yet bought.
#pragma once

namespace engine {
class Engine;
}

namespace content {

void AddCarriages(engine::Engine& engine);

}  // namespace content
