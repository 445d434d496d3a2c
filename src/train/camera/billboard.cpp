#include "train/camera/billboard.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "train/camera/camera_mgr.h"

namespace game {
namespace {
// Rotations this close count as equal; turning by less would only stir the transform's caches.
constexpr float kSameRotation = 0.999999f;
}  // namespace

void Billboard::LateUpdate() {
  const engine::quat wanted = CameraMgr::Instance().GetCameraRotation();
  const engine::quat now = transform().rotation();
  if (glm::abs(glm::dot(now, wanted)) > kSameRotation) return;
  transform().SetRotation(wanted);
}

}  // namespace game
