// Components: the behaviour of scene objects. The life cycle, driven by the scene:
// - Awake: the first time the object is active in the scene (at once when added to an active object);
// - OnEnable / OnDisable: whenever the component becomes active-and-enabled or stops being so;
// - Start: once, in the frame's start step, before the component's first Update;
// - Update / LateUpdate: every frame while active and enabled; only components that override them are visited;
// - OnDestroy: at the end of the frame in which the component or its object was destroyed (if it ever woke).
// Any of these may add, remove, enable or disable anything, itself included. An exception thrown from one is
// logged and the frame goes on.
//
// A component must be copyable to sit on a template: copies are made with its copy constructor, and the handles
// it holds into the copied subtree are re-pointed at the copies.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_name.h"

namespace engine {

class Object;
class Transform;

class Component : public Live {
 public:
  Component() = default;
  Component(const Component& other);
  Component& operator=(const Component&) = delete;
  ~Component() override;

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] Transform& transform() const;
  [[nodiscard]] std::string_view typeName() const { return typeName_; }
  // Whether this is exactly a T, as it was added: cheaper than a dynamic cast, for a T nothing derives from.
  template <class T>
  [[nodiscard]] bool Is() const {
    return type_ == &kTypeKey<T>;
  }

  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const { return live_; }

  template <class T>
  [[nodiscard]] T* Get() const;

  // Starts a routine owned by this component: its first stretch runs now; it ends when the object is
  // deactivated or destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);

  // Removes this component at the end of the frame; it is disabled at once.
  void Destroy();
  [[nodiscard]] bool removed() const { return removed_; }

  // Application events, sent to every active component of the scene.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // The life cycle. Overrides must be public too: the scene looks at them to learn which components update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Object;
  friend class Scene;
  friend class Routines;
  using CloneFn = std::unique_ptr<Component> (*)(const Component&);

  template <class T>
  void BindType();
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& original);

  Object* object_ = nullptr;
  std::string_view typeName_;
  const void* type_ = nullptr;  // &kTypeKey<T> of the type it was added as
  CloneFn clone_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;  // active and enabled, with OnEnable called
  bool removed_ = false;
  bool updates_ = false;
  bool lateUpdates_ = false;
  int routines_ = 0;  // routines this component owns that still run
  int updateSlot_ = -1;
  int lateUpdateSlot_ = -1;
};

template <class T>
std::unique_ptr<Component> Component::CloneAs(const Component& original) {
  return std::make_unique<T>(static_cast<const T&>(original));
}

template <class T>
void Component::BindType() {
  typeName_ = TypeName<T>();
  type_ = &kTypeKey<T>;
  if constexpr (std::is_copy_constructible_v<T>) clone_ = &CloneAs<T>;
  // Only components that override Update or LateUpdate are visited each frame.
  updates_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  lateUpdates_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}

}  // namespace engine
