// The scene's holder of the walking graph: the graph's settings come with its template, and the world asks it for
// a full scan at start and for rebuilds inside boxes as carriages come and go.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_graph.h"

namespace game {

class PathGraph : public engine::Component {
 public:
  // Every graph at once, from every walkable and blocking surface now in the scene.
  void Scan();
  // Spread over the next frames; searches wait for it.
  void UpdateGraphs(const engine::Bounds& box);
  [[nodiscard]] bool IsScanning() const;
  // Called in the path step once no rebuild is under way.
  void WhenScanned(std::function<void()> done);

  engine::NavSettings settings;
};

}  // namespace game
