// The standard composites and decorators behind the builder's calls.
#include <variant>

#include "engine/bt/builder.h"
#include "engine/bt/shared.h"
#include "engine/core/engine.h"

namespace engine::bt {
namespace {

// The defaults of Composite already make a sequence: each answer moves childIndex on, and Failure
// stops it. With no children executionStatus stays Inactive, which Composite::OnUpdate turns into
// Success.
class SequenceTask final : public Composite {};

class SelectorTask final : public Composite {
 public:
  // Starting from Failure makes a selector without children fail; left at Inactive it would end as
  // Success.
  void OnStart() override { executionStatus = TaskStatus::Failure; }
  bool CanExecute() override { return childIndex < childCount() && executionStatus != TaskStatus::Success; }
};

// A selector that tries its children in a new random order each run.
class RandomSelectorTask final : public Composite {
 public:
  void OnStart() override {
    executionStatus = TaskStatus::Failure;
    Random& random = Engine::Current().random();
    // Shuffles children_ itself before any child of this run has started, while no index is in
    // use. With three children `last` goes 2, then 1; with one or none nothing is swapped. A
    // conditional abort does not come through here, so the order holds for the whole run.
    for (int last = childCount() - 1; last > 0; --last) SwapChildren(last, random.Range(0, last + 1));
  }
  bool CanExecute() override { return childIndex < childCount() && executionStatus != TaskStatus::Success; }
};

// Whether a child has answered in the parent's current run. BeforeStart sets the children back to
// Inactive, so answers from an earlier run do not count.
bool Finished(const Task& task) {
  return !task.running() && task.lastStatus() != TaskStatus::Inactive && task.lastStatus() != TaskStatus::Running;
}

// Several children run at once, so this is a plain ParentTask without Composite's single
// childIndex.
class ParallelTask final : public ParentTask {
 public:
  explicit ParallelTask(detail::Policy policy) : policy_(policy) {}

  // Children still running when the parallel ends are ended with it.
  TaskStatus OnUpdate() override {
    // Both counts are rebuilt each tick from the children's lastStatus, so finished children keep
    // counting without being run again.
    int succeeded = 0;
    int failed = 0;
    for (int index = 0; index < childCount(); ++index) {
      Task& task = child(index);
      if (!Finished(task)) {
        const TaskStatus status = task.Run();
        if (halted()) return TaskStatus::Running;
        // A race ends here, so children after the winner are not ticked, and those before it that
        // still run are cancelled by BeforeEnd.
        if (status != TaskStatus::Running && policy_ == detail::Policy::First) return status;
      }
      succeeded += task.lastStatus() == TaskStatus::Success;
      failed += task.lastStatus() == TaskStatus::Failure;
      if (policy_ == detail::Policy::All && failed > 0) return TaskStatus::Failure;
      if (policy_ == detail::Policy::One && succeeded > 0) return TaskStatus::Success;
    }
    if (succeeded + failed < childCount()) return TaskStatus::Running;
    // Without an early return, All has only successes here and One only failures. First gets here
    // only when it has no children, and then succeeds.
    return policy_ == detail::Policy::One ? TaskStatus::Failure : TaskStatus::Success;
  }

 private:
  detail::Policy policy_;
};

// Runs one child again and again. Composite::OnUpdate starts at most childCount() children a tick,
// here one, which gives one pass a tick. With times = 2 and a child that finishes at once, the
// first tick stops at the second start and answers Running; the second tick makes pass two, finds
// 2 < 2 false and ends with Success.
class RepeatTask final : public Composite {
 public:
  struct Forever {};
  struct Until {
    TaskStatus status;
  };
  using Rule = std::variant<Forever, int, Shared<int>, Shared<bool>, Until>;

  explicit RepeatTask(Rule rule) : rule_(std::move(rule)) {}

  // AfterEnd resets only Composite's own fields, so the pass count and last answer must be cleared
  // for each run.
  void OnStart() override {
    passes_ = 0;
    last_ = TaskStatus::Inactive;
  }
  bool CanExecute() override {
    // Without a child the repeat succeeds at once; going on would make OnUpdate log a missing
    // child and fail.
    if (childCount() == 0) return false;
    struct {
      const RepeatTask& repeat;
      bool operator()(Forever) const { return true; }
      bool operator()(int times) const { return repeat.passes_ < times; }
      bool operator()(const Shared<int>& times) const { return repeat.passes_ < *times; }
      // Read only between passes: a flag that turns false during a pass lets that pass finish.
      bool operator()(const Shared<bool>& flag) const { return *flag; }
      bool operator()(Until until) const { return repeat.last_ != until.status; }
    } goOn{*this};
    return std::visit(goOn, rule_);
  }
  // Leaves childIndex at 0, so the same child is started again, and records Success even when the
  // child failed.
  void OnChildExecuted(TaskStatus status) override {
    ++passes_;
    last_ = status;
    executionStatus = TaskStatus::Success;
  }

 private:
  Rule rule_;
  int passes_ = 0;
  TaskStatus last_ = TaskStatus::Inactive;
};

// Runs its child once and answers with `map` of the child's answer.
class MapTask final : public Composite {
 public:
  using Map = TaskStatus (*)(TaskStatus);
  explicit MapTask(Map map) : map_(map) {}
  // Inactive means the child has not answered yet, so `map` must not return Inactive or the child
  // would run again.
  bool CanExecute() override { return childCount() > 0 && executionStatus == TaskStatus::Inactive; }
  void OnChildExecuted(TaskStatus status) override { executionStatus = map_(status); }

 private:
  Map map_;
};

template <class T, class... Args>
Node Parent(std::vector<Node> children, Args... args) {
  Node node = detail::Make<T>(std::move(args)...);
  node.children = std::move(children);
  return node;
}

// Wraps the maker so that every task made from the node gets the abort. The cast is unchecked: the
// node's maker must produce a ParentTask.
Node WithAbort(Node node, Abort abort) {
  if (abort == Abort::None) return node;
  node.make = [make = std::move(node.make), abort] {
    auto task = make();
    static_cast<ParentTask&>(*task).abort = abort;
    return task;
  };
  return node;
}

template <class... Args>
Node Decorate(Node child, Args... args) {
  std::vector<Node> children;
  children.push_back(std::move(child));
  Node node = Parent<RepeatTask>(std::move(children), std::move(args)...);
  // Replaces the class name set by Make. Node::name is a string_view, so it needs text that
  // outlives the node, such as a literal.
  node.name = "Repeat";
  return node;
}

}  // namespace

Node detail::MakeSequence(Abort abort, std::vector<Node> children) {
  Node node = WithAbort(Parent<SequenceTask>(std::move(children)), abort);
  node.name = "Sequence";
  return node;
}

Node detail::MakeSelector(Abort abort, std::vector<Node> children) {
  Node node = WithAbort(Parent<SelectorTask>(std::move(children)), abort);
  node.name = "Selector";
  return node;
}

Node detail::MakeRandomSelector(std::vector<Node> children) {
  Node node = Parent<RandomSelectorTask>(std::move(children));
  node.name = "RandomSelector";
  return node;
}

Node detail::MakeParallel(Policy policy, std::vector<Node> children) {
  Node node = Parent<ParallelTask>(std::move(children), policy);
  node.name = policy == Policy::All ? "Parallel" : policy == Policy::One ? "ParallelSelector" : "Race";
  return node;
}

Node Repeat(Node child) { return Decorate(std::move(child), RepeatTask::Rule(RepeatTask::Forever{})); }

Node Repeat(int times, Node child) { return Decorate(std::move(child), RepeatTask::Rule(times)); }

// The shared variable binds when the task is made, so the node keeps only its name.
Node Repeat(std::string times, Node child) {
  // Decorate supplies the children and the name; its Forever rule goes away when `make` is
  // replaced below. An int variable first made by this binding holds 0, which means no passes
  // until something sets it.
  Node node = Decorate(std::move(child), RepeatTask::Rule(RepeatTask::Forever{}));
  node.make = [times = std::move(times)] { return std::make_unique<RepeatTask>(RepeatTask::Rule(Shared<int>(times))); };
  return node;
}

Node RepeatWhile(std::string flag, Node child) {
  // As above, the Forever rule is only a filler. A flag nobody has set is false, so the repeat
  // then succeeds without running its child.
  Node node = Decorate(std::move(child), RepeatTask::Rule(RepeatTask::Forever{}));
  node.make = [flag = std::move(flag)] { return std::make_unique<RepeatTask>(RepeatTask::Rule(Shared<bool>(flag))); };
  return node;
}

// Only Success or Failure makes sense as `status`: Running never reaches OnChildExecuted, and
// Inactive matches before the first pass.
Node RepeatUntil(TaskStatus status, Node child) {
  return Decorate(std::move(child), RepeatTask::Rule(RepeatTask::Until{status}));
}

// A child that is still running keeps this task Running; only its final answer is replaced.
Node Succeed(Node child) {
  std::vector<Node> children;
  children.push_back(std::move(child));
  Node node = Parent<MapTask>(
      std::move(children), +[](TaskStatus) { return TaskStatus::Success; });
  node.name = "Succeed";
  return node;
}

}  // namespace engine::bt
