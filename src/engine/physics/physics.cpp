#include "engine/physics/physics.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/pointer.h"

namespace engine {
namespace {

bool OnLayers(const Collider& collider, uint32_t layerMask) { return (layerMask & LayerBit(collider.layer())) != 0; }

// The axis along which the boxes' centres lie furthest apart.
template <class Entries>
int SpreadAxis(const Entries& entries) {
  vec3 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const auto& entry : entries) {
    low = glm::min(low, entry.bounds.center);
    high = glm::max(high, entry.bounds.center);
  }
  const vec3 spread = high - low;
  return spread.z > spread.x && spread.z > spread.y ? 2 : spread.y > spread.x ? 1 : 0;
}

auto Key(Live::Id id) { return (uint64_t{id.slot} << 32) | id.generation; }

bool Before(const auto& x, const auto& y) { return std::pair(Key(x.a), Key(x.b)) < std::pair(Key(y.a), Key(y.b)); }

Collider* Resolve(Live::Id id) { return dynamic_cast<Collider*>(Registry::Current().Find(id)); }

// Calls `send` for each live handler of type H on the object. Components that a handler adds meanwhile are seen
// too: the list is read afresh on each step.
template <class H, class F>
void ForEachHandler(Object& object, F&& send) {
  for (size_t i = 0; i < object.components().size(); ++i) {
    Component& component = *object.components()[i];
    if (!component.isActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<H*>(&component)) send(*handler);
  }
}

}  // namespace

Physics::~Physics() = default;

void Physics::Join(Collider& collider) { colliders_.Join(collider, collider.slot_); }

void Physics::Leave(Collider& collider) {
  colliders_.Leave(collider.slot_, [](Collider& other) -> RosterSlot& { return other.slot_; });
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::optional<RaycastHit> nearest;
  for (Collider* collider : colliders_.members()) {
    if (!OnLayers(*collider, layerMask)) continue;
    auto hit = Intersect(ray, collider->worldShape());
    if (!hit || hit->distance > maxDistance || (nearest && hit->distance >= nearest->distance)) continue;
    nearest = RaycastHit{collider, ray.GetPoint(hit->distance), hit->normal, hit->distance};
  }
  return nearest;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) const {
  std::vector<RaycastHit> hits;
  for (Collider* collider : colliders_.members()) {
    if (!OnLayers(*collider, layerMask)) continue;
    if (auto hit = Intersect(ray, collider->worldShape()); hit && hit->distance <= maxDistance)
      hits.push_back({collider, ray.GetPoint(hit->distance), hit->normal, hit->distance});
  }
  std::ranges::sort(hits, {}, &RaycastHit::distance);
  return hits;
}

void Physics::StepTriggers() {
  FindContacts();
  // Contacts that ended, then those that began; the lists are built before any callback runs, so callbacks may
  // change colliders freely. Their changes show in the next frame's step.
  changes_.clear();
  std::ranges::set_difference(previous_, contacts_, std::back_inserter(changes_), Before<Contact, Contact>);
  for (const Contact& contact : changes_) Notify(contact, false);
  changes_.clear();
  std::ranges::set_difference(contacts_, previous_, std::back_inserter(changes_), Before<Contact, Contact>);
  for (const Contact& contact : changes_) Notify(contact, true);
  std::swap(previous_, contacts_);
}

// Sweeps the colliders' boxes along the axis they spread furthest on: only pairs whose boxes meet there get the
// exact test. A train lies along z, so sweeping across it would pair nearly everything aboard.
void Physics::FindContacts() {
  contacts_.clear();
  const bool anyTrigger = std::ranges::any_of(colliders_.members(), &Collider::isTrigger);
  if (!anyTrigger) return;
  entries_.clear();
  for (Collider* collider : colliders_.members()) {
    const Shape shape = collider->worldShape();
    entries_.push_back({BoundsOf(shape), shape, collider});
  }
  const int axis = SpreadAxis(entries_);
  std::ranges::sort(entries_, {}, [axis](const Entry& entry) { return entry.bounds.min()[axis]; });
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& first = entries_[i];
    const float reach = first.bounds.max()[axis];
    for (size_t j = i + 1; j < entries_.size() && entries_[j].bounds.min()[axis] <= reach; ++j) {
      const Entry& second = entries_[j];
      if (!first.collider->isTrigger && !second.collider->isTrigger) continue;
      if (&first.collider->object() == &second.collider->object()) continue;
      if (!first.bounds.Intersects(second.bounds)) continue;
      if (!Overlaps(first.shape, second.shape)) continue;
      Contact contact{first.collider->id(), second.collider->id()};
      if (Key(contact.b) < Key(contact.a)) std::swap(contact.a, contact.b);
      contacts_.push_back(contact);
    }
  }
  std::ranges::sort(contacts_, Before<Contact, Contact>);
}

void Physics::Notify(const Contact& contact, bool entered) {
  const auto tell = [&](Live::Id to, Live::Id about) {
    Collider* self = Resolve(to);
    if (!self) return;
    ForEachHandler<TriggerHandler>(self->object(), [&](TriggerHandler& handler) {
      Collider* other = Resolve(about);
      if (!other) return;
      engine_->Guard(entered ? "OnTriggerEnter" : "OnTriggerExit", [&] {
        if (entered)
          handler.OnTriggerEnter(*other);
        else
          handler.OnTriggerExit(*other);
      });
    });
  };
  // A contact with a collider that no longer exists ends without a word: there is nothing to name as `other`.
  if (!Resolve(contact.a) || !Resolve(contact.b)) return;
  tell(contact.a, contact.b);
  tell(contact.b, contact.a);
}

bool Physics::DispatchPointer(const Ray& ray, PointerEventData& event) {
  auto hit = Raycast(ray, kUnlimited, kAllLayers & ~LayerBit(LayerNames::kIgnoreRaycast));
  if (!hit) return false;
  for (Object* object = &hit->collider->object(); object; object = object->parent()) {
    bool taken = false;
    Handle<Object> target = object->handle();
    ForEachHandler<PointerHandler>(*object, [&](PointerHandler& handler) {
      if (!handler.Handles(event.type)) return;
      taken = true;
      event.target = target;
      engine_->Guard("pointer event", [&] { Deliver(handler, event); });
    });
    if (taken) return true;
  }
  return false;
}

}  // namespace engine
