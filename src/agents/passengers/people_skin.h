// The material switch of a character model: its everyday clothes, or bare skin while in the bath (the cap comes
// off too). The model's mesh, hair included, is its child 1.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {
struct Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class PeopleSkin : public engine::Component {
 public:
  void ToDefaul();
  void ToBath();

  std::shared_ptr<engine::Material> unifiedMat;
  std::shared_ptr<engine::Material> SkinMat;
  engine::Handle<engine::Object> Cap;

 private:
  void Wear(const std::shared_ptr<engine::Material>& material);
};

}  // namespace game
