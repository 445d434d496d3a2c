// A few threads of the engine's own for work that is slow and stands alone, such as a tile of the walking graph
// built from the boxes taken for it. Whoever hands work over takes its result at a fixed point of its own, so the
// game sees the same values in the same frames whatever the number of threads, none included: one seed still
// gives one run.
//
//   auto tile = workers.Start([plan] { return Make(plan); });
//   ... tile.Take() ...                         // waits for it, or does it here if no thread has begun it
//
// Work handed over reads only what it was given and writes only what it owns: no scene, no log, no handles.
// An exception thrown by it is carried back to whoever takes the result.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Workers {
  struct Task {
    virtual ~Task() = default;
    virtual void Run() = 0;
    std::atomic<int> state{0};  // kQueued, kRunning, kDone
    std::exception_ptr error;
  };

 public:
  // The most threads beside the game's: a phone has about eight processors.
  static constexpr unsigned kMostThreads = 7;
  // `threads` beside the caller's, at most kMostThreads; with none, work is done where it is taken.
  explicit Workers(unsigned threads);
  ~Workers();
  Workers(const Workers&) = delete;

  // The threads to use on a machine with this many processors: one fewer, for the game's own.
  [[nodiscard]] static unsigned ThreadsFor(unsigned processors);
  [[nodiscard]] unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

  // A piece of work started now, whose result is taken later.
  template <class T>
  class Job {
   public:
    Job() = default;
    Job(Job&&) noexcept = default;
    // A job let go of before any thread has begun it is never done.
    Job& operator=(Job&& other) noexcept {
      if (this != &other) {
        Forget();
        task_ = std::move(other.task_);
      }
      return *this;
    }
    ~Job() { Forget(); }
    // Waits for the work (doing it here if no thread has begun it) and hands over its result, or throws what it
    // threw. Once only.
    T Take() {
      Workers::Await(*task_);
      auto& typed = static_cast<Typed&>(*task_);
      T result = std::move(*typed.result);
      task_.reset();
      return result;
    }

   private:
    friend class Workers;
    void Forget() {
      if (task_) Workers::Drop(*task_);
      task_.reset();
    }
    struct Typed : Task {
      explicit Typed(std::function<T()> make) : make(std::move(make)) {}
      void Run() override { result.emplace(make()); }
      std::function<T()> make;
      std::optional<T> result;
    };
    explicit Job(std::shared_ptr<Typed> task) : task_(std::move(task)) {}
    std::shared_ptr<Task> task_;
  };

  template <class F>
  [[nodiscard]] auto Start(F make) -> Job<std::invoke_result_t<F&>> {
    using T = std::invoke_result_t<F&>;
    auto task = std::make_shared<typename Job<T>::Typed>(std::move(make));
    Push(task);
    return Job<T>(std::move(task));
  }

 private:
  static bool Claim(Task& task);
  static void RunClaimed(Task& task);
  static void Await(Task& task);
  static void Drop(Task& task);
  void Push(std::shared_ptr<Task> task);
  void Serve(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::shared_ptr<Task>> queue_;
  std::vector<std::jthread> threads_;
};

}  // namespace engine
