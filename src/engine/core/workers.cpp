/*
 * Runs tasks on a pool of threads or, if none has taken a task yet, on the thread that awaits it.
 * Claim moves a task from queued to running for exactly one caller, so Serve may meet a queue
 * entry that Await or Drop has already claimed, and skips it.
 */
#include "engine/core/workers.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kQueued = 0;
constexpr int kRunning = 1;
constexpr int kDone = 2;

}  // namespace

Workers::Workers(unsigned threads) {
  threads = std::min(threads, kMostThreads);
  threads_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
}

Workers::~Workers() {
  for (std::jthread& thread : threads_) thread.request_stop();
  wake_.notify_all();
  threads_.clear();  // joins
}

// Leaves one processor for the caller: 8 give 7 threads, and 1 gives none.
unsigned Workers::ThreadsFor(unsigned processors) { return processors > 1 ? processors - 1 : 0; }

bool Workers::Claim(Task& task) {
  int queued = kQueued;
  return task.state.compare_exchange_strong(queued, kRunning, std::memory_order_acquire);
}

void Workers::RunClaimed(Task& task) {
  try {
    task.Run();
  } catch (...) {
    task.error = std::current_exception();
  }
  // The release store makes the result and error visible to Await's acquire load.
  task.state.store(kDone, std::memory_order_release);
  task.state.notify_all();
}

void Workers::Await(Task& task) {
  if (Claim(task)) RunClaimed(task);
  for (int state = task.state.load(std::memory_order_acquire); state != kDone;
       state = task.state.load(std::memory_order_acquire))
    task.state.wait(state, std::memory_order_acquire);
  if (task.error) std::rethrow_exception(task.error);
}

void Workers::Drop(Task& task) {
  if (Claim(task)) task.state.store(kDone, std::memory_order_release);
}

void Workers::Push(std::shared_ptr<Task> task) {
  if (threads_.empty()) return;  // done where it is taken
  {
    std::scoped_lock lock(mutex_);
    queue_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void Workers::Serve(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // After a stop request the wait still returns true while entries remain, so the queue is emptied
  // before the thread exits.
  while (wake_.wait(lock, stop, [this] { return !queue_.empty(); })) {
    std::shared_ptr<Task> task = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (Claim(*task)) RunClaimed(*task);
    // Lets go of the task before locking, so its destructor does not run under the mutex.
    task.reset();
    lock.lock();
  }
}

}  // namespace engine
