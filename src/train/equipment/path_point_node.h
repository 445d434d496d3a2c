// A place an agent walks to or stands at: a seat, a bed, an entry, an exit, a queue slot. The offset is added in
// world axes, so turning the marker's object does not move the point.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class PathPointNode : public engine::Component {
 public:
  [[nodiscard]] engine::vec3 Position() const { return transform().position() + Offset; }
  [[nodiscard]] engine::quat Rotation() const { return transform().rotation(); }

  engine::vec3 Offset{0};
};

}  // namespace game
