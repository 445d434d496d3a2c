// Box and sphere colliders: solid shapes on a scene object that rays, triggers and pointer events find. A
// collider follows its transform every query; its layer is its object's layer. A trigger collider reports
// contacts to the TriggerHandler components of both objects, once on entering and once on leaving.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"
#include "engine/physics/shapes.h"

namespace engine {

class Collider;

// Implemented by components next to Component (class Door : public Component, public TriggerHandler). Contacts
// are found in the frame's trigger step; a contact ends when the shapes part or when either collider is disabled.
class TriggerHandler {
 public:
  virtual ~TriggerHandler() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

class Collider : public Component {
 public:
  vec3 center{0};  // in the object's own space
  bool isTrigger = false;

  // The shape in world space, as the transform now places it.
  [[nodiscard]] virtual Shape worldShape() const = 0;
  [[nodiscard]] Bounds bounds() const { return BoundsOf(worldShape()); }
  [[nodiscard]] int layer() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  RosterSlot slot_;
};

class BoxCollider final : public Collider {
 public:
  vec3 size{1};
  [[nodiscard]] Shape worldShape() const override;
};

// The radius grows with the largest scale of the transform, so the sphere stays round.
class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;
  [[nodiscard]] Shape worldShape() const override;
};

}  // namespace engine
