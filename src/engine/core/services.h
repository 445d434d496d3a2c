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
    auto owned = std::make_unique<Holder<T>>();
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
  // Destroys every object, newest first.
  void Clear() {
    while (!owned_.empty()) owned_.pop_back();
    index_.clear();
  }

 private:
  struct Base {
    virtual ~Base() = default;
  };
  template <class T>
  struct Holder final : Base {
    T value;
  };
  std::unordered_map<std::type_index, void*> index_;
  std::vector<std::unique_ptr<Base>> owned_;
};

}  // namespace engine
