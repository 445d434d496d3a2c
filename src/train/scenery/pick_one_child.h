// Shows one child of its object each time the object is enabled, hiding the others: the child of the loaded
// world model (children 1, 2, 3 in order), or one at random with a random turn and size, so that pooled scenery
// looks different each time it comes round.
#pragma once

#include "engine/core/component.h"

namespace game {

class PickOneChild : public engine::Component {
 public:
  enum class Pick { ByWorldModel, AtRandom };

  void OnEnable() override;

  Pick pick = Pick::AtRandom;
  // The chosen child's size, at random between the two; AtRandom only.
  float minScale = 1;
  float maxScale = 1;
};

}  // namespace game
