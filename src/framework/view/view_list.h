// Containers for lists walked by index every frame that lose entries in the middle of the walk:
// - Pool<T>: spare objects of one class, oldest handed out first;
// - ViewList<T>: a doubly linked list with a remembered cursor, so reading entry i after entry i - 1 (or
//   removing it and stepping back) costs one link step; its nodes are reused;
// - BaseJustViewCtr<T>: advances a list of BaseJustView every frame and finishes, clears and parks those that
//   report they are done.
// A bad index is the one error raised to callers (std::out_of_range), naming the index and the highest valid one.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace framework {

template <class T>
class Pool {
 public:
  T Get() {
    if (items.empty()) return T{};
    T item = std::move(items.front());
    items.pop_front();
    return item;
  }
  void Recycle(T obj) {
    if (obj) items.push_back(std::move(obj));
  }
  [[nodiscard]] size_t size() const { return items.size(); }

 private:
  std::deque<T> items;
};

// T is held by value: a pointer, handle or small record.
template <class T>
class ViewList {
 public:
  struct ViewNode {
    T CurView{};
    ViewNode* pre = nullptr;
    ViewNode* next = nullptr;
  };

  ViewList() = default;
  ViewList(const ViewList&) = delete;
  ViewList& operator=(const ViewList&) = delete;
  ~ViewList() = default;

  [[nodiscard]] int Count() const { return count; }
  [[nodiscard]] std::optional<T> Last() const {
    if (!end) return std::nullopt;
    return end->CurView;
  }

  T& operator[](int index) {
    if (index < 0 || index >= count)
      throw std::out_of_range(fmt::format("ViewList index {0} is out of range (0~{1})", index, count - 1));
    if (!CurAt) {
      CurAt = hand;
      CurIndex = 0;
    }
    Walk(index);
    return CurAt->CurView;
  }

  void Add(T view) {
    ViewNode* node = NodePool.Get();
    if (!node) node = &storage_.emplace_back();
    node->CurView = std::move(view);
    if (!end) {
      hand = end = CurAt = node;
      CurIndex = 0;
      count = 1;
      return;
    }
    end->next = node;
    node->pre = end;
    end = node;
    ++count;
  }

  void RemoveAt(int index) {
    if (index < 0 || index >= count)
      throw std::out_of_range(fmt::format("RemoveAt: index {0} out of range (0~{1})", index, count - 1));
    CurAt = hand;
    CurIndex = 0;
    Walk(index);
    ViewNode* node = CurAt;
    --count;
    if (node == hand) {
      hand = node->next;
      if (hand) hand->pre = nullptr;
      if (node == end) end = nullptr;
      CurAt = hand;
      if (!hand) CurIndex = -1;
    } else if (node == end) {
      end = node->pre;
      end->next = nullptr;
      CurAt = end;
      --CurIndex;
    } else {
      node->pre->next = node->next;
      node->next->pre = node->pre;
      CurAt = node->next;
    }
    Park(node);
  }

  void Clear() {
    for (ViewNode* node = hand; node;) {
      ViewNode* next = node->next;
      Park(node);
      node = next;
    }
    hand = end = CurAt = nullptr;
    CurIndex = -1;
    count = 0;
  }

  [[nodiscard]] int cursor() const { return CurIndex; }

 private:
  void Walk(int index) {
    while (CurIndex < index) Step(CurAt->next, +1);
    while (CurIndex > index) Step(CurAt->pre, -1);
  }
  void Step(ViewNode* to, int by) {
    if (!to) throw std::logic_error("Unexpected null in ViewList traversal.");
    CurAt = to;
    CurIndex += by;
  }
  void Park(ViewNode* node) {
    node->CurView = T{};
    node->pre = node->next = nullptr;
    NodePool.Recycle(node);
  }

  std::deque<ViewNode> storage_;  // every node made; a deque, so nodes stay put
  Pool<ViewNode*> NodePool;
  ViewNode* hand = nullptr;
  ViewNode* end = nullptr;
  ViewNode* CurAt = nullptr;
  int CurIndex = -1;
  int count = 0;
};

// A plain object that does a little every frame until it is done.
class BaseJustView {
 public:
  virtual ~BaseJustView() = default;
  virtual void Update() = 0;
  [[nodiscard]] virtual bool isComplete() = 0;
  virtual void OnComplete() {}
  // Gives back what the view holds, ready for reuse.
  virtual void ClearView() {}
};

template <class T>
class BaseJustViewCtr {
 public:
  // Once a frame. A view made inside OnComplete is advanced in the same walk.
  void Update() {
    for (int i = 0; i < Views.Count(); ++i) {
      T* view = Views[i];
      if (!view) {
        Views.RemoveAt(i--);
        continue;
      }
      view->Update();
      if (!view->isComplete()) continue;
      view->OnComplete();
      view->ClearView();
      Views.RemoveAt(i--);
      Park(view);
    }
  }

  // A view to give data to: a finished one when there is one.
  T& GetOne() {
    std::unique_ptr<T> view = viewPool.Get();
    if (!view) view = std::make_unique<T>();
    T& made = *view;
    owned_.push_back(std::move(view));
    Views.Add(&made);
    return made;
  }

  void ClearAllView() {
    while (Views.Count() > 0) {
      T* view = Views[0];
      Views.RemoveAt(0);
      if (!view) continue;
      view->ClearView();
      Park(view);
    }
  }

  [[nodiscard]] int Count() const { return Views.Count(); }
  [[nodiscard]] T* Last() const { return Views.Last().value_or(nullptr); }

 private:
  void Park(T* view) {
    for (auto& owned : owned_)
      if (owned.get() == view) {
        viewPool.Recycle(std::move(owned));
        std::swap(owned, owned_.back());
        owned_.pop_back();
        return;
      }
  }

  Pool<std::unique_ptr<T>> viewPool;
  ViewList<T*> Views;
  std::vector<std::unique_ptr<T>> owned_;  // the running views
};

}  // namespace framework
