// A list of callbacks that subscribers join and leave by the id they were given. Raising calls a copy of the
// list, so a callback may leave (or others join) while it runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  int Subscribe(Callback callback) {
    callbacks_.emplace_back(++lastId_, std::move(callback));
    return lastId_;
  }
  void Unsubscribe(int id) {
    std::erase_if(callbacks_, [id](const auto& entry) { return entry.first == id; });
  }
  void Raise(Args... args) const {
    const auto copy = callbacks_;
    for (const auto& [id, callback] : copy) callback(args...);
  }
  [[nodiscard]] bool empty() const { return callbacks_.empty(); }

 private:
  std::vector<std::pair<int, Callback>> callbacks_;
  int lastId_ = 0;
};

}  // namespace sdk
