// The agents' mover: follows a searched path with local avoidance. Give it a destination; it asks the seeker for
// a path, steers along it a look-ahead circle at a time, slows down over the last stretch and stops at the path's
// end, which is the reachable point nearest the goal. It searches again every 0.5 to 1.5 s while it moves.
//
// The agent writes Speed (its own speed times the boost, or 0 to halt). The agent managers enable and disable
// this component to hold an agent in place. Heights take no part: the agent keeps the height it was put at.
// On waking it gives the walker a body the carriages' doors sense (DoorSensor, a child of the walker).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class AvoidanceAgent;
class Seeker;
struct Path;
}  // namespace engine

namespace game {

class RVOAI : public engine::Component {
 public:
  static constexpr std::string_view kDoorSensorName = "DoorSensor";

  [[nodiscard]] engine::vec3 destination() const { return target; }
  // Goes there: starts a search and lets the mover move.
  void SetDestination(engine::vec3 value);
  // Asks the seeker for a path from here to the target now, whatever the timer says.
  void RecalculatePath();
  // Finds the avoidance controller if missing and unlocks it.
  void OpenController();

  engine::vec3 target{0};
  bool canMove = false;
  bool reachedDestination = false;
  float Speed = 1;
  float nextWaypointDistance = 0.5f;  // arrival distance
  float moveNextDist = 1;             // look-ahead radius for switching and steering
  float slowdownDistance = 1;
  float RotationSpeed = 5;
  float repathRate = 1;  // seconds, the middle of the re-search interval
  float nextRepath = 0;  // game time of the next timed re-search
  bool canSearchAgain = true;

  engine::Handle<engine::AvoidanceAgent> controller;
  engine::Handle<engine::Seeker> seeker;
  std::optional<std::vector<engine::vec3>> vectorPath;  // none: no path, the mover holds its place
  int wp = 0;                                           // the point being steered to
  engine::vec3 EndPos{0};

  void Awake() override;
  void Update() override;

 private:
  void AddDoorSensor();
  void Halt();
  void OnPathComplete(const engine::Path& path);
  void SkipPassedPoints(engine::vec3 start, engine::vec3 position);
  // Switches waypoints (one a frame) and gives the point to steer for and the path length left.
  engine::vec3 SteeringTarget(engine::vec3 position, float& remaining);
  void Turn(engine::vec3 delta, float seconds);
};

}  // namespace game
