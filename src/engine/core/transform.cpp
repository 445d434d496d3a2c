#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* parent = object_->parent();
  return parent ? &parent->transform() : nullptr;
}

vec3 Transform::localEulerAngles() const { return QuatToEuler(rotation_); }

// Setting what is already there changes nothing: a carriage settled on its lane sets its place every frame, and
// invalidating its subtree would recompute the world matrix of everything aboard.
void Transform::SetLocalPosition(vec3 position) {
  if (position == position_) return;
  position_ = position;
  Invalidate();
}

void Transform::SetLocalRotation(quat rotation) {
  rotation = glm::normalize(rotation);
  if (rotation == rotation_) return;
  rotation_ = rotation;
  Invalidate();
}

void Transform::SetLocalScale(vec3 scale) {
  if (scale == scale_) return;
  scale_ = scale;
  Invalidate();
}

void Transform::SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

const mat4& Transform::localToWorld() const {
  if (dirty_) {
    const glm::mat3 turn = glm::mat3_cast(rotation_);
    const mat4 local(vec4(turn[0] * scale_.x, 0), vec4(turn[1] * scale_.y, 0), vec4(turn[2] * scale_.z, 0),
                     vec4(position_, 1));
    const Transform* up = parent();
    world_ = up ? up->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

// Placements are affine (no projection), so the cheaper affine inverse is exact.
mat4 Transform::worldToLocal() const { return glm::affineInverse(localToWorld()); }

vec3 Transform::position() const { return vec3(localToWorld()[3]); }

quat Transform::rotation() const {
  const Transform* up = parent();
  return up ? up->rotation() * rotation_ : rotation_;
}

vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

vec3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? up->lossyScale() * scale_ : scale_;
}

void Transform::SetPosition(vec3 position) {
  const Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(quat rotation) {
  const Transform* up = parent();
  SetLocalRotation(up ? glm::inverse(up->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

vec3 Transform::TransformPoint(vec3 point) const { return vec3(localToWorld() * vec4(point, 1)); }

vec3 Transform::InverseTransformPoint(vec3 point) const { return vec3(worldToLocal() * vec4(point, 1)); }

vec3 Transform::TransformDirection(vec3 direction) const { return rotation() * direction; }

void Transform::Rotate(vec3 degrees) { SetLocalRotation(rotation_ * EulerToQuat(degrees)); }

void Transform::LookAt(vec3 target, vec3 worldUp) {
  const vec3 direction = target - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

uint64_t Transform::version() const {
  uint64_t sum = version_;
  for (const Transform* up = parent(); up; up = up->parent()) sum += up->version_;
  return sum;
}

// A dirty transform has only dirty descendants (a world matrix is computed from its parent's), so the walk stops
// at the first one already dirty.
void Transform::Invalidate() {
  ++version_;
  if (dirty_) return;
  dirty_ = true;
  for (size_t i = 0; i < object_->childCount(); ++i) object_->child(i).transform().Invalidate();
}

void Transform::CopyLocal(const Transform& other) {
  position_ = other.position_;
  rotation_ = other.rotation_;
  scale_ = other.scale_;
  Invalidate();
}

}  // namespace engine
