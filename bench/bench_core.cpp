// The scene's own costs: nested transforms, idle objects, and what a steady frame allocates.
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routines.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

struct World {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
};

// 1,000 transforms in ten chains of a hundred: move every chain's top, then read every world position.
void BM_MoveNestedTransforms(benchmark::State& state) {
  World world;
  std::vector<Transform*> all;
  std::vector<Transform*> tops;
  for (int chain = 0; chain < 10; ++chain) {
    Object* parent = nullptr;
    for (int depth = 0; depth < 100; ++depth) {
      Object& object = world.scene.Create("T", parent);
      object.transform().SetLocalPosition({0.1f, 0, 0.2f});
      object.transform().SetLocalEulerAngles({0, 1, 0});
      if (!parent) tops.push_back(&object.transform());
      all.push_back(&object.transform());
      parent = &object;
    }
  }
  float step = 0;
  for (auto _ : state) {
    step += 0.01f;
    for (Transform* top : tops) top->SetLocalPosition({step, 0, 0});
    vec3 sum{0};
    for (Transform* transform : all) sum += transform->position();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()));
}
BENCHMARK(BM_MoveNestedTransforms)->Unit(benchmark::kMicrosecond);

class Idle : public Component {};

class Spinner : public Component {
 public:
  void Update() override { transform().Rotate({0, 1, 0}); }
};

// A frame over 10,000 idle objects (and as many inactive ones) against a frame over an empty scene.
void BM_FrameWithIdleObjects(benchmark::State& state) {
  World world;
  const int count = static_cast<int>(state.range(0));
  Object& inactive = world.scene.Create("Inactive");
  inactive.SetActive(false);
  for (int i = 0; i < count; ++i) {
    world.scene.Create("Idle").Add<Idle>();
    world.scene.Create("Parked", &inactive).Add<Spinner>();
  }
  world.engine.Frame(false);
  for (auto _ : state) world.engine.Frame(false);
}
BENCHMARK(BM_FrameWithIdleObjects)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

Routine Patrol(Transform& transform) {
  for (;;) {
    transform.Translate({0.01f, 0, 0});
    co_await WaitSeconds{0.1f};
    co_await NextFrame{};
  }
}

class Walker : public Component {
 public:
  void Start() override { StartRoutine(Patrol(transform())); }
  void Update() override { transform().Rotate({0, 0.5f, 0}); }
  void LateUpdate() override { benchmark::DoNotOptimize(transform().position()); }
};

// A steady frame: updates, late updates and waiting routines on 200 objects. Reports allocations a frame.
void BM_SteadyFrameAllocations(benchmark::State& state) {
  World world;
  for (int i = 0; i < 200; ++i) world.scene.Create("Walker").Add<Walker>();
  for (int warm = 0; warm < 120; ++warm) world.engine.Frame(false);
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) world.engine.Frame(false);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
