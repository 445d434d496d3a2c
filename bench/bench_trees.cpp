// The tree step's costs: many agents with a watched condition and a running task, and stopped trees.
#include <benchmark/benchmark.h>

#include "engine/bt/builder.h"
#include "engine/bt/trees.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine::bt {
namespace {

class HasCall : public Conditional {
 public:
  HasCall() : call_("call") {}
  TaskStatus OnUpdate() override { return *call_ ? TaskStatus::Success : TaskStatus::Failure; }

 private:
  Shared<bool> call_;
};

class Walk : public Action {
 public:
  TaskStatus OnUpdate() override {
    ++steps_;
    return TaskStatus::Running;
  }

 private:
  int steps_ = 0;
};

TreeDefinition Waiter() {
  return Tree("Waiter", Selector(Sequence(Abort::LowerPriority, Check<HasCall>(), Do<Walk>()), Do<Walk>()));
}

// One tree step over as many waiters, each re-checking its call and walking on.
void BM_TreeStep(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  const TreeDefinition waiter = Waiter();
  for (int64_t i = 0; i < state.range(0); ++i) engine.scene().Create("Waiter").Add<BehaviorTree>(waiter);
  for (auto _ : state) engine.trees().Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TreeStep)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Stopped trees are not visited: the step costs the same as with none.
void BM_TreeStepWithStoppedTrees(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  const TreeDefinition waiter = Waiter();
  for (int64_t i = 0; i < state.range(0); ++i)
    engine.scene().Create("Parked").Add<BehaviorTree>(waiter).DisableBehavior();
  for (auto _ : state) engine.trees().Step();
}
BENCHMARK(BM_TreeStepWithStoppedTrees)->Arg(0)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace engine::bt
