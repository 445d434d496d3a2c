// The station platform of each world model: a raised deck beside the train at -x, wide and long enough for a row
// of sixteen passengers and the cleaners, its walkable ground joined to the carriages' floors through their
// doors, a station house behind it and a sign that shows how many passengers wait.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// The lit material of every station, shared under this resource path.
inline constexpr std::string_view kStationMaterial = "Materials/Station";

void AddPlatforms(engine::Engine& engine);

}  // namespace content
