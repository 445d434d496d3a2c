// Handles: references to scene objects and components that read as empty once their target is destroyed.
// Anything that may outlive what it points at (a tween, a routine, a camera goal, a listener, a field of another
// component) holds a Handle, never a raw pointer. Copying an object's subtree re-points the handles inside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Registry;

// Anything a handle may point at. Each live thing owns one slot of the engine's registry.
class Live {
 public:
  struct Id {
    uint32_t slot = 0;
    uint32_t generation = 0;
    friend bool operator==(Id, Id) = default;
  };

  Live();
  // A copy is a new thing with a slot of its own; while a subtree is being copied, it takes the slot reserved for
  // the copy of `other`, so that handles to `other` inside the subtree can be pointed at it.
  Live(const Live& other);
  Live& operator=(const Live&) = delete;
  virtual ~Live();

  [[nodiscard]] Id id() const { return id_; }

 private:
  Id id_;
};

// The table of live things behind every handle. Slot 0 is never used, so a zero Id is empty.
class Registry {
 public:
  Registry();
  ~Registry();
  Registry(const Registry&) = delete;
  // The registry of the engine that exists now.
  static Registry& Current() { return *current_; }

  Live::Id Add(Live* live);
  void Remove(Live::Id id);
  [[nodiscard]] Live* Find(Live::Id id) const {
    if (id.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.slot];
    return slot.generation == id.generation ? slot.live : nullptr;
  }
  [[nodiscard]] std::size_t size() const { return slots_.size() - free_.size() - 1; }

  // While copying a subtree: Reserve a slot for each copy-to-be, then copies made of the originals take those
  // slots, and handles copied meanwhile are translated. EndCopy returns to normal.
  void BeginCopy();
  void Reserve(Live::Id original);
  [[nodiscard]] Live::Id Translate(Live::Id id) const;
  void EndCopy();
  [[nodiscard]] bool copying() const { return copying_; }

 private:
  friend class Live;
  struct Slot {
    Live* live = nullptr;
    uint32_t generation = 0;
  };
  Live::Id Allocate();
  Live::Id Claim(Live* live, Live::Id original);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  static inline Registry* current_ = nullptr;
  Registry* previous_ = nullptr;
  bool copying_ = false;
  std::unordered_map<uint32_t, Live::Id> copies_;  // original slot -> reserved slot of its copy
};

// A typed handle. Compare with == and test with `if (handle)`; `get()` is null once the target is gone.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): handles convert like pointers
  Handle(T* target) : id_(target ? static_cast<const Live*>(target)->id() : Live::Id{}) {}  // NOLINT
  Handle(T& target) : id_(static_cast<const Live&>(target).id()) {}                         // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}  // NOLINT

  Handle(const Handle& other) : id_(Translate(other.id_)) {}
  Handle& operator=(const Handle& other) {
    id_ = Translate(other.id_);
    return *this;
  }

  [[nodiscard]] T* get() const { return id_.slot ? static_cast<T*>(Registry::Current().Find(id_)) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  [[nodiscard]] Live::Id id() const { return id_; }

  friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
  friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

 private:
  static Live::Id Translate(Live::Id id) {
    if (!id.slot) return id;
    const Registry& registry = Registry::Current();
    return registry.copying() ? registry.Translate(id) : id;
  }
  Live::Id id_;
};

}  // namespace engine
