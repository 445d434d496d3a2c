// The see-through "build" look of a line not yet bought, shared by every preview.
#pragma once

#include <memory>

namespace engine {
struct Material;
}

namespace game {

// Null when the content has none, which leaves a preview in its own colours.
[[nodiscard]] std::shared_ptr<engine::Material> BuildMaterial();

}  // namespace game
