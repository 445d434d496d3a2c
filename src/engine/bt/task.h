// Tasks: the nodes of a behaviour tree. Game code derives its leaves from Action or Conditional and, rarely, its
// own flow from Composite; the tree calls the hooks below, always on the main thread, inside the tree step.
//
// A run of a task: OnStart, then OnUpdate on every tick until it returns Success or Failure, then OnEnd. A run
// cut short (a conditional abort, the tree stopped or switched, its object deactivated) still gets its OnEnd, so
// a task may take things in OnStart and give them back in OnEnd. OnAwake comes once, when the tree makes its
// tasks; OnLateUpdate after the frame's late calls, while the task runs.
//
// A task may also be driven by hand, outside any tree: then tree() is null and its shared variables are private.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace engine {

class BehaviorTree;

namespace bt {

class ParentTask;

enum class TaskStatus { Inactive, Running, Success, Failure };

// Which running branches a composite's conditional children (its direct children only) may cut short when their
// answer changes: Self, the composite's own later children, and the run goes on from the changed conditional;
// LowerPriority, the branches after the composite in its parent, and the composite runs again from its start.
enum class Abort { None, Self, LowerPriority, Both };

class Task {
 public:
  Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  virtual ~Task();

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnLateUpdate() {}
  virtual void OnEnd() {}

  // Null when the task is driven by hand.
  [[nodiscard]] BehaviorTree* tree() const { return tree_; }
  // The object whose tree this is; empty outside a tree.
  [[nodiscard]] Handle<Object> owner() const;
  // A component of the owner, or null.
  template <class T>
  [[nodiscard]] T* Get() const;

  // The task's class name, for the log.
  [[nodiscard]] std::string_view name() const { return name_; }
  [[nodiscard]] bool isConditional() const { return kind_ == Kind::Conditional; }
  // This task as a parent, or null for a leaf.
  [[nodiscard]] ParentTask* asParent();
  // Whether a run is under way: started and not yet ended.
  [[nodiscard]] bool running() const { return running_; }

  // --- driven by the tree and by parent tasks
  // One tick: starts the task if it is not running, updates it, and ends it when it finishes.
  TaskStatus Run();
  // Ends a running task and every running task below it, deepest first.
  void Cancel();
  // A whole run at once, for re-evaluating a conditional; returns its answer.
  TaskStatus Evaluate();
  // The answer of the task's latest run or evaluation; Inactive when it has not run since its parent started.
  [[nodiscard]] TaskStatus lastStatus() const { return lastStatus_; }

 protected:
  enum class Kind { Leaf, Conditional, Parent };
  explicit Task(Kind kind) : kind_(kind) {}

  // True once the tree has been stopped, paused or switched in this step: a parent starts no further task.
  [[nodiscard]] bool halted() const;

 private:
  friend class engine::BehaviorTree;
  friend class ParentTask;
  // What the runtime does around the hooks of parent tasks: before a run, before OnEnd and after it.
  virtual void BeforeStart() {}
  virtual void BeforeEnd() {}
  virtual void AfterEnd() {}
  void Start();
  void End();
  TaskStatus Update();

  Kind kind_ = Kind::Leaf;
  BehaviorTree* tree_ = nullptr;
  std::string_view name_ = "Task";
  bool running_ = false;
  TaskStatus lastStatus_ = TaskStatus::Inactive;
};

// A leaf that does something over time.
class Action : public Task {};

// A leaf that answers a question. Under a composite with an abort it is also re-evaluated on later ticks, in a
// run of its own (OnStart, OnUpdate, OnEnd), so such a conditional should not change anything.
class Conditional : public Task {
 public:
  Conditional() : Task(Kind::Conditional) {}
};

// A task with children; the tree gives them to it when it is made.
class ParentTask : public Task {
 public:
  ParentTask() : Task(Kind::Parent) {}

  Abort abort = Abort::None;

  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] Task& child(int index) const { return *children_[static_cast<size_t>(index)]; }
  void AddChild(std::unique_ptr<Task> child) { children_.push_back(std::move(child)); }

 protected:
  // For composites that choose their own order: the children trade places.
  void SwapChildren(int a, int b) { std::swap(children_[static_cast<size_t>(a)], children_[static_cast<size_t>(b)]); }
  // The children's abort checks, run by a parent before it resumes its running child at `runningIndex`: the
  // first earlier child whose watched conditionals changed their answer, or -1. Self watches this task's own
  // conditional children; LowerPriority composites among the earlier children watch theirs.
  [[nodiscard]] int FindAbort(int runningIndex);

 private:
  void BeforeStart() override;
  void BeforeEnd() override;
  [[nodiscard]] bool Changed(Task& conditional);

  std::vector<std::unique_ptr<Task>> children_;
  bool watches_ = false;  // some abort check applies: worked out when a run starts
};

// A parent that runs its children one at a time, in an order it keeps itself: while CanExecute() says so, the
// child at childIndex runs until it finishes, and OnChildExecuted hears its answer. When CanExecute() turns
// false the composite ends with executionStatus (Success when still Inactive). The standard sequence and
// selector are written this way; so are the game's own composites and the decorators.
//
// A composite starts at most childCount() children in one tick and then waits for the next, so a loop over
// children that all finish at once cannot hold the frame.
class Composite : public ParentTask {
 public:
  // Asked before each child starts: whether to go on.
  virtual bool CanExecute() { return childIndex < childCount() && executionStatus != TaskStatus::Failure; }
  virtual void OnChildStarted() {}
  virtual void OnChildExecuted(TaskStatus status) {
    ++childIndex;
    executionStatus = status;
  }
  // A conditional child (Self) or an earlier composite child (LowerPriority) changed its answer: the running
  // child has been ended, and the run goes on from `index`.
  virtual void OnConditionalAbort(int index) {
    childIndex = index;
    executionStatus = TaskStatus::Inactive;
  }
  TaskStatus OnUpdate() final;

 protected:
  // Both return to 0 and Inactive after OnEnd, ready for the next run.
  int childIndex = 0;
  TaskStatus executionStatus = TaskStatus::Inactive;

 private:
  void AfterEnd() override {
    childIndex = 0;
    executionStatus = TaskStatus::Inactive;
  }
  [[nodiscard]] bool valid() const { return childIndex >= 0 && childIndex < childCount(); }
  void CheckAborts();
};

inline ParentTask* Task::asParent() { return kind_ == Kind::Parent ? static_cast<ParentTask*>(this) : nullptr; }

template <class T>
T* Task::Get() const {
  Object* object = owner().get();
  return object ? object->Get<T>() : nullptr;
}

}  // namespace bt
}  // namespace engine
