// Objects of one type each, created on first use and torn down with the engine, newest first. The framework's
// singletons live here, so a test can start, quit and restart the whole game in one process.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  ~Services() { Clear(); }

  // Singletons are asked for many times a frame, so each type has a small number of its own, given out on first
  // use, which indexes a plain table: no hashing of type names.
  template <class T>
  T& Get() {
    if (T* found = Find<T>()) return *found;
    const size_t slot = SlotOf<T>();
    auto owned = std::make_unique<Holder<T>>(slot);
    T* instance = &owned->value;
    if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
    slots_[slot] = instance;
    owned_.push_back(std::move(owned));
    return *instance;
  }
  template <class T>
  [[nodiscard]] T* Find() const {
    const size_t slot = SlotOf<T>();
    return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
  }
  // Destroys every object, newest first. One that is being destroyed is no longer found, so a destructor that
  // asks for it gets a fresh one (destroyed in turn) rather than itself half gone.
  void Clear() {
    while (!owned_.empty()) {
      std::unique_ptr<Base> last = std::move(owned_.back());
      owned_.pop_back();
      slots_[last->slot] = nullptr;
      last.reset();
    }
    slots_.clear();
  }

 private:
  struct Base {
    explicit Base(size_t of) : slot(of) {}
    virtual ~Base() = default;
    size_t slot;
  };
  template <class T>
  struct Holder final : Base {
    explicit Holder(size_t of) : Base(of) {}
    T value;
  };
  static size_t NextSlot() {
    static std::atomic<size_t> next = 0;
    return next++;
  }
  template <class T>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }
  std::vector<void*> slots_;
  std::vector<std::unique_ptr<Base>> owned_;
};

}  // namespace engine
