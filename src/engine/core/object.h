// Scene objects: a name, a layer, an active flag of their own, a transform, ordered children and components.
// The scene owns every object (a parent owns its children); destruction waits for the end of the frame, and
// handles to the object read as empty after it. Objects below a template root are not in the scene: their
// components wake only once a copy of them is active in the scene.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Object;
class Scene;

// Position, rotation and scale relative to the parent. World values are cached and recomputed on demand.
class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] Transform* parent() const;

  [[nodiscard]] vec3 localPosition() const { return position_; }
  [[nodiscard]] quat localRotation() const { return rotation_; }
  [[nodiscard]] vec3 localScale() const { return scale_; }
  [[nodiscard]] vec3 localEulerAngles() const;
  void SetLocalPosition(vec3 position);
  void SetLocalRotation(quat rotation);
  void SetLocalScale(vec3 scale);
  void SetLocalEulerAngles(vec3 degrees);

  [[nodiscard]] vec3 position() const;
  [[nodiscard]] quat rotation() const;
  [[nodiscard]] vec3 eulerAngles() const;
  [[nodiscard]] vec3 lossyScale() const;
  void SetPosition(vec3 position);
  void SetRotation(quat rotation);
  void SetEulerAngles(vec3 degrees);

  [[nodiscard]] const mat4& localToWorld() const;
  [[nodiscard]] mat4 worldToLocal() const;
  [[nodiscard]] vec3 right() const { return rotation() * kRight; }
  [[nodiscard]] vec3 up() const { return rotation() * kUp; }
  [[nodiscard]] vec3 forward() const { return rotation() * kForward; }

  [[nodiscard]] vec3 TransformPoint(vec3 point) const;
  [[nodiscard]] vec3 InverseTransformPoint(vec3 point) const;
  [[nodiscard]] vec3 TransformDirection(vec3 direction) const;
  void Translate(vec3 offset) { SetPosition(position() + offset); }
  void Rotate(vec3 degrees);  // about the local axes, like multiplying the local rotation on the right
  void LookAt(vec3 target, vec3 worldUp = kUp);

  // Counts every change of this transform or of any parent; cheap to compare from caches of world positions.
  [[nodiscard]] uint64_t version() const;

 private:
  friend class Object;
  friend class Scene;
  void Invalidate();
  void CopyLocal(const Transform& other);

  Object* object_;
  vec3 position_{0};
  quat rotation_{1, 0, 0, 0};
  vec3 scale_{1};
  mutable mat4 world_{1};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
};

class Object final : public Live {
 public:
  Object(Scene& scene, std::string name);
  // Only the scene copies objects (Scene::Instantiate); the key keeps everyone else out.
  class CopyKey {
    friend class Scene;
    CopyKey() = default;
  };
  Object(CopyKey, const Object& original);
  ~Object() override;
  Object(const Object&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  [[nodiscard]] bool activeSelf() const { return active_; }
  // Active itself, with every parent active, in the scene (not under a template root) and not destroyed.
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  [[nodiscard]] Transform& transform() { return transform_; }
  [[nodiscard]] const Transform& transform() const { return transform_; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] Handle<Object> handle() { return {this}; }

  // --- hierarchy
  [[nodiscard]] Object* parent() const { return parent_; }
  // Moves this object under `parent` (null: to the scene's top), last among its siblings. With keepWorld the
  // world position, rotation and scale stay; otherwise the local ones do.
  void SetParent(Object* parent, bool keepWorld = true);
  [[nodiscard]] size_t childCount() const { return children_.size(); }
  [[nodiscard]] Object& child(size_t index) const { return *children_[index]; }
  [[nodiscard]] int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A descendant by a slash path of names ("Root/Bottom/btnManager"), inactive ones included; null if none.
  [[nodiscard]] Object* Find(std::string_view path) const;
  // Whether `other` is this object or lies below it.
  [[nodiscard]] bool Contains(const Object& other) const;
  // The slash path of names from the top of the scene (or the template root) down to this object.
  [[nodiscard]] std::string path() const;
  // Calls visit(object) on this object and every descendant, parents first. Stops early if it returns false.
  template <class F>
  bool Visit(F&& visit, bool includeInactive = true);

  // --- components
  template <class T, class... Args>
  T& Add(Args&&... args);
  template <class T>
  [[nodiscard]] T* Get() const;
  template <class T>
  [[nodiscard]] T* GetInChildren(bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* GetInParent() const;
  template <class T>
  void GetAllInChildren(std::vector<T*>& found, bool includeInactive = false) const;
  [[nodiscard]] std::span<const std::unique_ptr<Component>> components() const { return components_; }
  // Counts the components added to this object and destroyed on it (at Destroy, not when freed at the frame's
  // end): what was found among them, passing over the destroyed, holds while the count stays.
  [[nodiscard]] uint64_t componentsVersion() const { return componentsVersion_; }

  // Marks this object and its subtree for destruction at the end of the frame. It is deactivated at once.
  void Destroy();
  [[nodiscard]] bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  Component& Attach(std::unique_ptr<Component> component);
  template <class T>
  static T* AsA(Component& component);
  void RefreshActive(bool notify);
  void SetInScene(bool inScene);
  std::unique_ptr<Object> Detach();

  Scene* scene_;
  std::string name_;
  int layer_ = 0;
  bool active_ = true;
  bool activeInHierarchy_ = false;
  bool inScene_ = false;
  bool destroyed_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t componentsVersion_ = 0;
};

// --- template members

template <class T>
T* Component::Get() const {
  return object_->Get<T>();
}

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "Add takes components");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->template BindType<T>();
  return static_cast<T&>(Attach(std::move(component)));
}

// A type nothing derives from is matched by its key, the rest by a dynamic cast.
template <class T>
T* Object::AsA(Component& component) {
  if constexpr (std::is_final_v<T>)
    return component.template Is<std::remove_cv_t<T>>() ? static_cast<T*>(&component) : nullptr;
  else
    return dynamic_cast<T*>(&component);
}

template <class T>
T* Object::Get() const {
  for (const auto& component : components_)
    if (auto* found = AsA<T>(*component); found && !component->removed()) return found;
  return nullptr;
}

template <class F>
bool Object::Visit(F&& visit, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  for (size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->Visit(visit, includeInactive)) return false;
  return true;
}

template <class T>
T* Object::GetInChildren(bool includeInactive) const {
  T* found = nullptr;
  const_cast<Object*>(this)->Visit(
      [&](Object& object) {
        found = object.template Get<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
T* Object::GetInParent() const {
  for (const Object* object = this; object; object = object->parent_)
    if (T* found = object->Get<T>()) return found;
  return nullptr;
}

template <class T>
void Object::GetAllInChildren(std::vector<T*>& found, bool includeInactive) const {
  const_cast<Object*>(this)->Visit(
      [&](Object& object) {
        for (const auto& component : object.components_)
          if (auto* typed = AsA<T>(*component); typed && !component->removed()) found.push_back(typed);
        return true;
      },
      includeInactive);
}

}  // namespace engine
