/*
 * Keeps enabled colliders in the physics roster and derives their world shapes from the transform
 * at each call.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"

namespace engine {

int Collider::layer() const { return object().layer(); }

void Collider::OnEnable() { Engine::Current().physics().Join(*this); }

void Collider::OnDisable() { Engine::Current().physics().Leave(*this); }

Shape BoxCollider::worldShape() const { return PlaceBox(transform().localToWorld(), center, size); }

Shape SphereCollider::worldShape() const {
  const mat4& toWorld = transform().localToWorld();
  // The first three columns' lengths are the axis scales: with 1, 2 and 3, a radius of 0.5 becomes
  // 1.5.
  const float stretch =
      std::max({glm::length(vec3(toWorld[0])), glm::length(vec3(toWorld[1])), glm::length(vec3(toWorld[2]))});
  return Sphere{vec3(toWorld * vec4(center, 1)), radius * stretch};
}

}  // namespace engine
