// A walker that finds its own way. Give it a destination: it asks its Seeker for a path (the answer comes on a
// later frame), follows the corners with its AvoidanceAgent and stops at the end, which is the reachable point
// nearest the destination. It adds the two components to its object when they are missing. Speed 0 halts it
// where it stands, keeping the destination; a speed above 0 walks on. It moves in the frame's path step.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/physics/roster.h"

namespace engine {

class AvoidanceAgent;
class Seeker;
struct Path;

class NavAgent final : public Component {
 public:
  float speed = 3.5f;
  float stoppingDistance = 0.1f;
  float slowdownDistance = 0.5f;  // it slows down over this last stretch of its path
  float turnSpeed = 10;           // how quickly it turns to face where it walks
  float repathSeconds = 1;        // it searches again this often while walking, and after a graph update

  void SetDestination(vec3 point);
  [[nodiscard]] const std::optional<vec3>& destination() const { return destination_; }
  // Forgets the destination and stands.
  void Stop();

  [[nodiscard]] bool pathPending() const;
  // At the end of its path, with nothing ahead.
  [[nodiscard]] bool reached() const { return reached_; }
  // Along the path; straight to the destination while the first path is pending; infinite without a destination.
  [[nodiscard]] float remainingDistance() const;
  [[nodiscard]] vec3 velocity() const;
  // The corners still ahead.
  [[nodiscard]] const std::vector<vec3>& corners() const { return corners_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  void Step(float seconds, uint64_t graphVersion);
  void Search();
  void TakePath(const Path& path);
  void Face(vec3 step, float seconds);

  Handle<Seeker> seeker_;
  Handle<AvoidanceAgent> avoidance_;
  std::optional<vec3> destination_;
  std::vector<vec3> corners_;
  bool hasPath_ = false;
  bool reached_ = false;
  float sinceSearch_ = 0;
  uint64_t searchedVersion_ = 0;
  RosterSlot slot_;
};

}  // namespace engine
