// One builder for each carriage type: what stands where in it, which equipment the passengers use and which
// model each upgrade line shows at each level. A builder is given the world model and fills a template root.
#pragma once

#include <span>

#include "framework/tables/table_enums.h"

namespace engine {
class Object;
}

namespace content::carriages {

// The carriage types that have a builder: every type a world's train can hold.
[[nodiscard]] std::span<const framework::CarriageType> BuiltTypes();

// Builds the carriage of `type` for world `model` (1 to 3) into `root`. False for a type with no builder.
bool BuildCarriage(engine::Object& root, framework::CarriageType type, int model);

// The train's root for a world model: the locomotive as its child "Train".
void BuildTrainRoot(engine::Object& root, int model);

}  // namespace content::carriages
