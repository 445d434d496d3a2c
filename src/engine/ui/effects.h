// Shadow and outline: copies of the graphic on the same object, shifted and tinted, drawn behind it. An outline
// is a shadow cast four ways. Disabling the component removes the effect.
#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

struct WidgetMesh;

class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  vec2 effectDistance{1, -1};
  // With useGraphicAlpha the copy fades with the graphic.
  bool useGraphicAlpha = true;

  // Adds the shifted copies in front of the graphic's own geometry (so they are drawn first).
  void Apply(WidgetMesh& mesh) const;

 protected:
  [[nodiscard]] virtual std::span<const vec2> Offsets(std::array<vec2, 4>& scratch) const;
};

class Outline : public Shadow {
 protected:
  [[nodiscard]] std::span<const vec2> Offsets(std::array<vec2, 4>& scratch) const override;
};

}  // namespace engine
