// The behaviour-tree demo: the A key queues a call for tea, and two conditionals let a tree test whether one is
// waiting. The manager is found or made on first use, like every scene singleton.
#pragma once

#include <deque>

#include "engine/bt/shared.h"
#include "engine/bt/task.h"
#include "framework/core/singleton.h"

namespace engine {
class Engine;
}

namespace devpanel {

class behaviourDemeMgr : public framework::SingletonMonoBehavior<behaviourDemeMgr> {
 public:
  static constexpr int kNoCall = -1;

  std::deque<int> CallForTea;

  // The oldest call, taken off the queue; kNoCall when there is none.
  int ReceiveCallForTea();
  [[nodiscard]] bool CheckHasReceiveCallForTea() const { return !CallForTea.empty(); }

  void Update() override;
};

// Fails while a call waits. The answer is taken once, when the tree enters the task.
class BreakCleanerForCallTeaDemo : public engine::bt::Conditional {
 public:
  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Success;

  void OnStart() override;
  engine::bt::TaskStatus OnUpdate() override { return taskStatus; }
};

// Takes one call and then holds `sharedBool` true, succeeding without taking more until something clears it.
class CheckHasAnyOneCallTeaDemo : public engine::bt::Conditional {
 public:
  static constexpr const char* kVariable = "HasCall";

  engine::bt::TaskStatus taskStatus = engine::bt::TaskStatus::Failure;
  engine::bt::Shared<bool> sharedBool{kVariable};

  engine::bt::TaskStatus OnUpdate() override;
};

// The scene: the main scene's world with a tree that waits for a call, serves it, and starts over.
void BuildTreeDemoScene(engine::Engine& engine);

}  // namespace devpanel
