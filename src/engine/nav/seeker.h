// Path searches for one walker. A search is answered in the frame's path step of a later frame, never in the frame
// it was asked in, and not before an update of the walking graph under way has finished.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"

namespace engine {

struct Path {
  // The corners of the walk, from the ground nearest the start to the reachable point nearest the goal, all at
  // the height of the start.
  std::vector<vec3> points;
  bool failed = false;   // no walking graph near the start: `points` is empty
  bool partial = false;  // the goal is out of reach or off the graph: the walk ends as near to it as it can
  vec3 start{0};         // as asked
  vec3 goal{0};
};

class Seeker final : public Component {
 public:
  using Done = std::function<void(const Path&)>;

  // A new search replaces one still pending, whose callback is then never called. Disabling the seeker drops
  // its search too.
  void StartPath(vec3 start, vec3 goal, Done onDone = {});
  void Cancel() { pending_.value = 0; }
  [[nodiscard]] bool IsDone() const { return pending_.value == 0; }

  std::optional<Path> lastPath;  // the latest answer

  void OnDisable() override { Cancel(); }

 private:
  friend class Navigation;
  Fresh<uint64_t, 0> pending_;  // the number of the search waiting for its answer; 0 for none
};

}  // namespace engine
