// The render budget of the game: no view of a full train, the HUD included, may cost more than a software
// rasteriser draws in time. Each world model's full train is swept from its locomotive to past its last carriage
// at both zoom limits while it stands at the station with its passengers, and again and again as the next
// station's group comes onto the platform. The render benchmark sweeps closer and the ride by night as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "support/train_views.h"

namespace app {
namespace {

using testing_support::FullTrainViews;
using testing_support::ViewCost;

constexpr int kMaxTriangles = 40'000;
constexpr int kMaxDrawCalls = 150;
// Views this far apart overlap by more than half even at the nearest zoom, so nothing between two is missed.
constexpr float kStep = 8;
// The first stop ends once its passengers have boarded and the cleaners are back.
constexpr double kStopLimit = 180;

std::string Describe(int world, const ViewCost& view) {
  return fmt::format("world {}, distance {:.0f}, zoom {:.0f}, {:.1f} s into play: {} triangles, {} draws", world,
                     view.distance, view.zoom, view.seconds, view.triangles, view.drawCalls);
}

void ExpectWithinBudget(int world, const std::vector<ViewCost>& views) {
  for (const ViewCost& view : views) {
    EXPECT_LE(view.triangles, kMaxTriangles) << Describe(world, view);
    EXPECT_LE(view.drawCalls, kMaxDrawCalls) << Describe(world, view);
  }
}

TEST(RenderBudget, EveryViewAlongAFullTrainStaysWithinBudgetInEveryWorldModel) {
  for (const int world : {1, 2, 3}) {
    std::string whyNot;
    const auto train = FullTrainViews::Make(world, whyNot);
    if (!train) GTEST_SKIP() << whyNot;
    train->RunFor(FullTrainViews::kStopSeconds);
    const float zooms[] = {FullTrainViews::NearestZoom(), FullTrainViews::WidestZoom()};
    const std::vector<ViewCost> views = train->Sweep(kStep, zooms);
    ASSERT_GT(views.size(), 2 * 20u) << "a full train is longer than that";
    ExpectWithinBudget(world, views);
    EXPECT_EQ(train->errors, std::vector<std::string>{}) << world;
  }
}

TEST(RenderBudget, EveryViewStaysWithinBudgetWhileAStationsGroupComesOntoThePlatform) {
  for (const int world : {1, 2, 3}) {
    std::string whyNot;
    const auto train = FullTrainViews::Make(world, whyNot);
    if (!train) GTEST_SKIP() << whyNot;
    ASSERT_TRUE(train->SkipToNextStation(kStopLimit)) << world;
    // Zooming narrows the view from the same place, so the widest zoom sees all that a nearer one does.
    const float widest[] = {FullTrainViews::WidestZoom()};
    const std::vector<ViewCost> views =
        train->SweepFor(FullTrainViews::kArrivalSeconds, FullTrainViews::kArrivalGap, kStep, widest);
    ASSERT_GT(views.size(), 10 * 20u) << "ten sweeps or more";
    ExpectWithinBudget(world, views);
    EXPECT_EQ(train->errors, std::vector<std::string>{}) << world;
  }
}

}  // namespace
}  // namespace app
