/*
 * Keeps one name per layer in a fixed table and finds a layer by scanning it from 0 up.
 */
#include "engine/core/layers.h"

namespace engine {

void LayerNames::Define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  for (auto& other : names_)
    if (other == name) other.clear();
  names_[static_cast<size_t>(layer)] = std::move(name);
}

int LayerNames::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would match the first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kCount; ++layer)
    if (names_[static_cast<size_t>(layer)] == name) return layer;
  return -1;
}

}  // namespace engine
