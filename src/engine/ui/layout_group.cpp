/*
 * Measures and places the children of layout groups. Each group has two passes over the same
 * filtered list of children: PreferredSize adds up what they need, and Arrange writes their
 * anchors, sizes and positions. PreferredSizeOf joins the two levels, as a child with a fitter is
 * measured through its own group or text, so measuring recurses down nested groups. Positions are
 * worked out from the top left with y down and turned into the y-up anchored form in one place.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Calls place(rect) for each child a group places: active ones with a rectangle, in sibling order.
template <class F>
void ForEachPlaced(const Object& group, F&& place) {
  for (size_t i = 0; i < group.childCount(); ++i) {
    Object& child = group.child(i);
    // Inactive children are skipped for measuring and placing alike, so they leave no gap.
    if (!child.activeSelf()) continue;
    if (auto* rect = child.Get<RectTransform>()) place(*rect);
  }
}

int CountPlaced(const Object& group) {
  int count = 0;
  ForEachPlaced(group, [&](RectTransform&) { ++count; });
  return count;
}

// The size a child takes in a group: what it prefers when it fits its content, its own size otherwise.
vec2 ChildSize(const RectTransform& child) {
  return child.object().Get<ContentSizeFitter>() ? PreferredSizeOf(child.object()) : child.SizeIn(child.parentSize());
}

// Puts a child's rectangle at `topLeft` (from the group's top left, y down) with `size`.
void Place(RectTransform& child, vec2 topLeft, vec2 size) {
  // Both anchors go to the parent's top left, which makes sizeDelta the full size. The position is
  // that of the pivot: a 100 x 40 child with a centred pivot at top left (10, 20) gets (60, -40).
  child.anchorMin = child.anchorMax = vec2(0, 1);
  child.sizeDelta = size;
  child.anchoredPosition = {topLeft.x + child.pivot.x * size.x, -(topLeft.y + (1 - child.pivot.y) * size.y)};
}

}  // namespace

vec2 LinearLayoutGroup::PreferredSize() const {
  vec2 total(0);
  int count = 0;
  ForEachPlaced(object(), [&](const RectTransform& child) {
    const vec2 size = ChildSize(child);
    total[axis_] += size[axis_];
    total[1 - axis_] = std::max(total[1 - axis_], size[1 - axis_]);
    ++count;
  });
  // Gaps lie between children only, and the check keeps an empty group from subtracting one.
  // Widths 100 and 50 with spacing 10 need 160 before padding.
  if (count > 0) total[axis_] += spacing * static_cast<float>(count - 1);
  return total + vec2(padding.left + padding.right, padding.top + padding.bottom);
}

void LinearLayoutGroup::Arrange(vec2 size) const {
  const vec2 inner = size - vec2(padding.left + padding.right, padding.top + padding.bottom);
  const vec2 needed = PreferredSize() - vec2(padding.left + padding.right, padding.top + padding.bottom);
  const vec2 align = AlignmentFractions(childAlignment);
  // Free space is shared out by the alignment; when the children need more than there is, the line
  // starts at the padding and runs over the far end.
  float along = (axis_ == 0 ? padding.left : padding.top) + std::max(0.0f, inner[axis_] - needed[axis_]) * align[axis_];
  ForEachPlaced(object(), [&](RectTransform& child) {
    vec2 childSize = ChildSize(child);
    if (controlCrossSize) childSize[1 - axis_] = inner[1 - axis_];
    vec2 topLeft;
    topLeft[axis_] = along;
    // Not clamped, unlike the start of the line: a centred child larger than the group sticks out
    // equally on both sides.
    topLeft[1 - axis_] =
        (axis_ == 0 ? padding.top : padding.left) + (inner[1 - axis_] - childSize[1 - axis_]) * align[1 - axis_];
    Place(child, topLeft, childSize);
    along += childSize[axis_] + spacing;
  });
}

int GridLayoutGroup::ColumnsFor(float width, int count) const {
  if (columns > 0) return columns;
  const float inner = width - padding.left - padding.right;
  // n cells need only n - 1 gaps, so one gap is added to the width before dividing. An inner width
  // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3.
  const int fit = static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x)));
  // At least one column, as callers divide by the result.
  return std::max(1, std::min(fit, std::max(count, 1)));
}

vec2 GridLayoutGroup::PreferredSize() const {
  const int count = CountPlaced(object());
  const RectTransform* own = object().Get<RectTransform>();
  // The width comes from the widget's current size, so the height found here holds for that width.
  const int perRow = ColumnsFor(own ? own->size().x : cellSize.x, count);
  // Rounds up: 7 children at 3 per row take 3 rows.
  const int rows = (count + perRow - 1) / perRow;
  const int shown = std::min(count, perRow);
  const auto span = [](int n, float cell, float gap) { return n > 0 ? cell * n + gap * (n - 1) : 0.0f; };
  return {span(shown, cellSize.x, spacing.x) + padding.left + padding.right,
          span(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange(vec2 size) const {
  const int count = CountPlaced(object());
  const int perRow = ColumnsFor(size.x, count);
  const int rows = (count + perRow - 1) / perRow;
  const vec2 inner = size - vec2(padding.left + padding.right, padding.top + padding.bottom);
  const vec2 block(std::min(count, perRow) * (cellSize.x + spacing.x) - spacing.x,
                   rows * (cellSize.y + spacing.y) - spacing.y);
  const vec2 align = AlignmentFractions(childAlignment);
  // The block moves as a whole, so a part-filled last row stays at the block's left edge even when
  // centred.
  const vec2 start = vec2(padding.left, padding.top) + glm::max(vec2(0), inner - block) * align;
  int index = 0;
  ForEachPlaced(object(), [&](RectTransform& child) {
    const int column = index % perRow, row = index / perRow;
    const vec2 cell(static_cast<float>(column), static_cast<float>(row));
    Place(child, start + cell * (cellSize + spacing), cellSize);
    ++index;
  });
}

vec2 PreferredSizeOf(const Object& widget) {
  const auto* rect = widget.Get<RectTransform>();
  const auto* fitter = widget.Get<ContentSizeFitter>();
  const vec2 own = rect ? rect->SizeIn(rect->parentSize()) : vec2(0);
  vec2 wanted = own;
  // An enabled group wins over a Text on the same object.
  if (const auto* group = widget.Get<LayoutGroup>(); group && group->enabled()) {
    wanted = group->PreferredSize();
  } else if (auto* text = widget.Get<Text>(); text && text->enabled()) {
    // A wrapping text is measured at its present width unless a fitter may change that width.
    const bool fixedWidth = !fitter || !fitter->fitWidth;
    wanted = text->PreferredSize(fixedWidth && text->wrap ? std::optional<float>(own.x) : std::nullopt);
  }
  // An axis that the fitter leaves alone keeps the widget's own size.
  if (fitter && !fitter->fitWidth) wanted.x = own.x;
  if (fitter && !fitter->fitHeight) wanted.y = own.y;
  return wanted;
}

}  // namespace engine
