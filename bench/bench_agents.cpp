// The people of a full train in one frame: 26 figures (16 passengers, the VIP, 4 cleaners, 4 waiters and a
// receptionist) walking between random places of a ten-carriage train on the game's mover, each with its
// animator and its one-mesh body rebuilt after the animation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "agents/movement/ai_component.h"
#include "agents/movement/rvo_ai.h"
#include "content/figures/figures.h"
#include "content/figures/looks.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/host.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"
#include "engine/nav/seeker.h"
#include "train/equipment/path_point_node.h"

namespace game {
namespace {

using engine::vec3;

constexpr int kFigures = 26;
// Ten carriages of 15 each; the walls in Crowd are spaced by that same 15.
constexpr float kTrainLength = 150;
constexpr float kWidth = 10;

// Construction order matters: the boxes come before the scan that turns them into a graph, and the
// figures are added before the first prefab is instantiated.
struct Crowd {
  Crowd() {
    // Centred at y = -0.1 and 0.2 thick, the floor has its top at y = 0 and covers x from 0 to 150
    // and z from -5 to 5.
    Box({kTrainLength / 2, -0.1f, 0}, {kTrainLength, 0.2f, kWidth}, true);
    // Nine pairs of walls at x = 15 to 135. Each pair covers z from -5 to -1 and from 1 to 5,
    // which leaves a door two units wide around z = 0.
    for (int carriage = 1; carriage < 10; ++carriage)
      for (float side : {-3.f, 3.f}) Box({static_cast<float>(carriage) * 15, 1, side}, {0.4f, 2, 4}, false);
    engine.navigation().Scan();
    content::AddFigures(engine);
    const std::vector<content::figures::Look> looks = content::figures::PassengerLooks();
    for (int i = 0; i < kFigures; ++i) {
      engine::Object& agent = engine.scene().Create("agent");
      // At z = 0 a figure stands in line with the doors, so no random x can start it inside a
      // wall.
      agent.transform().SetPosition({Random(), AIComponent::DefaulMoveY, 0});
      agent.Add<engine::Seeker>();
      agent.Add<engine::AvoidanceAgent>();
      agent.Add<RVOAI>();
      auto& walker = agent.Add<AIComponent>();
      walker.Init();
      walker.OnCreate();
      // Stepping by 7 mixes the looks: with ten of them, the first four figures would take 0, 7, 4
      // and 1.
      engine::Object* model =
          engine.resources().Instantiate("Prefab/Customer/" + looks[static_cast<size_t>(i * 7) % looks.size()].name);
      model->SetParent(&agent, false);
      model->transform().SetLocalScale(vec3(2));
      model->Get<engine::Animator>()->Play("Move");
      engine::Object& goal = engine.scene().Create("goal");
      goals.push_back(&goal.Add<PathPointNode>());
      walkers.push_back(&walker);
      // Send indexes both vectors, so it has to follow the two push_backs.
      Send(i);
    }
  }
  float Random() { return engine.random().Range(2.f, kTrainLength - 2); }
  // Moves the figure's existing goal instead of creating another, so the scene does not grow as
  // the benchmark runs.
  void Send(int i) {
    goals[static_cast<size_t>(i)]->transform().SetPosition({Random(), 0, engine.random().Range(-4.f, 4.f)});
    walkers[static_cast<size_t>(i)]->SetPos(*goals[static_cast<size_t>(i)], PathRange::InTrain);
  }
  // Arrivals are checked after the engine's step, and whoever has arrived is sent off again at
  // once, which keeps the load steady.
  void Frame() {
    engine.Frame(false);
    for (int i = 0; i < kFigures; ++i) {
      walkers[static_cast<size_t>(i)]->CheckIsReach();
      if (walkers[static_cast<size_t>(i)]->IsReach()) Send(i);
    }
  }
  void Box(vec3 center, vec3 size, bool walkable) {
    engine::Object& object = engine.scene().Create("box");
    object.transform().SetPosition(center);
    auto& surface = object.Add<engine::NavSurface>();
    surface.size = size;
    surface.kind = walkable ? engine::NavSurface::Kind::Walkable : engine::NavSurface::Kind::Obstacle;
  }

  // The engine is built from the host, so the host must be declared first; it is then also
  // destroyed last.
  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
  // Entry i of walkers and entry i of goals belong together. Neither vector owns what it points
  // to: the components sit on objects of the engine's scene.
  std::vector<AIComponent*> walkers;
  std::vector<PathPointNode*> goals;
};

void BM_FiguresWalkingOneFrame(benchmark::State& state) {
  Crowd crowd;
  for (int i = 0; i < 60; ++i) crowd.Frame();  // the first searches answered, everyone under way
  for (auto _ : state) crowd.Frame();
  state.counters["figures"] = kFigures;
}
BENCHMARK(BM_FiguresWalkingOneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
