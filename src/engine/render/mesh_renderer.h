// Draws a shared mesh with a material where its object is. Content shares one mesh and one material between
// many renderers; switching the component off takes it out of the picture.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// A box in one space as an axis-aligned box in another: the smallest that holds it after `transform`.
[[nodiscard]] Bounds Transformed(const Bounds& bounds, const mat4& transform);

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // A soft dark disc on the ground under the object, where its bounds end below.
  bool castsBlobShadow = false;

  // The mesh's bounds placed by the object's transform; empty at the object's position without a mesh.
  [[nodiscard]] Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  RosterSlot slot_;
};

// Outlines the renderers of its object and of the object's active descendants in a solid colour, drawn on top
// of everything else; switch the component on and off to show and hide the highlight.
class Outline final : public Component {
 public:
  Color color{1};
  float width = 0.6f;  // in hundredths of the view's height

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  RosterSlot slot_;
};

}  // namespace engine
