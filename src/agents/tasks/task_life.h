// Callbacks that a task hands to equipment, desks and widgets outlive it: a tree that switches destroys its tasks
// while a bed, a bar or a bubble may still call back. Guard wraps such a callback so that it does nothing once its
// task is gone or has started a new run.
#pragma once

#include <memory>
#include <utility>

namespace game {

class TaskLife {
 public:
  // Drops every callback guarded so far; a task calls it as a run starts.
  void Renew() { token_ = std::make_shared<int>(0); }

  template <class F>
  [[nodiscard]] auto Guard(F call) const {
    return [weak = std::weak_ptr<int>(token_), call = std::move(call)](auto&&... args) {
      if (weak.lock()) call(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<int> token_ = std::make_shared<int>(0);
};

}  // namespace game
