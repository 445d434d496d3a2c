#include "content/train/lanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/spline/spline.h"

namespace content {
namespace {

class LanesTest : public ::testing::Test {
 protected:
  LanesTest() : host(std::filesystem::temp_directory_path() / "lanes-test"), engine(host) {
    AddLanes(engine);
    lanes = engine.resources().Instantiate("Prefab/Carriage/BaseLines");
  }

  engine::FixedHost host;
  engine::Engine engine;
  engine::Object* lanes = nullptr;
};

// Everything along the train converts a world z back to a track distance as 135 - z, whichever lane it is on:
// from the scenery's start to past the end of the longest train and the camera's farthest rest point.
TEST_F(LanesTest, EveryLaneKeepsDistanceOneThirtyFiveMinusZ) {
  constexpr float kFarthest = 420;
  constexpr float kTolerance = 0.5f;
  ASSERT_NE(lanes, nullptr);
  for (const char* name : {"BaseLine", "BaseLine_R", "BaseLine_L"}) {
    const auto* lane = lanes->Find(name);
    ASSERT_NE(lane, nullptr) << name;
    const auto* spline = lane->Get<engine::SplineComputer>();
    ASSERT_NE(spline, nullptr) << name;
    EXPECT_GE(spline->length(), kFarthest) << name;
    float swing = 0;
    for (float distance = 0; distance <= kFarthest; distance += 7.5f) {
      const auto sample = spline->Evaluate(spline->Travel(0, distance));
      EXPECT_NEAR(135 - sample.position.z, distance, kTolerance) << name << " at " << distance;
      EXPECT_FLOAT_EQ(sample.position.y, 0) << name;
      EXPECT_LT(sample.forward.z, -0.95f) << name;  // toward -z
      swing = std::max(swing, std::abs(sample.position.x));
    }
    // The side lanes visibly leave the base lane; the base lane is straight.
    if (std::string_view(name) == "BaseLine") {
      EXPECT_NEAR(swing, 0, 1e-4);
    } else {
      EXPECT_GT(swing, 2) << name;
    }
  }
}

}  // namespace
}  // namespace content
