/*
 * Hands each queued action to the engine's Guard under the queue's lock, from a component that
 * Ensure places on a scene object kept when the scene is cleared.
 */
#include "sdk/consent/main_thread_dispatcher.h"

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace sdk {

void DispatchQueue::Enqueue(std::function<void()> action) {
  const std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void DispatchQueue::Drain() {
  // Held while the actions run, so another thread's Enqueue waits for the drain to finish; being
  // recursive, the mutex still lets an action enqueue from this thread.
  const std::lock_guard lock(mutex_);
  while (!actions_.empty()) {
    auto action = std::move(actions_.front());
    actions_.pop_front();
    engine::Engine::Current().Guard("main-thread action", action);
  }
}

MainThreadDispatcher& MainThreadDispatcher::Ensure() {
  engine::Engine& engine = engine::Engine::Current();
  if (auto* found = engine.scene().FindFirst<MainThreadDispatcher>(true); found && !found->removed()) return *found;
  engine::Object& object = engine.scene().Create("MainThreadDispatcher");
  engine.scene().KeepOnClear(object);
  return object.Add<MainThreadDispatcher>();
}

void MainThreadDispatcher::LateUpdate() { queue_->Drain(); }

}  // namespace sdk
