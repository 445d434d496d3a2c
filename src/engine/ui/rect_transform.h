// The place of a widget: a rectangle inside its parent's rectangle, set by anchors, pivot, anchored position
// and size delta, as on a 750 x 1334 canvas. The object's Transform adds a local offset (position x, y),
// rotation about z and scale on top, so tweens of position and scale move widgets as they move 3D objects.
//
// The anchors are fractions of the parent's rectangle; where they coincide the widget has a fixed size
// (sizeDelta), where they differ it stretches and sizeDelta is added to the stretched size. The widgets'
// layout step computes every rectangle once a frame; read them after Ui::Layout.
#pragma once

#include <glm/mat3x3.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class Object;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class OverlayLabel;
class RectMask;
class ShadowEffect;
class Text;
class TextSizeGroup;

// The other widget components of a rectangle's object, found once and found again only when the object's
// components change, so the layout step does not search every object every frame.
struct WidgetParts {
  // Whose components these were found among, and their version then.
  const Object* owner = nullptr;
  uint64_t version = 0;
  Graphic* graphic = nullptr;
  Text* text = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  Button* button = nullptr;
  OverlayLabel* overlay = nullptr;
  Canvas* canvas = nullptr;
  LayoutGroup* layout = nullptr;
  ContentSizeFitter* fitter = nullptr;
  TextSizeGroup* sizeGroup = nullptr;
  std::vector<ShadowEffect*> shadows;
};

class RectTransform final : public Component {
 public:
  vec2 anchorMin{0.5f};
  vec2 anchorMax{0.5f};
  vec2 pivot{0.5f};
  vec2 anchoredPosition{0};
  vec2 sizeDelta{100};

  // Fixed size with both anchors at `anchor` (and the pivot there too when `pivotToo`).
  void Anchor(vec2 anchor, bool pivotToo = true);
  // Anchors at the parent's corners: the widget fills the parent, less `inset` on every side.
  void Stretch(float inset = 0);
  // Sets sizeDelta so that the size is `size` under the current anchors and the parent's last size.
  void SetSize(vec2 size);

  // The size under a parent of `parentSize`, from the fields alone (before or between layout steps).
  [[nodiscard]] vec2 SizeIn(vec2 parentSize) const { return (anchorMax - anchorMin) * parentSize + sizeDelta; }

  // --- computed by the layout step
  // The rectangle in the widget's own space: the pivot is at the origin.
  [[nodiscard]] Rect rect() const { return {-pivot.x * size_.x, -pivot.y * size_.y, size_.x, size_.y}; }
  [[nodiscard]] vec2 size() const { return size_; }
  [[nodiscard]] vec2 parentSize() const { return parentSize_; }
  // From the widget's own space to canvas pixels (2D affine).
  [[nodiscard]] const glm::mat3& toCanvas() const { return toCanvas_; }
  // The widget's rectangle in canvas pixels: the bounds of its corners when rotated.
  [[nodiscard]] Rect canvasRect() const;
  // A point of canvas pixels in the widget's own space.
  [[nodiscard]] vec2 CanvasToLocal(vec2 canvasPoint) const;

 private:
  friend class Ui;
  vec2 size_{100};
  vec2 parentSize_{0};
  glm::mat3 toCanvas_{1};
  WidgetParts parts_;
};

}  // namespace engine
