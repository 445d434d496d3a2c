/*
 * Passes a component's requests to what acts on them: enabling and removal go to its object's
 * scene, routines to the engine's Routines.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routines.h"
#include "engine/core/scene.h"

namespace engine {

// The object, the awake, started and live flags and the update slots keep their defaults, so a
// copy begins its life cycle afresh.
Component::Component(const Component& other)
    : Live(other),
      typeName_(other.typeName_),
      type_(other.type_),
      clone_(other.clone_),
      enabled_(other.enabled_),
      updates_(other.updates_),
      lateUpdates_(other.lateUpdates_) {}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || removed_) return;
  enabled_ = enabled;
  Scene& scene = object_->scene();
  // On an inactive object, enabling changes only the flag.
  if (enabled && object_->activeInHierarchy()) {
    scene.Enable(*this);
  } else if (!enabled) {
    scene.Disable(*this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_ || !object_->activeInHierarchy()) {
    Engine::Current().log().Warning("{} on {} cannot start a routine while inactive", typeName_, object_->name());
    return {};
  }
  return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { Engine::Current().routines().Stop(routine); }

void Component::Destroy() {
  if (removed_) return;
  // Set before queuing, so a second Destroy cannot queue it twice and SetEnabled ignores it from
  // here on.
  removed_ = true;
  ++object_->componentsVersion_;
  object_->scene().QueueRemoval(*this);
}

}  // namespace engine
