// Corners of boxes, and the box a scene object declares for itself (FixedBound), which the world uses to rescan
// the walking graph around it. Corner i lies on the positive side of the first axis when bit 0 of i is set, of the
// second when bit 1 is set; bit 2 picks the third axis' positive side for an axis-aligned box and its negative
// side for an oriented one.
#pragma once

#include <array>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace framework {

class BoundsTool {
 public:
  [[nodiscard]] static std::array<engine::vec3, 8> GetBoundsvertex(const engine::Bounds& bounds);
  // The box centred on `center`, turned like `node`, `LocalSize` half its size along node's axes before its world
  // scale.
  [[nodiscard]] static std::array<engine::vec3, 8> GetBoundsvertex(engine::vec3 center, const engine::Transform& node,
                                                                   engine::vec3 LocalSize);
  // The world box around the visible meshes of the model and its active descendants. Throws std::runtime_error
  // naming the model when it shows none.
  [[nodiscard]] static engine::Bounds GetModelBounds(engine::Object& model);
  // The same box, or none when the model shows nothing.
  [[nodiscard]] static std::optional<engine::Bounds> FindModelBounds(engine::Object& model);
};

class FixedBound : public engine::Component {
 public:
  // The axis-aligned box around the object's oriented one.
  [[nodiscard]] engine::Bounds GetBounds() const;

  engine::vec3 LocalCenter{0};     // added to the object's world position, unturned
  engine::vec3 LocalBoundSize{0};  // half the size along the object's own axes
};

}  // namespace framework
