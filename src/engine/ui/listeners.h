// Callbacks that can be added and taken off again, such as a button's clicks or a scroll view's moves. A
// callback may add or remove callbacks, itself included, while they run: one added then waits for the next
// call; one removed is not called again. An exception from a callback is logged and the others still run.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

template <class... Args>
class Listeners {
 public:
  using Id = uint32_t;
  using Call = std::function<void(Args...)>;

  Id Add(Call call) {
    const Id id = ++lastId_;
    (running_ ? pending_ : entries_).push_back({id, std::move(call)});
    return id;
  }
  void Remove(Id id) {
    for (Entry& entry : entries_)
      if (entry.id == id) entry.call = nullptr;
    std::erase_if(pending_, [id](const Entry& entry) { return entry.id == id; });
    if (!running_) Compact();
  }
  void Clear() {
    for (Entry& entry : entries_) entry.call = nullptr;
    pending_.clear();
    if (!running_) Compact();
  }
  [[nodiscard]] bool empty() const { return entries_.empty() && pending_.empty(); }

  void Invoke(const char* what, Args... args) {
    if (running_) return;  // a callback that sets off its own event does not loop
    running_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].call) continue;
      // A copy: the callback may remove itself, which empties its slot while it runs.
      const Call call = entries_[i].call;
      Engine::Current().Guard(what, [&] { call(args...); });
    }
    running_ = false;
    for (Entry& entry : pending_) entries_.push_back(std::move(entry));
    pending_.clear();
    Compact();
  }

 private:
  struct Entry {
    Id id;
    Call call;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.call; });
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // added while running
  Id lastId_ = 0;
  bool running_ = false;
};

}  // namespace engine
