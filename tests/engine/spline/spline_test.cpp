/*
 * Checks the path maths against answers that can be had another way: values worked out by hand on
 * straight and square paths, lengths summed in small steps, and one way of sampling against
 * another. A place on a path is named either by percent, which gives each segment between two
 * points an equal share, or by length, which Travel turns into percent. The later tests rely on
 * Travel to judge SampleAtLength and the component that answers in world space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/spline/spline.h"

namespace engine {
namespace {

// A winding lane with uneven gaps between points, so percent and length part ways.
const std::vector<SplinePoint> kLane = {
    {{0, 0, 0}}, {{2, 0, 10}}, {{-3, 1, 14}, {0, 1, 0}, 2}, {{0, 0, 30}}, {{6, 0, 32}},
};

// The length along the path from 0 to `percent`, summed in fine steps.
float TrueLength(const Spline& spline, double percent) {
  // Straight chords fall slightly short of a curve, by next to nothing with this many. The sum
  // does not use the spline's own length functions, so it can judge them.
  constexpr int kSteps = 20000;
  float length = 0;
  vec3 last = spline.EvaluatePosition(0);
  for (int i = 1; i <= kSteps; ++i) {
    const vec3 next = spline.EvaluatePosition(percent * i / kSteps);
    length += glm::distance(last, next);
    last = next;
  }
  return length;
}

TEST(Spline, StraightPathFacesAlongItselfAndBlendsSizes) {
  const std::vector<SplinePoint> points = {{{0, 0, 0}, kUp, 1}, {{0, 0, 5}, kUp, 2}, {{0, 0, 10}, kUp, 3}};
  const Spline spline(points, SplineType::Linear);
  // 0.25 over two segments is half of the first: z 2.5, and a size halfway from 1 to 2.
  const SplineSample sample = spline.Evaluate(0.25);
  EXPECT_NEAR(glm::distance(sample.position, vec3(0, 0, 2.5f)), 0, 1e-5);
  EXPECT_NEAR(sample.size, 1.5f, 1e-5);
  EXPECT_NEAR(glm::distance(sample.rotation * kForward, kForward), 0, 1e-5);
  EXPECT_NEAR(glm::distance(sample.up, kUp), 0, 1e-5);
  EXPECT_FLOAT_EQ(spline.length(), 10);
  // Outside 0 to 1 an open path holds its end points.
  EXPECT_EQ(spline.Evaluate(-1).position, vec3(0));
  EXPECT_EQ(spline.Evaluate(7).position, vec3(0, 0, 10));
}

TEST(Spline, CatmullRomPassesThroughItsPointsFacingAlongTheTangent) {
  const Spline spline(kLane);
  for (size_t i = 0; i < kLane.size(); ++i) {
    // Five points make four segments of 0.25 each, whatever their lengths.
    const double percent = static_cast<double>(i) / (kLane.size() - 1);
    EXPECT_NEAR(glm::distance(spline.Evaluate(percent).position, kLane[i].position), 0, 1e-4) << i;
  }
  const SplineSample sample = spline.Evaluate(0.4);
  // The direction is measured from positions a small step to either side of 0.4, apart from the
  // sample's own forward.
  const vec3 ahead = spline.EvaluatePosition(0.401) - spline.EvaluatePosition(0.399);
  EXPECT_GT(glm::dot(sample.forward, glm::normalize(ahead)), 0.999f);
  EXPECT_NEAR(glm::dot(sample.forward, sample.up), 0, 1e-5);
}

TEST(Spline, TravelCoversTheArcLength) {
  const Spline spline(kLane);
  for (float distance : {0.5f, 7.0f, 20.0f, 33.3f}) {
    const double percent = spline.Travel(0, distance);
    // The fixed part keeps short distances from being held to a tolerance of almost zero.
    EXPECT_NEAR(TrueLength(spline, percent), distance, distance * 1e-3f + 1e-3f) << distance;
  }
  const double middle = spline.Travel(0, 20);
  EXPECT_NEAR(spline.Travel(middle, -12), spline.Travel(0, 8), 1e-4);
  EXPECT_NEAR(spline.Length(spline.Travel(0, 5), spline.Travel(0, 15)), 10, 1e-3);
  EXPECT_EQ(spline.Travel(0, spline.length() + 50), 1);
  EXPECT_EQ(spline.Travel(0.5, -1000), 0);
}

TEST(Spline, TravelFindsEveryLengthOnAVeryUnevenPath) {
  // A long segment among short ones and a repeated point: the length table rises far from evenly.
  const std::vector<SplinePoint> points = {{{0, 0, 0}}, {{0, 0, 1}},   {{0, 0, 1}},
                                           {{0, 0, 2}}, {{0, 0, 200}}, {{0, 0, 201}}};
  const Spline spline(points, SplineType::Linear);
  // Each of the five segments takes 0.2 of the percent, yet the fourth holds 198 of the 201 units.
  // The path runs straight along z, so z equals the distance travelled. Positions are compared
  // because at the repeated point many percents share one place.
  for (float distance = 0; distance < 201; distance += 0.37f)
    EXPECT_NEAR(spline.EvaluatePosition(spline.Travel(0, distance)).z, distance, 2e-3f) << distance;
}

TEST(Spline, SamplesAtALengthMatchTheExactSamplesAlongWindingAndClosedPaths) {
  // A long lane with wide bends, as the train's, then the tight bends of the winding lane and a closed square.
  std::vector<SplinePoint> wide;
  for (float z = 0; z <= 200; z += 10) wide.push_back({{2.5f * std::sin(z / 40), 0, -z}});
  const std::vector<SplinePoint> square = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
  const struct {
    Spline spline;
    float tolerance;
  } cases[] = {{Spline(wide), 1e-3f}, {Spline(kLane), 1e-2f}, {Spline(square, SplineType::CatmullRom, true), 1e-2f}};
  for (const auto& [spline, tolerance] : cases) {
    // Starts before the path and runs past it, so both ways also have to agree outside: held at
    // the ends when open, carried round when closed.
    for (float distance = -3; distance < spline.length() + 3; distance += 0.173f) {
      const SplineSample exact = spline.Evaluate(spline.Travel(0, distance));
      const SplineSample table = spline.SampleAtLength(distance);
      EXPECT_NEAR(glm::distance(table.position, exact.position), 0, tolerance) << distance;
      EXPECT_GT(glm::dot(table.forward, exact.forward), 1 - tolerance) << distance;
      EXPECT_NEAR(table.size, exact.size, tolerance) << distance;
    }
  }
}

TEST(Spline, ClosedPathTravelsRound) {
  const std::vector<SplinePoint> square = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 0, 10}}, {{0, 0, 10}}};
  const Spline loop(square, SplineType::Linear, true);
  EXPECT_FLOAT_EQ(loop.length(), 40);
  // 45 is one round of 40 and 5 more, half of the first of four sides: 0.5 / 4 = 0.125. Going back
  // 5 ends at 35, which is 3.5 / 4 = 0.875.
  EXPECT_NEAR(loop.Travel(0, 45), 0.125, 1e-5);
  EXPECT_NEAR(loop.Travel(0, -5), 0.875, 1e-5);
}

TEST(Spline, LerpBlendsTwoLanesSamples) {
  SplineSample a;
  a.position = {0, 0, 0};
  a.size = 1;
  SplineSample b;
  b.position = {4, 0, 0};
  b.rotation = EulerToQuat({0, 90, 0});
  b.size = 3;
  const SplineSample half = Lerp(a, b, 0.5f);
  EXPECT_EQ(half.position, vec3(2, 0, 0));
  EXPECT_FLOAT_EQ(half.size, 2);
  EXPECT_NEAR(QuatToEuler(half.rotation).y, 45, 1e-3);
  EXPECT_EQ(Lerp(a, b, 0).position, a.position);
}

TEST(Spline, ComputerAnswersInWorldSpaceAndFollowsItsObject) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& lanes = engine.scene().Create("BaseLines");
  Object& lane = engine.scene().Create("BaseLine", &lanes);
  auto& computer = lane.Add<SplineComputer>(std::vector<SplinePoint>{{{0, 0, 0}}, {{0, 0, 100}}}, SplineType::Linear);
  EXPECT_EQ(computer.Evaluate(computer.Travel(0, 25)).position, vec3(0, 0, 25));
  lanes.transform().SetPosition({3, 0, 0});
  lanes.transform().SetLocalScale(vec3(2));
  // The parent's scale doubles the length, and Travel counts world units: 25 of 200 is 12.5 of the
  // local 100, which comes out at z 25 again, moved by 3 along x.
  EXPECT_FLOAT_EQ(computer.length(), 200);
  EXPECT_NEAR(glm::distance(computer.Evaluate(computer.Travel(0, 25)).position, vec3(3, 0, 25)), 0, 1e-4);
}

}  // namespace
}  // namespace engine
