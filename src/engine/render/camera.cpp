#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace engine {

bool Frustum::Intersects(const Bounds& bounds) const {
  for (const vec4& plane : planes) {
    const vec3 normal{plane};
    const float reach = glm::dot(glm::abs(normal), bounds.extents);
    if (glm::dot(normal, bounds.center) + plane.w + reach < 0) return false;
  }
  return true;
}

namespace {

// The enabled cameras. The main camera is asked for several times a frame (the lights, the HUD's projections,
// pointer rays), so it is picked from these rather than searched for through the whole scene.
struct EnabledCameras {
  Roster<Camera> roster;
};

}  // namespace

Camera* Camera::Main(const Scene& scene) {
  const auto* enabled = scene.engine().services().Find<EnabledCameras>();
  if (!enabled) return nullptr;
  Camera* main = nullptr;
  for (Camera* camera : enabled->roster.members())
    if (camera->isActiveAndEnabled() && !camera->target && (!main || camera->depth < main->depth)) main = camera;
  return main;
}

Rect Camera::pixelRect() const {
  const vec2 size = target ? vec2{target->width, target->height} : vec2(object().scene().engine().device().screen);
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::aspect() const {
  const Rect rect = pixelRect();
  return rect.height > 0 ? rect.width / rect.height : 1.f;
}

mat4 Camera::viewMatrix() const {
  const Transform& place = transform();
  return glm::inverse(glm::translate(mat4{1}, place.position()) * glm::mat4_cast(place.rotation()));
}

mat4 Camera::projectionMatrix() const {
  if (projection == Projection::Perspective)
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClip, farClip);
  const float halfWidth = orthographicSize * aspect();
  return glm::ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearClip, farClip);
}

Camera::Seen Camera::seen() const {
  const Transform& place = transform();
  return {&place, place.version(), projection, fieldOfView, orthographicSize, nearClip, farClip, pixelRect()};
}

const Frustum& Camera::frustum() const {
  Seen now = seen();
  if (now == frustumFrom_) return frustum_;
  const mat4 m = viewProjection();
  const auto row = [&](int i) { return vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
  for (int axis = 0; axis < 3; ++axis) {
    frustum_.planes[static_cast<size_t>(axis) * 2] = row(3) + row(axis);
    frustum_.planes[axis * 2 + 1] = row(3) - row(axis);
  }
  for (vec4& plane : frustum_.planes) plane /= glm::length(vec3{plane});
  frustumFrom_ = now;
  return frustum_;
}

namespace {

// The points where the line through a screen point crosses the near and the far plane.
std::pair<vec3, vec3> Unproject(const Camera& camera, vec2 point) {
  const Rect rect = camera.pixelRect();
  const vec2 ndc = (point - rect.min()) / vec2{rect.width, rect.height} * 2.f - 1.f;
  const mat4 inverse = glm::inverse(camera.viewProjection());
  const vec4 nearPoint = inverse * vec4{ndc, -1, 1};
  const vec4 farPoint = inverse * vec4{ndc, 1, 1};
  return {vec3{nearPoint} / nearPoint.w, vec3{farPoint} / farPoint.w};
}

}  // namespace

Ray Camera::ScreenPointToRay(vec2 point) const {
  const auto [nearPoint, farPoint] = Unproject(*this, point);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

vec3 Camera::WorldToScreenPoint(vec3 world) const {
  const vec4 clip = viewProjection() * vec4{world, 1};
  const vec2 ndc = vec2{clip} / clip.w;
  const Rect rect = pixelRect();
  const vec2 pixel = rect.min() + (ndc + 1.f) / 2.f * vec2{rect.width, rect.height};
  return {pixel, glm::dot(world - transform().position(), transform().forward())};
}

vec3 Camera::ScreenToWorldPoint(vec3 screen) const {
  // Along the ray from the near plane, rather than between the near and far points: those lose precision far out.
  const Ray ray = ScreenPointToRay(vec2{screen});
  return ray.GetPoint((screen.z - nearClip) / glm::dot(ray.direction, transform().forward()));
}

void Camera::OnEnable() {
  object().scene().engine().services().Get<EnabledCameras>().roster.Join(*this, enabledSlot_);
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Join(*this);
}

void Camera::OnDisable() {
  // Found rather than made: while the engine is torn down the roster may already be gone.
  if (auto* enabled = object().scene().engine().services().Find<EnabledCameras>())
    enabled->roster.Leave(enabledSlot_, [](Camera& other) -> RosterSlot& { return other.enabledSlot_; });
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Leave(*this);
}

}  // namespace engine
