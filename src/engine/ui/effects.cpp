/*
 * Gives the offsets of a shadow's one copy or an outline's four, held in the caller's scratch
 * array, which must outlive the span.
 */
#include "engine/ui/effects.h"

namespace engine {

std::span<const vec2> ShadowEffect::Offsets(std::array<vec2, 4>& scratch) const {
  scratch[0] = effectDistance;
  return {scratch.data(), 1};
}

std::span<const vec2> OutlineEffect::Offsets(std::array<vec2, 4>& scratch) const {
  const vec2 d = effectDistance;
  scratch = {vec2(d.x, d.y), vec2(-d.x, d.y), vec2(d.x, -d.y), vec2(-d.x, -d.y)};
  return scratch;
}

}  // namespace engine
