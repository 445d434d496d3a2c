/*
 * Carries a task through its run and lets parents run their children. Run starts a task when
 * needed, updates it once and ends it when it answers; End cancels the children first, so a branch
 * closes from the bottom up. Composite::OnUpdate resumes a running child only after its abort
 * checks, then starts further children as CanExecute allows. Game hooks may stop or switch the
 * tree, so halted() is asked again after them.
 */
#include "engine/bt/task.h"

#include "engine/bt/behavior_tree.h"
#include "engine/core/engine.h"

namespace engine::bt {
namespace {

// Runs a hook of game code; an exception is logged and reported as false, so the tree goes on.
template <class F>
bool Guarded(const Task& task, const char* hook, F&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& error) {
    if (Engine::Exists()) Engine::Current().log().Error("{}.{}: {}", task.name(), hook, error.what());
  } catch (...) {
    if (Engine::Exists()) Engine::Current().log().Error("{}.{}: unknown exception", task.name(), hook);
  }
  return false;
}

bool HasSelf(Abort abort) { return abort == Abort::Self || abort == Abort::Both; }
bool HasLowerPriority(Abort abort) { return abort == Abort::LowerPriority || abort == Abort::Both; }

}  // namespace

Task::~Task() = default;

Handle<Object> Task::owner() const {
  if (!tree_) return {};
  return tree_->object().handle();
}

bool Task::halted() const { return tree_ && tree_->halted(); }

void Task::Start() {
  // Set before the hook, so a task whose OnStart throws still counts as running and still gets its
  // OnEnd.
  running_ = true;
  BeforeStart();
  Guarded(*this, "OnStart", [&] { OnStart(); });
}

TaskStatus Task::Update() {
  TaskStatus status = TaskStatus::Failure;
  if (!Guarded(*this, "OnUpdate", [&] { status = OnUpdate(); })) return TaskStatus::Failure;
  if (status == TaskStatus::Inactive) {
    if (Engine::Exists()) Engine::Current().log().Error("{}.OnUpdate answered Inactive; taken as Failure", name());
    return TaskStatus::Failure;
  }
  return status;
}

void Task::End() {
  // Cleared first, so a Cancel from inside OnEnd does nothing. AfterEnd comes last because it
  // resets childIndex and executionStatus, which OnEnd may still read.
  running_ = false;
  BeforeEnd();
  Guarded(*this, "OnEnd", [&] { OnEnd(); });
  AfterEnd();
}

TaskStatus Task::Run() {
  if (!running_) {
    Start();
    // A start that stopped or switched the tree goes no further; the task is ended with the others.
    if (halted()) return TaskStatus::Running;
  }
  const TaskStatus status = Update();
  lastStatus_ = status;
  if (status != TaskStatus::Running) End();
  return status;
}

void Task::Cancel() {
  if (running_) End();
}

TaskStatus Task::Evaluate() {
  Start();
  const TaskStatus status = Update();
  End();
  lastStatus_ = status;
  return status;
}

// --- ParentTask

void ParentTask::BeforeStart() {
  // Worked out once per run, so that FindAbort can return at once on later ticks when nothing is
  // watched.
  watches_ = HasSelf(abort);
  for (const auto& child : children_) {
    child->lastStatus_ = TaskStatus::Inactive;
    if (ParentTask* parent = child->asParent(); parent && HasLowerPriority(parent->abort)) watches_ = true;
  }
}

void ParentTask::BeforeEnd() {
  for (const auto& child : children_) child->Cancel();
}

// A conditional not reached in its parent's latest run is Inactive and is not evaluated. In
// Selector(Sequence(LowerPriority, A, B), C), where A failed and C runs, only A is asked again;
// once A succeeds, FindAbort returns 0, C is cancelled and the selector goes on from the sequence.
bool ParentTask::Changed(Task& conditional) {
  const TaskStatus before = conditional.lastStatus();
  return before != TaskStatus::Inactive && conditional.Evaluate() != before;
}

int ParentTask::FindAbort(int runningIndex) {
  if (!watches_) return -1;
  for (int index = 0; index < runningIndex && index < childCount() && !halted(); ++index) {
    Task& earlier = child(index);
    if (earlier.isConditional()) {
      if (HasSelf(abort) && Changed(earlier)) return index;
    } else if (ParentTask* composite = earlier.asParent(); composite && HasLowerPriority(composite->abort)) {
      for (int inner = 0; inner < composite->childCount() && !halted(); ++inner)
        if (Task& watched = composite->child(inner); watched.isConditional() && Changed(watched)) return index;
    }
  }
  return -1;
}

// --- Composite

void Composite::CheckAborts() {
  const int from = FindAbort(childIndex);
  if (from < 0 || halted()) return;
  child(childIndex).Cancel();
  // The cancelled child's OnEnd may have stopped the tree, just as the evaluations before it may
  // have.
  if (halted()) return;
  OnConditionalAbort(from);
}

TaskStatus Composite::OnUpdate() {
  if (valid() && child(childIndex).running()) {
    CheckAborts();
    if (halted()) return TaskStatus::Running;
  }
  for (int starts = 0;;) {
    if (!valid() || !child(childIndex).running()) {
      // Inactive here means no child has set an answer, as in an empty sequence.
      if (!CanExecute()) return executionStatus == TaskStatus::Inactive ? TaskStatus::Success : executionStatus;
      // CanExecute can be game code too, so the tree may have been halted by it.
      if (halted()) return TaskStatus::Running;
      if (!valid()) {
        if (Engine::Exists())
          Engine::Current().log().Error("{}: child {} of {} does not exist", name(), childIndex, childCount());
        return TaskStatus::Failure;
      }
      if (starts++ == childCount()) return TaskStatus::Running;  // the rest waits for the next tick
      OnChildStarted();
    }
    const TaskStatus status = child(childIndex).Run();
    if (status == TaskStatus::Running || halted()) return TaskStatus::Running;
    OnChildExecuted(status);
  }
}

}  // namespace engine::bt
