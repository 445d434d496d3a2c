// The render budget of the game: no view of a full train, the HUD included, may cost more than a software
// rasteriser draws in time. Each world model's full train is swept from its locomotive to past its last carriage
// at both zoom limits while it stands at the station with its passengers. The render benchmark sweeps closer
// and the ride by night as well.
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
// Long enough for the passengers to come onto the platform and board, and the cleaners to come out.
constexpr double kStopSeconds = 30;

std::string Describe(int world, const ViewCost& view) {
  return fmt::format("world {}, distance {:.0f}, zoom {:.0f}: {} triangles, {} draws", world, view.distance, view.zoom,
                     view.triangles, view.drawCalls);
}

TEST(RenderBudget, EveryViewAlongAFullTrainStaysWithinBudgetInEveryWorldModel) {
  for (const int world : {1, 2, 3}) {
    std::string whyNot;
    const auto train = FullTrainViews::Make(world, whyNot);
    if (!train) GTEST_SKIP() << whyNot;
    train->RunFor(kStopSeconds);
    const float zooms[] = {FullTrainViews::NearestZoom(), FullTrainViews::WidestZoom()};
    const std::vector<ViewCost> views = train->Sweep(kStep, zooms);
    ASSERT_GT(views.size(), 2 * 20u) << "a full train is longer than that";
    for (const ViewCost& view : views) {
      EXPECT_LE(view.triangles, kMaxTriangles) << Describe(world, view);
      EXPECT_LE(view.drawCalls, kMaxDrawCalls) << Describe(world, view);
    }
    EXPECT_EQ(train->errors, std::vector<std::string>{}) << world;
  }
}

}  // namespace
}  // namespace app
