// Objects of one type each, created on first use and torn down with the engine, newest first. The framework's
// singletons live here, so a test can start, quit and restart the whole game in one process.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Services {
 public:
  Services() = default;
  Services(const Services&) = delete;
  ~Services() { Clear(); }

  template <class T>
  T& Get() {
    auto found = index_.find(std::type_index(typeid(T)));
    if (found != index_.end()) return *static_cast<T*>(found->second);
    auto owned = std::make_unique<Holder<T>>(std::type_index(typeid(T)));
    T* instance = &owned->value;
    index_.emplace(std::type_index(typeid(T)), instance);
    owned_.push_back(std::move(owned));
    return *instance;
  }
  template <class T>
  [[nodiscard]] T* Find() const {
    auto found = index_.find(std::type_index(typeid(T)));
    return found == index_.end() ? nullptr : static_cast<T*>(found->second);
  }
  // Destroys every object, newest first. One that is being destroyed is no longer found, so a destructor that
  // asks for it gets a fresh one (destroyed in turn) rather than itself half gone.
  void Clear() {
    while (!owned_.empty()) {
      std::unique_ptr<Base> last = std::move(owned_.back());
      owned_.pop_back();
      index_.erase(last->type);
      last.reset();
    }
    index_.clear();
  }

 private:
  struct Base {
    explicit Base(std::type_index of) : type(of) {}
    virtual ~Base() = default;
    std::type_index type;
  };
  template <class T>
  struct Holder final : Base {
    explicit Holder(std::type_index of) : Base(of) {}
    T value;
  };
  std::unordered_map<std::type_index, void*> index_;
  std::vector<std::unique_ptr<Base>> owned_;
};

}  // namespace engine
