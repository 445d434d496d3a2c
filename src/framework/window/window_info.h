// A window's settings, set on its template: the canvas it lives on, its open and close animations, whether a
// click outside closes it, whether a dimming mask sits behind it, and its group. Opening a window of a group
// other than 0 first closes the open windows of that group.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/core/enum_names.h"

namespace framework {

#define FRAMEWORK_WINDOW_TYPES(X) X(Normal, 0) X(Modal, 1) X(Tips, 2) X(System, 3)
FRAMEWORK_ENUM(WindowType, FRAMEWORK_WINDOW_TYPES)

#define FRAMEWORK_OPEN_ANIM_TYPES(X) X(None, 0) X(Position, 1) X(Scale, 2) X(Alpha, 3) X(ScaleAndAlpha, 4) X(Custom, 5)
FRAMEWORK_ENUM(OpenAnimType, FRAMEWORK_OPEN_ANIM_TYPES)

enum class UIMaskState { None = 0, Use = 1 };

class WindowInfo : public engine::Component {
 public:
  static constexpr float kDefaultAnimTime = 0.3f;

  WindowType windowType = WindowType::Normal;
  OpenAnimType openAnimType = OpenAnimType::None;
  OpenAnimType closeAnimType = OpenAnimType::None;
  float animTime = kDefaultAnimTime;
  bool closeOnEmpty = false;
  bool mask = false;
  // Local positions of a position animation: where it starts opening (and ends closing), and where it stands open.
  engine::vec3 defaultPos{0};
  engine::vec3 openPos{0};
  int group = 0;
};

}  // namespace framework
