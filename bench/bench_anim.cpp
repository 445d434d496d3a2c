// What motion costs a frame: running tweens, sequences made and finished every frame, animated rigs and
// particle effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/particles.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/spline/spline.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Declaration order is construction order here: the engine needs the host, and the two references
// need the engine.
struct World {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Tweens& tweens = engine.tweens();
};

// 1,000 objects bobbing on endless yoyo tweens.
void BM_TweensRunning(benchmark::State& state) {
  World world;
  for (int i = 0; i < 1000; ++i) {
    Object& object = world.scene.Create("Bob");
    // Durations run from 0.5 to 1.1 s in seven steps (i = 8 gets 0.6), so the tweens do not all
    // turn round in the same frame.
    world.tweens.MoveY(object, 1, 0.5f + static_cast<float>(i % 7) * 0.1f)
        .SetLoops(kLoopForever, LoopType::Yoyo)
        .SetEase(Ease::InOutSine);
  }
  // One untimed frame keeps the work of the first frame out of the measurement.
  world.engine.Frame(false);
  for (auto _ : state) world.engine.Frame(false);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TweensRunning)->Unit(benchmark::kMicrosecond);

// Twenty fly-icon sequences begun and as many finished every frame: the pooled records are reused.
void BM_SequencesChurning(benchmark::State& state) {
  World world;
  std::vector<Object*> icons;
  // With 20 icons used a frame, each of the 400 comes round again after 20 frames. Its sequence
  // lasts 0.1 + 0.2 = 0.3 s, so it has ended by then as long as a frame advances at least 0.015 s.
  for (int i = 0; i < 400; ++i) icons.push_back(&world.scene.Create("UIFly"));
  size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      Object& icon = *icons[next++ % icons.size()];
      world.tweens.NewSequence(icon)
          .Append(world.tweens.Move(icon, {1, 1, 0}, 0.1f))
          .Append(world.tweens.Move(icon, {0, 5, 0}, 0.2f))
          .Join(world.tweens.Scale(icon, 0.5f, 0.2f));
    }
    world.engine.Frame(false);
  }
}
BENCHMARK(BM_SequencesChurning)->Unit(benchmark::kMicrosecond);

// Builds one controller whose two clips are keyed by bone path, so the paths must match the object
// names below the animated model. The trigger name has to be the same in the declaration, the
// transition and the caller's SetTrigger.
std::shared_ptr<AnimatorController> Walker(const std::vector<std::string>& bones) {
  auto walk = std::make_shared<AnimationClip>("Walk");
  auto idle = std::make_shared<AnimationClip>("Idle");
  for (const std::string& bone : bones) {
    // The last key repeats the first, so the swing can start over without a jump; the idle clip
    // does the same over two seconds.
    walk->Rotation(bone, {{0, {20, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {20, 0, 0}}});
    idle->Rotation(bone, {{0, {0, 0, 2}}, {1, {0, 0, -2}}, {2, {0, 0, 2}}});
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger("Walk");
  controller->Layer("Base").State("Idle", idle).State("Walk", walk).Transition("Idle", "Walk", {{"Walk"}});
  return controller;
}

// 40 passengers of 20 bones each (four limbs of five), walking.
void BM_AnimatorsWalking(benchmark::State& state) {
  World world;
  std::vector<std::string> paths;
  for (int limb = 0; limb < 4; ++limb) {
    std::string path = "Limb" + std::to_string(limb);
    // The path is stored before the loop's increment extends it, and bone goes up before it is
    // appended. Limb 0 therefore gives Limb0, Limb0/Bone1 and so on down to
    // Bone1/Bone2/Bone3/Bone4 below it; the Bone5 appended last is never stored.
    for (int bone = 0; bone < 5; ++bone, path += "/Bone" + std::to_string(bone)) paths.push_back(path);
  }
  // Made once and handed to all 40 animators, so the clips are not built per passenger.
  const auto controller = Walker(paths);
  for (int i = 0; i < 40; ++i) {
    Object& model = world.scene.Create("Customer");
    for (int limb = 0; limb < 4; ++limb) {
      Object* parent = &world.scene.Create("Limb" + std::to_string(limb), &model);
      // Starts at 1 because the limb object is itself the first of its five bones. Each new bone
      // becomes the parent of the next, which gives the nesting the paths describe.
      for (int bone = 1; bone < 5; ++bone) parent = &world.scene.Create("Bone" + std::to_string(bone), parent);
    }
    model.Add<Animator>(controller).SetTrigger("Walk");
  }
  world.engine.Frame(false);
  for (auto _ : state) world.engine.Frame(false);
  state.SetItemsProcessed(state.iterations() * 40);
}
BENCHMARK(BM_AnimatorsWalking)->Unit(benchmark::kMicrosecond);

// Ten looping effects of about 200 particles each, with their meshes rebuilt every frame.
void BM_ParticlesSteady(benchmark::State& state) {
  World world;
  for (int i = 0; i < 10; ++i) {
    Object& effect = world.scene.Create("Steam");
    auto& system = effect.Add<ParticleSystem>();
    // 100 particles a second living 2 s settle at 200 alive, and ten effects make the 2000 items
    // counted below.
    system.rateOverTime = 100;
    system.startLifetime = 2;
    system.gravity = -0.1f;
    system.sizeOverLifetime = {{0, 0.5f}, {1, 1.5f}};
    system.colorOverLifetime = {{0, Color{1}}, {1, Color{1, 1, 1, 0}}};
  }
  // The count levels off only after one full lifetime of 2 s, which 180 frames cover if each
  // advances at least 0.0112 s.
  for (int warm = 0; warm < 180; ++warm) world.engine.Frame(false);
  for (auto _ : state) world.engine.Frame(false);
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_ParticlesSteady)->Unit(benchmark::kMicrosecond);

// Fifty placements a frame along a winding lane, by track distance, as the train and its scenery take them.
void BM_SplineTravelAndEvaluate(benchmark::State& state) {
  std::vector<SplinePoint> points;
  // The lane sways within 6 units either side of x = 0 while z runs from 0 to 275.
  for (int i = 0; i < 12; ++i) points.push_back({{std::sin(static_cast<float>(i)) * 6, 0, static_cast<float>(i) * 25}});
  const Spline lane(points);
  float offset = 0;
  for (auto _ : state) {
    // The offset creeps forward and drops back to 0 once past 10, so placements shift each
    // iteration. The farthest distance asked for is about 10 + 49 * 5 = 255, less than the 275 the
    // points span along z.
    offset = offset > 10 ? 0 : offset + 0.01f;
    vec3 sum{0};
    for (int i = 0; i < 50; ++i) sum += lane.Evaluate(lane.Travel(0, offset + static_cast<float>(i) * 5)).position;
    // Without a use of the sum, the compiler could drop the evaluations being timed.
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_SplineTravelAndEvaluate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
