// Turns its object to face the way the main camera faces, after every frame: labels and bubbles over people
// stay readable wherever the camera flies.
#pragma once

#include "engine/core/component.h"

namespace game {

class Billboard : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
