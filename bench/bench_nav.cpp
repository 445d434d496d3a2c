// Walking at the size of a whole train: scanning its graph, rebuilding one carriage, and stepping 60 walkers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace engine {
namespace {

constexpr int kCarriages = 10;
constexpr float kCarriageLength = 15;
constexpr float kWidth = 10;
constexpr float kAgentHeight = 2.5f;
constexpr int kWalkers = 60;

// A corridor 150 x 10 cut into ten carriages by walls with a door each, every carriage holding two rows of
// beds or tables.
struct Train {
  Train() {
    Box({kCarriages * kCarriageLength / 2, -0.1f, 0}, {kCarriages * kCarriageLength, 0.2f, kWidth}, true);
    for (int carriage = 0; carriage < kCarriages; ++carriage) {
      const float start = static_cast<float>(carriage) * kCarriageLength;
      if (carriage > 0) {
        Box({start, 1, -3}, {0.4f, 2, 4}, false);  // the door is the gap between z = -1 and 1
        Box({start, 1, 3}, {0.4f, 2, 4}, false);
      }
      for (int seat = 0; seat < 4; ++seat) {
        const float along = start + 2.5f + static_cast<float>(seat) * 3;
        Box({along, 0.4f, -3.5f}, {1.5f, 0.8f, 2}, false);
        Box({along, 0.4f, 3.5f}, {1.5f, 0.8f, 2}, false);
      }
    }
  }
  void Box(vec3 center, vec3 size, bool walkable) {
    Object& object = scene.Create("box");
    object.transform().SetPosition(center);
    NavSurface& surface = object.Add<NavSurface>();
    surface.size = size;
    surface.kind = walkable ? NavSurface::Kind::Walkable : NavSurface::Kind::Obstacle;
  }

  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Navigation& navigation = engine.navigation();
};

void BM_ScanTrain(benchmark::State& state) {
  Train train;
  for (auto _ : state) train.navigation.Scan();
  state.counters["tiles"] = static_cast<double>(train.navigation.graph()->tileCount());
}
BENCHMARK(BM_ScanTrain)->Unit(benchmark::kMillisecond);

// The update of one carriage's box, run to its end as the frames would.
void BM_UpdateOneCarriage(benchmark::State& state) {
  Train train;
  train.navigation.Scan();
  const Bounds carriage{{3 * kCarriageLength + kCarriageLength / 2, 1, 0}, {kCarriageLength / 2, 1, kWidth / 2}};
  for (auto _ : state) {
    train.navigation.UpdateBox(carriage);
    while (train.navigation.scanning()) train.navigation.Step();
  }
}
BENCHMARK(BM_UpdateOneCarriage)->Unit(benchmark::kMillisecond);

// One frame of 60 walkers going to and fro along the train: path answers, steering and avoidance.
void BM_Crowd60(benchmark::State& state) {
  Train train;
  train.navigation.Scan();
  std::vector<NavAgent*> walkers;
  uint32_t seed = 12345;
  const auto random = [&](float low, float high) {
    seed = seed * 1664525u + 1013904223u;
    return low + (high - low) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const auto somewhere = [&] { return vec3(random(1, kCarriages * kCarriageLength - 1), kAgentHeight, random(-1, 1)); };
  for (int i = 0; i < kWalkers; ++i) {
    Object& object = train.scene.Create("walker");
    object.transform().SetPosition(somewhere());
    NavAgent& walker = object.Add<NavAgent>();
    walker.SetDestination(somewhere());
    walkers.push_back(&walker);
  }
  for (int warmUp = 0; warmUp < 60; ++warmUp) train.engine.Frame(false);
  for (auto _ : state) {
    for (NavAgent* walker : walkers)
      if (walker->reached()) walker->SetDestination(somewhere());
    train.engine.Frame(false);
  }
}
BENCHMARK(BM_Crowd60)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
