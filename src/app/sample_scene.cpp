#include "app/sample_scene.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace app {

void BuildSampleScene(engine::Engine& engine) { engine.scene().Create("Sample"); }

}  // namespace app
