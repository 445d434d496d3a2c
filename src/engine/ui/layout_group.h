// Layout groups place the active children of a widget in a row, a column or a grid, in sibling order, with
// padding, spacing and an alignment of the whole block. They set the children's anchors to the top left and
// their anchored positions; a child keeps its own size unless the group controls that axis. A
// ContentSizeFitter on the same object sizes the widget to what its group (or its Text) needs.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/alignment.h"

namespace engine {

class Object;

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;

  // The size the children need, padding included.
  [[nodiscard]] virtual vec2 PreferredSize() const = 0;
  // Places the children inside a widget of `size`.
  virtual void Arrange(vec2 size) const = 0;
};

// A row (horizontal) or a column.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Sets each child's size across the line to the inner size of the group.
  bool controlCrossSize = false;

  [[nodiscard]] vec2 PreferredSize() const override;
  void Arrange(vec2 size) const override;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

 private:
  int axis_;  // 0 along x, 1 along y
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  vec2 cellSize{100};
  vec2 spacing{0};
  int columns = 0;  // 0: as many as fit the width

  [[nodiscard]] vec2 PreferredSize() const override;
  void Arrange(vec2 size) const override;

 private:
  [[nodiscard]] int ColumnsFor(float width, int count) const;
};

class ContentSizeFitter : public Component {
 public:
  bool fitWidth = false;
  bool fitHeight = true;
};

// The preferred size of a widget: its layout group's, its text's, or its own size.
vec2 PreferredSizeOf(const Object& widget);

}  // namespace engine
