// Marks what the walking graph is built from: boxes walked on (floors, the platform) and boxes that block walking
// (walls, counters, beds). The box turns and stretches with the transform. Moving, adding or removing one changes
// the graph only when it is scanned again or updated in a box around the change.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"
#include "engine/physics/shapes.h"

namespace engine {

class NavSurface final : public Component {
 public:
  enum class Kind { Walkable, Obstacle };

  Kind kind = Kind::Walkable;
  vec3 center{0};  // in the object's own space
  vec3 size{1};

  [[nodiscard]] OrientedBox worldBox() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  RosterSlot slot_;
};

}  // namespace engine
