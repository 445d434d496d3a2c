// Runs the scene's behaviour trees: Step ticks every running tree once in the frame's tree step, LateStep gives
// their running tasks OnLateUpdate after the frame's late calls. Only running trees are visited; a stopped,
// paused or finished one costs nothing. A tree started during the step has its first tick in the next frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class BehaviorTree;
class Engine;

namespace bt {
class Variables;
}

class Trees {
 public:
  explicit Trees(Engine& /*engine*/) {}
  ~Trees();
  Trees(const Trees&) = delete;

  void Step();
  void LateStep();
  [[nodiscard]] size_t runningCount() const;

  // The variables of the tree whose tasks are being made now, for their shared variables to bind to.
  [[nodiscard]] bt::Variables* building() const { return building_; }

 private:
  friend class BehaviorTree;
  void Add(BehaviorTree& tree);
  void Remove(BehaviorTree& tree);
  void Compact();
  template <class F>
  void Visit(F&& visit);

  std::vector<BehaviorTree*> running_;  // in the order they started; removals leave gaps until the next step
  bool hasGaps_ = false;
  int visiting_ = 0;
  bt::Variables* building_ = nullptr;
};

}  // namespace engine
