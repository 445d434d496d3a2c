/*
 * Components that send a pooled effect back to ObjectPool, each on its own signal: the particle
 * system's stop callback, a delayed coroutine or a timer counted each frame. The callback and the
 * coroutine can run after the effect is gone, so they hold a handle and do nothing once it is
 * empty.
 */
#include "framework/pool/recycle_fx.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "framework/core/co_delegator.h"
#include "framework/pool/object_pool.h"

namespace framework {

void AutoRecycleFX::Awake() {
  defaultAngle = transform().eulerAngles();
  // Set on the live copy only: a template's callback would point at the template.
  if (auto* system = Get<engine::ParticleSystem>()) {
    engine::Handle<engine::Object> self = &object();
    system->onStopped = [self] {
      if (engine::Object* fx = self.get()) ObjectPool::Instance().Recycle(fx, true);
    };
  }
}

void AutoRecycleFX::LateUpdate() {
  // Set again each frame, so that a fixed effect keeps its first angles while its parent turns.
  if (fixedAngle) transform().SetEulerAngles(defaultAngle);
}

void RecycleParticle::Awake() { ps = Get<engine::ParticleSystem>(); }

// Stopped on enabling as well as disabling, so that a copy from the pool stays still until Play is
// called, after it has been placed.
void RecycleParticle::OnEnable() { StopSystem(); }

void RecycleParticle::OnDisable() { StopSystem(); }

void RecycleParticle::StopSystem() {
  if (engine::ParticleSystem* system = ps.get()) system->Stop(true);
}

namespace {
engine::Routine ReturnAfter(float seconds, engine::Handle<engine::Object> fx) {
  co_await engine::WaitSeconds{seconds};
  if (engine::Object* object = fx.get()) ObjectPool::Instance().Recycle(object, true);
}
}  // namespace

void RecycleParticle::Play() {
  engine::ParticleSystem* system = ps.get();
  if (!system) return;
  system->Play(true);
  // An earlier play's return would cut this one short.
  CoDelegator::StopCoroutineEx(returning_);
  // The longest lifetime is added so that particles emitted at the very end can die out: a
  // duration of 2 and a lifetime of up to 1.5 give 3.5 seconds.
  returning_ = CoDelegator::Coroutine(ReturnAfter(system->duration + system->startLifetime.max, &object()));
}

void RecycleProxy::OnEnable() { curTime = 0; }

void RecycleProxy::Update() {
  curTime += engine::Engine::Current().time().deltaTime();
  if (waitTime <= curTime) {
    curTime = 0;
    // Leaves the effect under its current parent, unlike the other two. Recycle also deactivates
    // it, and OnEnable restarts the count at the next hand-out.
    ObjectPool::Instance().Recycle(&object(), false);
  }
}

}  // namespace framework
