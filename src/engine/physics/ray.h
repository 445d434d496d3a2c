// A ray, and the layer masks that queries take: bit n stands for layer n.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

struct Ray {
  vec3 origin{0};
  vec3 direction{0, 0, 1};  // unit length
  [[nodiscard]] vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

inline constexpr uint32_t kAllLayers = ~0u;
[[nodiscard]] constexpr uint32_t LayerBit(int layer) { return 1u << layer; }

}  // namespace engine
