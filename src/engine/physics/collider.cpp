#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {

int Collider::layer() const { return object().layer(); }

void Collider::OnEnable() { Engine::Current().physics().Add(*this); }

void Collider::OnDisable() { Engine::Current().physics().Remove(*this); }

Shape BoxCollider::worldShape() const {
  const mat4& toWorld = transform().localToWorld();
  OrientedBox box;
  box.center = vec3(toWorld * vec4(center, 1));
  for (int i = 0; i < 3; ++i) {
    const vec3 axis(toWorld[i]);
    const float stretch = glm::length(axis);
    if (stretch > 0) box.axes[i] = axis / stretch;
    box.extents[i] = size[i] * 0.5f * stretch;
  }
  return box;
}

Shape SphereCollider::worldShape() const {
  const mat4& toWorld = transform().localToWorld();
  const float stretch =
      std::max({glm::length(vec3(toWorld[0])), glm::length(vec3(toWorld[1])), glm::length(vec3(toWorld[2]))});
  return Sphere{vec3(toWorld * vec4(center, 1)), radius * stretch};
}

}  // namespace engine
