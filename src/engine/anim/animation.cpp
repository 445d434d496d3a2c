#include "engine/anim/animation.h"

#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"

namespace engine {

Animation::~Animation() = default;

void Animation::Add(Animator& animator) { animators_.Add(animator); }
void Animation::Remove(Animator& animator) { animators_.Remove(animator); }
void Animation::Add(ParticleSystem& system) { particles_.Add(system); }
void Animation::Remove(ParticleSystem& system) { particles_.Remove(system); }

void Animation::Step() {
  const Time& time = engine_->time();
  animators_.ForEach([&](Animator& animator) {
    engine_->Guard("animator",
                   [&] { animator.Step(animator.unscaledTime ? time.unscaledDeltaTime() : time.deltaTime()); });
  });
  particles_.ForEach([&](ParticleSystem& system) {
    engine_->Guard("particles", [&] {
      system.Simulate(system.unscaledTime ? time.unscaledDeltaTime() : time.deltaTime(), viewRotation);
    });
  });
}

}  // namespace engine
