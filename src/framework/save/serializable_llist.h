// A list of lists that can be saved and set on a template: each inner list sits in a wrapper.
#pragma once

#include <cstddef>
#include <vector>

namespace framework {

template <class T>
struct ListWrapper {
  std::vector<T> items;
};

template <class T>
class SerializableLList {
 public:
  SerializableLList() = default;
  explicit SerializableLList(std::vector<std::vector<T>> lists) {
    for (auto& items : lists) this->lists.push_back({std::move(items)});
  }

  [[nodiscard]] int Count() const { return static_cast<int>(lists.size()); }
  // The items at `index`; null outside 0 .. Count() - 1.
  [[nodiscard]] const std::vector<T>* operator[](int index) const {
    return index >= 0 && index < Count() ? &lists[static_cast<size_t>(index)].items : nullptr;
  }
  [[nodiscard]] std::vector<T>* operator[](int index) {
    return index >= 0 && index < Count() ? &lists[static_cast<size_t>(index)].items : nullptr;
  }
  void Add(std::vector<T> items) { lists.push_back({std::move(items)}); }
  void RemoveAt(int index) {
    if (index >= 0 && index < Count()) lists.erase(lists.begin() + index);
  }
  void Clear() { lists.clear(); }
  // Every inner list, unwrapped.
  [[nodiscard]] std::vector<std::vector<T>> GetAllLists() const {
    std::vector<std::vector<T>> all;
    all.reserve(lists.size());
    for (const auto& wrapper : lists) all.push_back(wrapper.items);
    return all;
  }

  std::vector<ListWrapper<T>> lists;
};

}  // namespace framework
