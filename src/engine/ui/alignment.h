// Where a block sits in a box: one of nine places, in reading order (upper left is 0, lower right is 8).
#pragma once

#include "engine/core/math.h"

namespace engine {

enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
inline vec2 AlignmentFractions(Alignment alignment) {
  const int index = static_cast<int>(alignment);
  const int column = index % 3, row = index / 3;
  return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace engine
