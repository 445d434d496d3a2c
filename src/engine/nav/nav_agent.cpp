/*
 * Walks an object along a path that arrives later through a callback. SetDestination and Step call
 * Search, the Seeker answers through TakePath, and Step follows the corners stored there, asking
 * the AvoidanceAgent for the actual movement before it sets the position and turns the object.
 * Awake has to run first, since Search and Step do nothing without those components.
 */
#include "engine/nav/nav_agent.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/ground.h"
#include "engine/nav/navigation.h"
#include "engine/nav/seeker.h"

namespace engine {
namespace {

// A corner this near (across) counts as passed.
constexpr float kCornerReach = 0.3f;
// Below this speed a walker keeps the way it faces.
constexpr float kTurnSpeed = 0.01f;
// Near the end it slows down, but never below this share of its speed, so it does arrive.
constexpr float kLeastSlowdown = 0.2f;

}  // namespace

void NavAgent::Awake() {
  seeker_ = object().Get<Seeker>();
  if (!seeker_) seeker_ = &object().Add<Seeker>();
  avoidance_ = object().Get<AvoidanceAgent>();
  if (!avoidance_) avoidance_ = &object().Add<AvoidanceAgent>();
}

void NavAgent::OnEnable() { Engine::Current().navigation().Join(*this); }

void NavAgent::OnDisable() { Engine::Current().navigation().Leave(*this); }

void NavAgent::SetDestination(vec3 point) {
  destination_ = point;
  reached_ = false;
  Search();
}

void NavAgent::Stop() {
  // With no destination, a path that still arrives is ignored by TakePath.
  destination_.reset();
  corners_.clear();
  hasPath_ = reached_ = false;
  if (Seeker* seeker = seeker_.get()) seeker->Cancel();
}

bool NavAgent::pathPending() const {
  const Seeker* seeker = seeker_.get();
  return seeker && !seeker->IsDone();
}

float NavAgent::remainingDistance() const {
  if (!destination_) return std::numeric_limits<float>::infinity();
  const vec3 position = transform().position();
  if (!hasPath_) return GroundDistance(position, *destination_);
  if (corners_.empty()) return 0;
  float remaining = GroundDistance(position, corners_.front());
  for (size_t i = 1; i < corners_.size(); ++i) remaining += GroundDistance(corners_[i - 1], corners_[i]);
  return remaining;
}

vec3 NavAgent::velocity() const {
  const AvoidanceAgent* avoidance = avoidance_.get();
  return avoidance ? avoidance->velocity() : vec3(0);
}

void NavAgent::Search() {
  Seeker* seeker = seeker_.get();
  if (!seeker || !destination_) return;
  sinceSearch_ = 0;
  searchedVersion_ = Engine::Current().navigation().graphVersion();
  // The callback holds a handle, not a bare this, because the agent may be gone when the answer
  // comes.
  seeker->StartPath(transform().position(), *destination_, [self = Handle<NavAgent>(this)](const Path& path) {
    if (NavAgent* agent = self.get()) agent->TakePath(path);
  });
}

void NavAgent::TakePath(const Path& path) {
  if (!destination_) return;
  hasPath_ = !path.failed;
  // The first point is where the search began; the walker has left it.
  const size_t skip = path.points.size() > 1 ? 1 : 0;
  corners_.assign(path.points.begin() + static_cast<long>(skip), path.points.end());
}

void NavAgent::Step(float seconds, uint64_t graphVersion) {
  AvoidanceAgent* avoidance = avoidance_.get();
  if (!avoidance) return;
  const vec3 position = transform().position();
  // Standing steps the avoidance too, with speed 0, so the agent still counts as stepped in this
  // frame and others can avoid it.
  const auto stand = [&] {
    avoidance->SetTarget(position, 0, 0);
    avoidance->CalculateMovementDelta(seconds);
  };
  if (!destination_ || speed <= 0 || reached_) return stand();

  sinceSearch_ += seconds;
  // While an answer is pending no search is started here, so a slow one is not restarted; the old
  // corners are followed meanwhile.
  if ((sinceSearch_ >= repathSeconds || graphVersion != searchedVersion_) && !pathPending()) Search();
  if (!hasPath_) return stand();

  // The last corner is kept, since arrival is judged by stoppingDistance instead.
  while (corners_.size() > 1 && GroundDistance(position, corners_.front()) <= kCornerReach)
    corners_.erase(corners_.begin());
  const float remaining = remainingDistance();
  if (corners_.size() <= 1 && remaining <= stoppingDistance) {
    reached_ = true;
    return stand();
  }
  // With the defaults, 0.25 left gives a share of 0.5 and a speed of 1.75; 0.05 left would give
  // 0.1, which is raised to 0.2, so 0.7.
  const float slowdown = slowdownDistance > 0 ? std::clamp(remaining / slowdownDistance, kLeastSlowdown, 1.0f) : 1;
  vec3 corner = corners_.front();
  corner.y = position.y;
  avoidance->SetTarget(corner, speed * slowdown, speed);
  const vec3 step = avoidance->CalculateMovementDelta(seconds);
  transform().SetPosition(position + step);
  Face(step, seconds);
}

void NavAgent::Face(vec3 step, float seconds) {
  if (seconds <= 0 || glm::length(step) / seconds <= kTurnSpeed) return;
  // Yaw 0 faces +z, and a step along +x gives 90 degrees. The turn covers a share of the angle
  // left, 0.2 of it for 0.02 seconds at turnSpeed 10, capped at 1 so that a long frame does not
  // overshoot.
  const float yaw = glm::degrees(std::atan2(step.x, step.z));
  transform().SetRotation(
      glm::slerp(transform().rotation(), EulerToQuat({0, yaw, 0}), std::min(1.0f, seconds * turnSpeed)));
}

}  // namespace engine
