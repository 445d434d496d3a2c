/*
 * Keeps a tree in which parents own their children, and works out which objects are active.
 * SetActive and Destroy change a flag and then call RefreshActive, which compares the new answer
 * with activeInHierarchy_, has the scene wake, enable or disable components, and goes on to the
 * children. Objects without a parent are looked up in the scene's roots_, so sibling order works
 * the same at the top as below a parent.
 */
#include "engine/core/object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {
  scene_->Track(*this, +1);
}

// Copies the object's own values only: the copy starts with no parent, children or components, and
// inactive in the hierarchy whatever the original was.
Object::Object(CopyKey, const Object& original)
    : Live(original),
      scene_(original.scene_),
      name_(original.name_),
      layer_(original.layer_),
      active_(original.active_),
      transform_(*this) {
  scene_->Track(*this, +1);
  transform_.CopyLocal(original.transform_);
}

// Members are destroyed in reverse order of declaration, which alone would free the components
// before the children.
Object::~Object() {
  // Children first, then components, so that nothing outlives what it belongs to.
  children_.clear();
  components_.clear();
  scene_->Track(*this, -1);
}

void Object::SetLayerRecursively(int layer) {
  Visit([layer](Object& object) {
    object.layer_ = layer;
    return true;
  });
}

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshActive(true);
}

void Object::SetParent(Object* parent, bool keepWorld) {
  // Contains also counts the object itself, so this refuses a move under itself or a descendant,
  // which would close a loop. Naming the present parent changes nothing, not even the sibling
  // order.
  if (parent == parent_ || (parent && Contains(*parent))) return;
  // Read before the move, while the old parent still determines the world values.
  const vec3 position = transform_.position();
  const quat rotation = transform_.rotation();
  const vec3 scale = transform_.lossyScale();
  scene_->Adopt(scene_->Release(*this), parent);
  if (keepWorld) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    const vec3 parentScale = parent ? parent->transform_.lossyScale() : vec3(1);
    // Divides by the size of the parent's scale and puts its sign back: a world scale of 6 under
    // -2 gives -3. On an axis where the parent's scale is 0 the result is 0, with no division by
    // zero.
    transform_.SetLocalScale(scale / glm::max(glm::abs(parentScale), vec3(1e-6f)) * glm::sign(parentScale));
  }
  // Needed without keepWorld too: the local values stay, but the world values now follow another
  // parent.
  transform_.Invalidate();
}

int Object::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  const int from = siblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  // The index counts places after the object is taken out: in A, B, C, moving A to 1 leaves B, C
  // and then gives B, A, C. A negative or too large index means last.
  const int to = index < 0 || index > last ? last : index;
  if (from < 0 || from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(self));
}

// Goes down one name at a time and does not turn back: with two children called A, "A/B" is looked
// for only under the first one not destroyed. An empty path gives this object.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Object* next = nullptr;
    for (const auto& child : at->children_)
      if (child->name_ == name && !child->destroyed_) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

bool Object::Contains(const Object& other) const {
  for (const Object* at = &other; at; at = at->parent_)
    if (at == this) return true;
  return false;
}

std::string Object::path() const {
  std::vector<const Object*> chain{this};
  // The template root itself is left out, so a template's path starts with its own name.
  for (const Object* at = parent_; at && at != scene_->templates_.get(); at = at->parent_) chain.push_back(at);
  std::string result;
  for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
    if (!result.empty()) result += '/';
    result += (*at)->name_;
  }
  return result;
}

void Object::Destroy() {
  if (destroyed_) return;
  // Must be set before RefreshActive, which reads it to turn the object and its subtree inactive.
  destroyed_ = true;
  RefreshActive(true);
  scene_->QueueDestruction(*this);
}

Component& Object::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // Set before waking, so that the component's callbacks can reach their object.
  attached.object_ = this;
  components_.push_back(std::move(component));
  ++componentsVersion_;
  if (activeInHierarchy_) {
    scene_->Wake(attached);
    // Checked again because waking may have disabled or removed the component or deactivated the
    // object. On an inactive object both steps wait for RefreshActive.
    if (attached.enabled_ && activeInHierarchy_ && !attached.removed_) scene_->Enable(attached);
  }
  return attached;
}

// Only marks the subtree; activeInHierarchy_ stays as it was until RefreshActive runs.
void Object::SetInScene(bool inScene) {
  inScene_ = inScene;
  for (auto& child : children_) child->SetInScene(inScene);
}

// Activation runs parents first, each object's components in order. A callback may deactivate, destroy or
// rearrange anything, so every step checks again what it is about to do.
void Object::RefreshActive(bool notify) {
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : inScene_;
  const bool now = active_ && inScene_ && !destroyed_ && parentActive;
  // Children read only this answer from their parent, so an unchanged one leaves nothing to pass
  // down.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (notify) {
    // Goes by index because a callback may add components, and growing the vector would break an
    // iterator.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
      Component& component = *components_[i];
      if (component.removed_) continue;
      if (now) {
        scene_->Wake(component);
        if (component.enabled_ && activeInHierarchy_ && !component.removed_) scene_->Enable(component);
      } else {
        scene_->Disable(component);
      }
    }
  }
  // A callback has switched the object back, and that nested call has dealt with the children.
  if (activeInHierarchy_ != now) return;
  // Callbacks may change children_ during the walk, so it goes over handles: one to a freed child
  // reads as empty, and a child moved elsewhere fails the parent check.
  std::vector<Handle<Object>> children;
  children.reserve(children_.size());
  for (auto& child : children_) children.emplace_back(child.get());
  for (auto& child : children)
    if (Object* object = child.get(); object && object->parent_ == this) object->RefreshActive(notify);
}

std::unique_ptr<Object> Object::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it)
    if (it->get() == this) {
      // Ownership is taken out first; erasing the full pointer would destroy the object.
      auto self = std::move(*it);
      siblings.erase(it);
      parent_ = nullptr;
      return self;
    }
  return nullptr;
}

}  // namespace engine
