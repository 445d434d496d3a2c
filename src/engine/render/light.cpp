/*
 * Joins a light to the renderer's list while it is enabled and takes it out again; without a
 * renderer both hooks do nothing.
 */
#include "engine/render/light.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace engine {

vec3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Join(*this);
}

void Light::OnDisable() {
  if (Renderer* renderer = object().scene().engine().renderer()) renderer->Leave(*this);
}

}  // namespace engine
