// Shadow and outline effects: copies of the graphic on the same object, shifted and tinted, drawn behind it.
// An outline is a shadow cast four ways, so whatever collects shadows collects outlines too. Disabling the
// component removes the effect.
#pragma once

#include <array>
#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class ShadowEffect : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  vec2 effectDistance{1, -1};
  // With useGraphicAlpha the copy fades with the graphic.
  bool useGraphicAlpha = true;

  // Where the copies go, in the widget's own space.
  [[nodiscard]] virtual std::span<const vec2> Offsets(std::array<vec2, 4>& scratch) const;
  // The colour of a copy of a vertex of colour `original`.
  [[nodiscard]] Color Tint(Color original) const {
    return {effectColor.r, effectColor.g, effectColor.b, effectColor.a * (useGraphicAlpha ? original.a : 1.0f)};
  }
};

class OutlineEffect : public ShadowEffect {
 public:
  [[nodiscard]] std::span<const vec2> Offsets(std::array<vec2, 4>& scratch) const override;
};

}  // namespace engine
