// One mesh for a whole jointed figure. Each body part is a small fixed mesh that rides on a bone; after the
// animators have posed the bones, the parts are written into one mesh in the space of this object, so a figure costs a
// single draw however many joints it has.
//
// Only a figure that a camera may see is posed: headless, or out of every view, it keeps the mesh it has, and the
// animator of its model (the parent of this object) leaves the bones alone until it comes into view. A figure
// only a few pixels tall on screen is drawn from its `farPieces`, when it has them: a crowd at the far edge of the
// widest view costs a third of what it would. The figure undresses for the bath: while its renderer wears the `bare`
// material, clothes take the skin colour.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace content {

class FigureBody : public engine::Component {
 public:
  struct Piece {
    engine::Handle<engine::Object> bone;
    std::shared_ptr<const engine::Mesh> mesh;  // in the bone's space
    bool clothes = false;                      // takes the skin colour when bare
  };

  FigureBody() = default;
  // A copy draws into a mesh of its own.
  FigureBody(const FigureBody& other);

  std::vector<Piece> pieces;
  std::vector<Piece> farPieces;  // the same figure in a few triangles, for afar; none: always `pieces`
  std::shared_ptr<engine::Material> bare;
  engine::Color skin{1};

  void Awake() override;
  void LateUpdate() override;

 private:
  static std::shared_ptr<engine::Mesh> Prepare(const std::vector<Piece>& pieces);
  void Rebuild();

  std::shared_ptr<engine::Mesh> nearMesh_;
  std::shared_ptr<engine::Mesh> farMesh_;
  bool afar_ = false;
};

}  // namespace content
