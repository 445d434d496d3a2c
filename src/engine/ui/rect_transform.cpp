/*
 * Sets a widget's anchors and size delta for the next layout step, and converts between its own
 * space and canvas pixels with the matrix the last one stored.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace engine {

void RectTransform::Anchor(vec2 anchor, bool pivotToo) {
  // From the fields, not from the last layout: a template is built before any layout has run.
  const vec2 size = SizeIn(parentSize_);
  anchorMin = anchorMax = anchor;
  if (pivotToo) pivot = anchor;
  sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
  anchorMin = vec2(0);
  anchorMax = vec2(1);
  anchoredPosition = vec2(0);
  sizeDelta = vec2(-2 * inset);
}

void RectTransform::SetSize(vec2 size) {
  // Solves SizeIn for the size delta: a width of 700 stretched across a parent of 750 gives -50.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize_;
  // Lets rect() report the new size before the next layout recomputes it.
  size_ = size;
}

Rect RectTransform::canvasRect() const {
  const Rect local = rect();
  vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const vec2 corner : {local.min(), local.max(), vec2(local.x, local.max().y), vec2(local.max().x, local.y)}) {
    const vec2 point = vec2(toCanvas_ * glm::vec3(corner, 1));
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

vec2 RectTransform::CanvasToLocal(vec2 canvasPoint) const {
  return vec2(glm::inverse(toCanvas_) * glm::vec3(canvasPoint, 1));
}

}  // namespace engine
