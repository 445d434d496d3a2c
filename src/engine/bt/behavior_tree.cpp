/*
 * Builds a tree of tasks from a definition and runs it while it is registered with Trees. Task
 * code may stop or replace the very tree it runs in, so busy_ marks the time tasks are on the
 * stack: RequestAbort then only records the wish, and Settle carries it out afterwards. state_
 * says whether the tree should run, status_ how its run stands.
 */
#include "engine/bt/behavior_tree.h"

#include "engine/bt/trees.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {
namespace {

// A tree whose tasks switch it again each time they are made would otherwise never settle.
constexpr int kMaxSettleRounds = 8;

Trees& TheTrees() { return Engine::Current().trees(); }

}  // namespace

// A switch still pending on the other tree counts as made here; its tasks are not copied.
BehaviorTree::BehaviorTree(const BehaviorTree& other)
    : Component(other),
      startWhenEnabled(other.startWhenEnabled),
      restartWhenComplete(other.restartWhenComplete),
      pauseWhenDisabled(other.pauseWhenDisabled),
      definition_(other.pendingDefinition_.value_or(other.definition_)),
      variables_(other.variables_) {}

BehaviorTree::~BehaviorTree() {
  // The engine tears the scene down before its modules; a slot left here means the module is still there.
  if (slot_ >= 0 && Engine::Exists()) TheTrees().Remove(*this);
}

void BehaviorTree::SetTree(bt::TreeDefinition definition) {
  pendingDefinition_ = std::move(definition);
  RequestAbort();
}

void BehaviorTree::EnableBehavior() {
  if (!isActiveAndEnabled()) {
    startOnEnable_ = true;
    return;
  }
  if (state_ == State::Running) return;
  // A paused tree keeps its status and tasks, so it resumes where it was.
  if (state_ == State::Stopped) status_ = bt::TaskStatus::Running;
  state_ = State::Running;
  if (!root_ && !busy_) Build();
  UpdateRegistration();
}

void BehaviorTree::DisableBehavior(bool pause) {
  startOnEnable_ = false;
  if (state_ == State::Stopped || (pause && state_ == State::Paused)) return;
  // Pausing only takes the tree off the roster; stopping also cancels its tasks.
  state_ = pause ? State::Paused : State::Stopped;
  UpdateRegistration();
  if (!pause) {
    status_ = bt::TaskStatus::Inactive;
    RequestAbort();
  }
}

void BehaviorTree::OnEnable() {
  if (state_ == State::Paused || startWhenEnabled || startOnEnable_) EnableBehavior();
  startOnEnable_ = false;
}

void BehaviorTree::OnDisable() { DisableBehavior(pauseWhenDisabled); }

void BehaviorTree::OnDestroy() { DisableBehavior(); }

void BehaviorTree::RequestAbort() {
  abortPending_ = true;
  if (!busy_) Settle();
}

// Carries out the stops and switches asked for, once no task of this tree is on the stack.
void BehaviorTree::Settle() {
  for (int round = 0; settling(); ++round) {
    if (round == kMaxSettleRounds) {
      Engine::Current().log().Error("tree {} of {} keeps switching; left as it is", definition_.name(),
                                    object().name());
      abortPending_ = false;
      pendingDefinition_.reset();
      break;
    }
    // Cleared before any task code runs, so a request made during Cancel survives for the next
    // round.
    abortPending_ = false;
    if (root_) {
      // Makes requests from the cancelled tasks wait instead of entering Settle again.
      busy_ = true;
      root_->Cancel();
      busy_ = false;
    }
    if (pendingDefinition_) {
      definition_ = std::move(*pendingDefinition_);
      pendingDefinition_.reset();
      root_.reset();
      if (state_ == State::Running) status_ = bt::TaskStatus::Running;
      // A paused tree is rebuilt too, but stays unregistered until it is enabled.
      if (state_ != State::Stopped) Build();
    }
  }
  UpdateRegistration();
}

void BehaviorTree::UpdateRegistration() {
  if (!Engine::Exists()) return;
  if (state_ == State::Running && root_)
    TheTrees().Add(*this);
  else
    TheTrees().Remove(*this);
}

void BehaviorTree::Build() {
  if (!definition_) {
    status_ = bt::TaskStatus::Inactive;
    return;
  }
  MakeTasks();
  if (!root_) {
    status_ = bt::TaskStatus::Inactive;
    return;
  }
  // Awake parents first, as they were made.
  busy_ = true;
  // The list grows while it is walked, hence the index. A root with children A and B, where A has
  // child C, wakes as root, A, B, C.
  std::vector<bt::Task*> made{root_.get()};
  for (size_t i = 0; i < made.size(); ++i) {
    bt::Task& task = *made[i];
    Engine::Current().Guard("OnAwake", [&] { task.OnAwake(); });
    if (bt::ParentTask* parent = task.asParent())
      for (int c = 0; c < parent->childCount(); ++c) made.push_back(&parent->child(c));
  }
  busy_ = false;
}

// Shared variables bind to this tree's table while its tasks are constructed.
void BehaviorTree::MakeTasks() {
  Trees& trees = TheTrees();
  // Restores the outer table even when a constructor throws, and when one tree is built inside
  // another's construction.
  struct Binding {
    Trees& trees;
    bt::Variables* outer;
    ~Binding() { trees.building_ = outer; }
  } binding{trees, trees.building_};
  trees.building_ = &variables_;
  try {
    root_ = Make(*definition_.root());
  } catch (const std::exception& error) {
    Engine::Current().log().Error("tree {} of {} could not be made: {}", definition_.name(), object().name(),
                                  error.what());
  }
}

std::unique_ptr<bt::Task> BehaviorTree::Make(const bt::Node& node) {
  std::unique_ptr<bt::Task> task = node.make();
  // Set only after construction, so a task's constructor cannot use its tree or name.
  task->tree_ = this;
  task->name_ = node.name;
  if (node.children.empty()) return task;
  bt::ParentTask* parent = task->asParent();
  if (!parent) {
    Engine::Current().log().Error("tree {}: {} takes no children", definition_.name(), node.name);
    // The task is kept as a leaf and its child nodes are never made.
    return task;
  }
  for (const bt::Node& child : node.children) parent->AddChild(Make(child));
  return task;
}

void BehaviorTree::Tick() {
  if (state_ != State::Running || !root_) return;
  if (!root_->running()) status_ = bt::TaskStatus::Running;
  busy_ = true;
  const bt::TaskStatus status = root_->Run();
  busy_ = false;
  // A pending stop or switch comes first, and the result of the interrupted run is dropped.
  if (settling()) return Settle();
  if (state_ != State::Running) return;
  if (status == bt::TaskStatus::Running) return;
  status_ = status;
  if (restartWhenComplete) return;
  // Set directly rather than through DisableBehavior, which would overwrite the final status with
  // Inactive.
  state_ = State::Stopped;
  UpdateRegistration();
}

void BehaviorTree::LateTick() {
  if (state_ != State::Running || !root_ || !root_->running()) return;
  busy_ = true;
  LateTickTask(*root_);
  busy_ = false;
  if (settling()) Settle();
}

void BehaviorTree::LateTickTask(bt::Task& task) {
  Engine::Current().Guard("OnLateUpdate", [&] { task.OnLateUpdate(); });
  bt::ParentTask* parent = task.asParent();
  if (!parent) return;
  // halted() is asked again before each child, since the previous one's code may have changed the
  // tree's state.
  for (int c = 0; c < parent->childCount() && !halted(); ++c)
    if (bt::Task& child = parent->child(c); child.running()) LateTickTask(child);
}

}  // namespace engine
