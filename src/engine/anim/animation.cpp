/*
 * Advances animators and particle systems once per step, each by scaled or unscaled time as its
 * own flag says. Add and Remove keep the rosters through a slot stored in each component, and Step
 * walks copies of them, animators first.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"

namespace engine {

Animation::~Animation() = default;

void Animation::Add(Animator& animator) { animators_.Join(animator, animator.slot_); }
void Animation::Remove(Animator& animator) {
  animators_.Leave(animator.slot_, [](Animator& member) -> RosterSlot& { return member.slot_; });
}
void Animation::Add(ParticleSystem& system) { particles_.Join(system, system.slot_); }
void Animation::Remove(ParticleSystem& system) {
  particles_.Leave(system.slot_, [](ParticleSystem& member) -> RosterSlot& { return member.slot_; });
}

void Animation::Step() {
  const Time& time = engine_->time();
  // Components are freed only at the end of the frame, so a member disabled meanwhile is still there to skip.
  animatorWalk_.assign(animators_.members().begin(), animators_.members().end());
  // An animator that joins during this walk is not in the copy and waits for the next step.
  for (Animator* animator : animatorWalk_) {
    if (!animator->isActiveAndEnabled()) continue;
    const float seconds = animator->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    engine_->Guard("animator", [&] { animator->Step(seconds); });
  }
  // Copied after the animators have run, so a system that one of them enabled is simulated in this
  // same step.
  particleWalk_.assign(particles_.members().begin(), particles_.members().end());
  for (ParticleSystem* system : particleWalk_) {
    if (!system->isActiveAndEnabled()) continue;
    const float seconds = system->unscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
    engine_->Guard("particles", [&] { system->Simulate(seconds, viewRotation); });
  }
}

}  // namespace engine
