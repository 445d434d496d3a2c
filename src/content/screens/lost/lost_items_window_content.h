// The thank-you window of a returned lost item: a cream card with the owner's figure in a little sky-blue stage,
// the owner's thank-you line, the coin reward and an orange Collect button.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace content {

// Holds its object at a fixed place in the world, upright, whatever its parent does: the stage on which the window
// poses the owner's figure, far from the train and seen only by the window's own camera.
class FigureStudio : public engine::Component {
 public:
  void LateUpdate() override;

  engine::vec3 place{0};
};

void AddLostItemsWindow(engine::Engine& engine);

}  // namespace content
