// Box and sphere colliders with layers: ray casts, trigger contacts and the pointer events of colliders. Ray
// casts see every enabled collider, triggers included, where its transform is at the moment of the cast. Results
// hold plain pointers: use them at once, they are not kept across frames.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;
class Engine;
struct PointerEventData;

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct RaycastHit {
  Collider* collider = nullptr;
  vec3 point{0};
  vec3 normal{0};
  float distance = 0;
};

class Physics {
 public:
  explicit Physics(Engine& engine) : engine_(&engine) {}
  ~Physics();
  Physics(const Physics&) = delete;

  // The nearest collider on a layer of the mask that the ray meets within maxDistance.
  [[nodiscard]] std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                                  uint32_t layerMask = kAllLayers) const;
  // Every such collider, nearest first.
  [[nodiscard]] std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                                   uint32_t layerMask = kAllLayers) const;

  // The frame's trigger step: finds the contacts of trigger colliders and sends the enters and exits.
  void StepTriggers();

  // Offers a pointer event to the world along `ray`: the nearest collider hit, then its parents, up to the first
  // object with a PointerHandler for the event's kind. Returns whether one took it; it is then `event.target`.
  // Colliders on the Ignore Raycast layer are passed through: they are there for triggers, not for fingers.
  bool DispatchPointer(const Ray& ray, PointerEventData& event);

  // Colliders take part while enabled.
  void Join(Collider& collider);
  void Leave(Collider& collider);

 private:
  // Two colliders in contact, the lower slot first.
  struct Contact {
    Live::Id a, b;
    friend bool operator==(const Contact&, const Contact&) = default;
  };
  struct Entry {
    Bounds bounds;
    Shape shape;  // in the world, worked out once a step
    Collider* collider;
  };
  void FindContacts();
  void Notify(const Contact& contact, bool entered);

  Engine* engine_;
  Roster<Collider> colliders_;
  // Kept between frames so that a steady frame allocates nothing.
  std::vector<Entry> entries_;
  std::vector<Contact> contacts_;
  std::vector<Contact> previous_;
  std::vector<Contact> changes_;
};

}  // namespace engine
