#include "content/train/lanes.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/spline/spline.h"

namespace content {
namespace {

// Track distance 0 lies at this z and distances grow toward -z, so near the train distance = 135 - z.
constexpr float kStartZ = 135;
// Past the scenery's far end and the camera's farthest rest point, so track runs on beyond every view.
constexpr float kLength = 460;
constexpr float kPointSpacing = 10;
// The side lanes' swing: small enough that their length along z stays within a fraction of a unit of the base
// lane's over the whole train, so 135 - z holds on them too.
constexpr float kSwing = 2.5f;
constexpr float kSwingWavelength = 240;

// side: 0 for the base lane, +1 to the right, -1 to the left.
std::vector<engine::SplinePoint> LanePoints(float side) {
  std::vector<engine::SplinePoint> points;
  for (float distance = 0; distance <= kLength; distance += kPointSpacing) {
    const float x = side * kSwing * std::sin(2 * std::numbers::pi_v<float> * distance / kSwingWavelength);
    points.push_back({.position = {x, 0, kStartZ - distance}});
  }
  return points;
}

void AddLane(engine::Object& root, std::string_view name, float side) {
  auto& lane = engine::Engine::Current().scene().Create(std::string(name), &root);
  lane.Add<engine::SplineComputer>(LanePoints(side));
}

}  // namespace

void AddLanes(engine::Engine& engine) {
  engine.resources().AddTemplate("Prefab/Carriage/BaseLines", [](engine::Object& root) {
    AddLane(root, "BaseLine", 0);
    AddLane(root, "BaseLine_R", 1);
    AddLane(root, "BaseLine_L", -1);
  });
}

}  // namespace content
