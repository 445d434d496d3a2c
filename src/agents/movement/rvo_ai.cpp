#include "agents/movement/rvo_ai.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/ground.h"
#include "engine/nav/seeker.h"
#include "engine/physics/collider.h"
#include "framework/random/random_tool.h"

namespace game {
namespace {

using engine::GroundDistance;
using engine::vec3;

constexpr float kMinDirection = 1e-5f;
constexpr float kMinTurnSpeed = 0.01f;
// Probes for passed points step along the walk already made at this share of the look-ahead radius.
constexpr float kProbeStep = 0.6f;
constexpr float kRepathJitterMin = 0.5f;
// The walker's body as the carriages' door steps sense it: a ball about the hips.
constexpr float kBodyRadius = 0.3f;
constexpr float kBodyHeight = 0.6f;

double Now() { return engine::Engine::Current().time().time(); }

}  // namespace

void RVOAI::Awake() {
  if (!seeker) {
    engine::Seeker* found = object().Get<engine::Seeker>();
    seeker = found ? found : &object().Add<engine::Seeker>();
  }
  OpenController();
  AddDoorSensor();
}

// A walker opens the doors it walks through. The ball sits on the Ignore Raycast layer, so a tap on a walker still
// reaches the carriage, rubbish or lost item behind it.
void RVOAI::AddDoorSensor() {
  if (object().Find(kDoorSensorName)) return;
  engine::Object& sensor = object().scene().Create(std::string(kDoorSensorName), &object());
  sensor.SetLayer(engine::LayerNames::kIgnoreRaycast);
  auto& body = sensor.Add<engine::SphereCollider>();
  body.radius = kBodyRadius;
  body.center = {0, kBodyHeight, 0};
}

void RVOAI::OpenController() {
  if (!controller) {
    engine::AvoidanceAgent* found = object().Get<engine::AvoidanceAgent>();
    controller = found ? found : &object().Add<engine::AvoidanceAgent>();
  }
  controller->locked = false;
}

void RVOAI::SetDestination(vec3 value) {
  target = value;
  canMove = true;
  reachedDestination = false;
  RecalculatePath();
}

void RVOAI::RecalculatePath() {
  OpenController();
  canSearchAgain = false;
  nextRepath = static_cast<float>(Now()) + repathRate * (framework::RandomTool::Range(0.f, 1.f) + kRepathJitterMin);
  if (!seeker) seeker = object().Get<engine::Seeker>();
  if (!seeker) return;
  engine::Handle<RVOAI> self = *this;
  seeker->StartPath(transform().position(), target, [self](const engine::Path& path) {
    if (RVOAI* mover = self.get()) mover->OnPathComplete(path);
  });
}

void RVOAI::Update() {
  // A mover at rest wants no speed, so that nobody takes it for a walker: it may be carried off the walking graph
  // by its carriage during a lane change, and the graph only follows once the change is over.
  if (!canMove) return Halt();
  if (Now() >= nextRepath && canSearchAgain) RecalculatePath();
  const vec3 position = transform().position();
  if (glm::distance(position, target) < nextWaypointDistance) {
    canMove = false;
    reachedDestination = true;
    return Halt();
  }
  reachedDestination = false;
  engine::AvoidanceAgent* avoidance = controller.get();
  if (!avoidance) return;
  if (!vectorPath || vectorPath->empty()) {
    avoidance->SetTarget(position, Speed, Speed);
  } else {
    float remaining = 0;
    const vec3 steer = SteeringTarget(position, remaining);
    const vec3 away = steer - position;
    const float length = glm::length(away);
    const vec3 direction = length > kMinDirection ? away / length : vec3(0);
    const float desired = slowdownDistance > 0 ? Speed * std::clamp(remaining / slowdownDistance, 0.f, 1.f) : Speed;
    avoidance->SetTarget(position + direction * remaining, desired, Speed);
  }
  const float seconds = engine::Engine::Current().time().deltaTime();
  const vec3 delta = avoidance->CalculateMovementDelta(seconds);
  Turn(delta, seconds);
  transform().SetPosition(position + delta);
}

void RVOAI::Halt() {
  if (engine::AvoidanceAgent* avoidance = controller.get()) avoidance->SetTarget(transform().position(), 0, 0);
}

// A path of a single point (start and end on one spot of the graph) is walked straight to that point.
vec3 RVOAI::SteeringTarget(vec3 position, float& remaining) {
  const std::vector<vec3>& points = *vectorPath;
  const int last = static_cast<int>(points.size()) - 1;
  if (last == 0) {
    remaining = GroundDistance(position, points[0]);
    return points[0];
  }
  int& index = wp;
  if (index < last && (index == 0 || GroundDistance(position, points[static_cast<size_t>(index)]) < moveNextDist))
    ++index;
  const vec3 p1 = points[static_cast<size_t>(index - 1)];
  const vec3 p2 = points[static_cast<size_t>(index)];
  const float t = std::clamp(engine::LineCircleExit(position, p1, p2, moveNextDist), 0.f, 1.f);
  const vec3 steer = p1 + (p2 - p1) * t;
  remaining = GroundDistance(steer, position) + GroundDistance(p2, steer);
  for (int i = index; i < last; ++i)
    remaining += GroundDistance(points[static_cast<size_t>(i)], points[static_cast<size_t>(i) + 1]);
  return steer;
}

void RVOAI::OnPathComplete(const engine::Path& path) {
  canSearchAgain = true;
  wp = 0;
  if (path.failed || path.points.empty()) {
    vectorPath.reset();
    return;
  }
  vectorPath = path.points;
  EndPos = path.points.back();
  target = EndPos;
  if (moveNextDist > 0) SkipPassedPoints(path.start, transform().position());
}

// The answer comes frames after the search began: the points the agent has walked past meanwhile are skipped.
void RVOAI::SkipPassedPoints(vec3 start, vec3 position) {
  const int last = static_cast<int>(vectorPath->size()) - 1;
  start.y = position.y;
  const vec3 walked = position - start;
  const float distance = glm::length(walked);
  const vec3 along = distance > kMinDirection ? walked / distance : vec3(0);
  for (float t = 0; t <= distance; t += kProbeStep * moveNextDist) {
    const vec3 probe = start + along * t;
    wp = std::max(0, wp - 1);
    do {
      if (wp < last) ++wp;
    } while (wp < last && GroundDistance(probe, (*vectorPath)[static_cast<size_t>(wp)]) < moveNextDist);
  }
}

void RVOAI::Turn(vec3 delta, float seconds) {
  if (seconds <= 0 || glm::length(delta) / seconds <= kMinTurnSpeed) return;
  const float yaw = glm::degrees(std::atan2(delta.x, delta.z));
  transform().SetRotation(
      glm::slerp(transform().rotation(), engine::EulerToQuat({0, yaw, 0}), std::min(1.f, seconds * RotationSpeed)));
}

}  // namespace game
