/*
 * Holds the object tree and takes components through their life cycle. Adopt puts a subtree in
 * place; Wake and Enable then bring components to life and enter them in the lists that RunStarts,
 * RunUpdates and RunLateUpdates walk. Destruction has two stages: the Queue methods note what must
 * go, and RunDestruction makes the last callbacks and frees it. The lists hold raw pointers, so
 * Retire must take a component out of them before it is freed.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include "engine/core/engine.h"
#include "engine/core/routines.h"

namespace engine {
namespace {

// Removes null entries left by components that stopped updating, and gives the rest their new slots.
void Compact(std::vector<Component*>& list, bool& hasGaps, int Component::*slot) {
  if (!hasGaps) return;
  std::erase(list, nullptr);
  // With A, null, B the list becomes A, B, and B's slot goes from 2 to 1.
  for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
  hasGaps = false;
}

// A slot of -1 means not in the list, so joining twice adds one entry.
void Join(std::vector<Component*>& list, Component& component, int Component::*slot) {
  if (component.*slot >= 0) return;
  component.*slot = static_cast<int>(list.size());
  list.push_back(&component);
}

void Leave(std::vector<Component*>& list, bool& hasGaps, Component& component, int Component::*slot) {
  if (component.*slot < 0) return;
  // Blanks the entry rather than erasing it, so the other slots stay right and a walk in progress
  // does not skip a neighbour.
  list[static_cast<size_t>(component.*slot)] = nullptr;
  component.*slot = -1;
  hasGaps = true;
}

}  // namespace

Scene::Scene(Engine& engine) : engine_(&engine) {
  templates_ = std::make_unique<Object>(*this, "Templates");
  objectCount_ = 0;  // the template root itself is not counted
}

Scene::~Scene() {
  // Everything dies: kept objects and templates too. Destruction callbacks still find the engine whole.
  for (auto& root : roots_) root->Destroy();
  for (size_t i = 0; i < templates_->childCount(); ++i) templates_->child(i).Destroy();
  RunDestruction();
  templates_.reset();
}

Object& Scene::Create(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& created = *object;
  Adopt(std::move(object), parent);
  return created;
}

Object& Scene::CreateTemplate(std::string name) { return Create(std::move(name), templates_.get()); }

Object& Scene::Instantiate(const Object& original, Object* parent) {
  Registry& registry = engine_->registry();
  registry.BeginCopy();
  const_cast<Object&>(original).Visit([&](Object& object) {
    // All ids are reserved before anything is copied, since a field may refer to an object that
    // Copy reaches only later.
    registry.Reserve(object.id());
    for (const auto& component : object.components_)
      if (!component->removed_) registry.Reserve(component->id());
    return true;
  });
  auto copy = Copy(original);
  registry.EndCopy();
  copy->name_ = original.name_ + "(Clone)";
  Object& placed = *copy;
  Adopt(std::move(copy), parent);
  return placed;
}

// Builds the copy outside the scene, so that no component wakes before the whole subtree and every field exist.
std::unique_ptr<Object> Scene::Copy(const Object& original) {
  auto copy = std::make_unique<Object>(Object::CopyKey{}, original);
  for (const auto& component : original.components_) {
    if (component->removed_) continue;
    // A component without a clone function is logged and left out; the rest of the object is still
    // copied.
    if (!component->clone_) {
      engine_->log().Error("{} on {} cannot be copied", component->typeName_, original.name_);
      continue;
    }
    auto cloned = component->clone_(*component);
    cloned->object_ = copy.get();
    copy->components_.push_back(std::move(cloned));
    ++copy->componentsVersion_;
  }
  for (const auto& child : original.children_) {
    if (child->destroyed_) continue;
    auto childCopy = Copy(*child);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

Object* Scene::Find(std::string_view path) const {
  // Splits at the first slash: "Ship/Deck/Lamp" looks for a root "Ship" and passes "Deck/Lamp" on
  // to it.
  const size_t slash = path.find('/');
  const std::string_view top = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name_ != top || root->destroyed_) continue;
    if (slash == std::string_view::npos) return root.get();
    // Several roots may share a name, so a miss under one goes on to the next.
    if (Object* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// Clear decides by whole roots, so the mark goes to the topmost parent and everything under it
// survives as well. Marks are not used up: they hold for later calls of Clear.
void Scene::KeepOnClear(Object& object) {
  Object* top = &object;
  while (top->parent_) top = top->parent_;
  kept_.emplace_back(top);
}

void Scene::Clear() {
  for (auto& root : roots_) {
    const bool kept = std::ranges::any_of(kept_, [&](const Handle<Object>& k) { return k.get() == root.get(); });
    if (!kept) root->Destroy();
  }
}

void Scene::Adopt(std::unique_ptr<Object> object, Object* parent, int index) {
  Object& adopted = *object;
  adopted.parent_ = parent;
  auto& siblings = parent ? parent->children_ : roots_;
  // An index outside the list, such as the default -1, appends. With three siblings, 1 inserts
  // before the second and 3 appends.
  if (index < 0 || index >= static_cast<int>(siblings.size())) {
    siblings.push_back(std::move(object));
  } else {
    siblings.insert(siblings.begin() + index, std::move(object));
  }
  // The parent link and sibling list are set by now, so whatever follows from the refresh below
  // finds the object in its place.
  adopted.SetInScene(parent ? parent->inScene_ : true);
  adopted.transform_.Invalidate();
  adopted.RefreshActive(true);
}

std::unique_ptr<Object> Scene::Release(Object& object) { return object.Detach(); }

void Scene::Wake(Component& component) {
  if (component.awake_) return;
  // Set before the call, so that a nested Wake returns at once.
  component.awake_ = true;
  engine_->Guard("Awake", [&] { component.Awake(); });
}

void Scene::Enable(Component& component) {
  if (component.live_ || component.removed_) return;
  component.live_ = true;
  // A component disabled and enabled again before its Start is queued twice; RunStarts skips the
  // second entry because started_ is set by then.
  if (!component.started_) starting_.push_back(&component);
  if (component.updates_) Join(updating_, component, &Component::updateSlot_);
  if (component.lateUpdates_) Join(lateUpdating_, component, &Component::lateUpdateSlot_);
  engine_->Guard("OnEnable", [&] { component.OnEnable(); });
}

void Scene::Disable(Component& component) {
  // Comes before the live_ test, because a component can own routines without being live.
  if (component.routines_ > 0) engine_->routines().StopAll(component);
  if (!component.live_) return;
  component.live_ = false;
  Leave(updating_, updatingHasGaps_, component, &Component::updateSlot_);
  Leave(lateUpdating_, lateUpdatingHasGaps_, component, &Component::lateUpdateSlot_);
  engine_->Guard("OnDisable", [&] { component.OnDisable(); });
}

// Last calls before a component is freed.
void Scene::Retire(Component& component) {
  Disable(component);
  // Disable leaves starting_ alone, so the pointer is blanked here; RunStarts skips null entries.
  std::ranges::replace(starting_, &component, static_cast<Component*>(nullptr));
  if (component.awake_) engine_->Guard("OnDestroy", [&] { component.OnDestroy(); });
  // RunDestruction can retire a component twice, when both its object and a parent are queued.
  // Clearing the flag keeps OnDestroy to one call.
  component.awake_ = false;
}

void Scene::QueueDestruction(Object& object) { dying_.push_back(&object); }

void Scene::QueueRemoval(Component& component) {
  // Disabled at once, but OnDestroy and the freeing wait for RunDestruction.
  Disable(component);
  removing_.push_back(&component);
}

void Scene::RunStarts() {
  while (!starting_.empty()) {
    std::vector<Component*> batch;
    // Takes the batch out first, since a Start may enable more components. These land in the
    // emptied starting_ and get their Start in the next round of the loop.
    batch.swap(starting_);
    for (Component* component : batch) {
      if (!component || component->started_ || !component->live_) continue;
      component->started_ = true;
      engine_->Guard("Start", [&] { component->Start(); });
    }
  }
}

void Scene::RunUpdates() {
  // The size is read again on each pass, so a component that joins during the walk is reached too,
  // but it gets Update only if it has already started.
  for (size_t i = 0; i < updating_.size(); ++i) {
    Component* component = updating_[i];
    if (component && component->started_ && component->live_) engine_->Guard("Update", [&] { component->Update(); });
  }
  // Slots change here, so this must wait until the walk is over.
  Compact(updating_, updatingHasGaps_, &Component::updateSlot_);
}

void Scene::RunLateUpdates() {
  for (size_t i = 0; i < lateUpdating_.size(); ++i) {
    Component* component = lateUpdating_[i];
    if (component && component->started_ && component->live_)
      engine_->Guard("LateUpdate", [&] { component->LateUpdate(); });
  }
  Compact(lateUpdating_, lateUpdatingHasGaps_, &Component::lateUpdateSlot_);
}

// Destruction callbacks may destroy more; the loop runs until nothing is left to free.
void Scene::RunDestruction() {
  while (!removing_.empty() || !dying_.empty()) {
    std::vector<Component*> components;
    components.swap(removing_);
    for (Component* component : components) {
      Retire(*component);
      Object& owner = *component->object_;
      std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    }
    std::vector<Object*> objects;
    objects.swap(dying_);
    // An object may die together with one of its parents: free only the topmost of each dying subtree.
    std::vector<Handle<Object>> handles(objects.begin(), objects.end());
    // Retires components in all dying subtrees before any object is freed, so an OnDestroy can
    // still reach other objects of the same batch.
    for (auto& handle : handles) {
      Object* object = handle.get();
      if (!object) continue;
      object->Visit([&](Object& dying) {
        for (auto& component : dying.components_) Retire(*component);
        return true;
      });
    }
    for (auto& handle : handles) {
      Object* object = handle.get();
      // Null when the object was already freed along with a parent.
      if (!object) continue;
      Object* top = object;
      // If A and its grandchild C are both destroyed, C finds A as its top and is skipped, as
      // freeing A frees C.
      for (Object* up = object->parent_; up; up = up->parent_)
        if (up->destroyed_) top = up;
      if (top != object) continue;
      std::erase(removing_, nullptr);
      // Components of the subtree queued for removal die with it.
      std::erase_if(removing_, [&](Component* c) { return object->Contains(*c->object_); });
      object->Detach();  // frees it
    }
    Compact(updating_, updatingHasGaps_, &Component::updateSlot_);
    Compact(lateUpdating_, lateUpdatingHasGaps_, &Component::lateUpdateSlot_);
  }
}

}  // namespace engine
