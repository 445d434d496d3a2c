// The scene: the objects at its top, the component life cycle and the frame's per-frame calls. Templates live
// beside it, under a root that is never active, so their components do not wake.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;

  [[nodiscard]] Engine& engine() const { return *engine_; }

  // A new object, active, at the top of the scene or under `parent`.
  Object& Create(std::string name, Object* parent = nullptr);
  // A new object under the template root: not in the scene, its components never wake.
  Object& CreateTemplate(std::string name);
  // A copy of `original` and its subtree, with handles inside it re-pointed at the copies. It goes under
  // `parent` (or the top of the scene), keeping its local transform; its components wake if it is active there.
  Object& Instantiate(const Object& original, Object* parent = nullptr);

  [[nodiscard]] size_t rootCount() const { return roots_.size(); }
  [[nodiscard]] Object& root(size_t index) const { return *roots_[index]; }
  // The first object at the top (or below it, by slash path) with that name, inactive ones included.
  [[nodiscard]] Object* Find(std::string_view path) const;
  // Every active component of type T in the scene.
  template <class T>
  void FindAll(std::vector<T*>& found, bool includeInactive = false) const;
  template <class T>
  [[nodiscard]] T* FindFirst(bool includeInactive = false) const;
  // Objects alive, in the scene and under the template root.
  [[nodiscard]] size_t objectCount() const { return objectCount_; }
  // The root the templates live under (never active, not itself counted), for tools that walk every object.
  [[nodiscard]] const Object& templateRoot() const { return *templates_; }

  // Marks an object to survive Clear.
  void KeepOnClear(Object& object);
  // Destroys every top object that was not kept, as when another scene is loaded.
  void Clear();

  // The frame's steps, called by Engine::Frame in its fixed order.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void RunDestruction();
  // Sends an application event to every active component.
  template <class F>
  void Broadcast(F&& send);

 private:
  friend class Object;
  friend class Component;
  void Track(Object& /*object*/, int delta) {
    objectCount_ = static_cast<size_t>(static_cast<long>(objectCount_) + delta);
  }
  void Wake(Component& component);
  void Enable(Component& component);
  void Disable(Component& component);
  void Retire(Component& component);
  void QueueDestruction(Object& object);
  void QueueRemoval(Component& component);
  void Adopt(std::unique_ptr<Object> object, Object* parent, int index = -1);
  std::unique_ptr<Object> Release(Object& object);
  std::unique_ptr<Object> Copy(const Object& original);

  Engine* engine_;
  std::vector<std::unique_ptr<Object>> roots_;
  std::unique_ptr<Object> templates_;
  std::vector<Handle<Object>> kept_;
  std::vector<Component*> starting_;
  std::vector<Component*> updating_;
  std::vector<Component*> lateUpdating_;
  bool updatingHasGaps_ = false;
  bool lateUpdatingHasGaps_ = false;
  std::vector<Object*> dying_;
  std::vector<Component*> removing_;
  size_t objectCount_ = 0;
};

template <class T>
void Scene::FindAll(std::vector<T*>& found, bool includeInactive) const {
  for (const auto& root : roots_) root->GetAllInChildren(found, includeInactive);
}

template <class T>
T* Scene::FindFirst(bool includeInactive) const {
  for (const auto& root : roots_)
    if (T* found = root->GetInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class F>
void Scene::Broadcast(F&& send) {
  std::vector<Component*> live;
  FindAll(live);
  std::vector<Handle<Component>> handles(live.begin(), live.end());
  for (auto& handle : handles)
    if (Component* component = handle.get(); component && component->isActiveAndEnabled()) send(*component);
}

}  // namespace engine
