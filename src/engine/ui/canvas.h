// Canvases: the roots that widgets are drawn on. A screen canvas lays its widgets out on a reference canvas
// (750 x 1334) scaled to the window; a world canvas is a flat board placed by its object's Transform, one
// canvas pixel being one unit of the object's space (scale the object down to size it). Each canvas, nested
// ones included, becomes one draw list; lists are drawn by ascending sortOrder, screen canvases over the world.
// A nested canvas is laid out as a widget of its parent and drawn over the whole of its parent's list, at the
// parent's sort order unless it overrides it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Canvas final : public Component {
 public:
  enum class Space { Screen, World };
  // How the reference canvas meets a window of another shape. Expand keeps all of the reference canvas visible
  // and grows it along the longer side; Match scales by the window's width (match 0), its height (1) or between.
  enum class Fit { Expand, Match };

  Space space = Space::Screen;
  int sortOrder = 0;
  bool overrideSorting = false;  // nested canvases only: use sortOrder instead of the parent's
  vec2 referenceSize{750, 1334};
  Fit fit = Fit::Expand;
  float match = 0;

  // --- computed by the layout step
  // Screen pixels per canvas pixel.
  [[nodiscard]] float scale() const { return scale_; }
  [[nodiscard]] vec2 size() const { return size_; }
  [[nodiscard]] vec2 ScreenToCanvas(vec2 screen) const { return screen / scale_; }
  [[nodiscard]] vec2 CanvasToScreen(vec2 canvas) const { return canvas * scale_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Ui;
  float scale_ = 1;
  vec2 size_{750, 1334};
};

// Fades, locks and lets clicks through a whole subtree of widgets. Alphas multiply down the tree; a group that
// is not interactable locks every button below it; one that does not block raycasts makes its widgets
// invisible to the hit test, so the pointer reaches whatever lies behind.
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Clips every widget below it to its own rectangle, both in drawing and in the hit test. Nested masks clip to
// the intersection. A rotated mask clips to its bounds on the canvas.
class RectMask : public Component {};

}  // namespace engine
