// Carries work from other threads to the main thread: a first-in-first-out queue under a lock, drained once a
// frame in the late step. An action that enqueues another sees it run in the same drain.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/component.h"

namespace sdk {

// The queue itself; other threads hold it by shared pointer, so it outlives whatever they run after.
class DispatchQueue {
 public:
  void Enqueue(std::function<void()> action);
  // Runs every queued action, those enqueued meanwhile included.
  void Drain();

 private:
  std::recursive_mutex mutex_;
  std::deque<std::function<void()>> actions_;
};

class MainThreadDispatcher : public engine::Component {
 public:
  // The dispatcher of this run, made on first use. Main thread only: other threads use queue().
  static MainThreadDispatcher& Ensure();

  [[nodiscard]] const std::shared_ptr<DispatchQueue>& queue() const { return queue_; }

  void LateUpdate() override;

 private:
  std::shared_ptr<DispatchQueue> queue_ = std::make_shared<DispatchQueue>();
};

}  // namespace sdk
