// The behaviour-tree component: runs one tree for its object, ticked once a frame in the tree step.
//
// The tree comes from a definition (see builder.h), shared like a template: each component makes its own task
// objects from it, and copies of the component share the definition, not the tasks. The tree starts when the
// component is enabled (startWhenEnabled) or on EnableBehavior, and is stopped by DisableBehavior or by the
// component being disabled; every task still running then gets its OnEnd.
//
// Stopping, pausing or switching the tree (SetTree) is allowed from anywhere, one of its own running tasks
// included: inside the tree's own tick or late tick it takes effect once that step unwinds, and no further task
// starts meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/shared.h"
#include "engine/bt/task.h"
#include "engine/core/component.h"

namespace engine {

class Trees;

namespace bt {

// One node of a definition: how to make its task, and the nodes of its children.
struct Node {
  std::function<std::unique_ptr<Task>()> make;
  std::string_view name = "Task";
  std::vector<Node> children;

  // Gives children to a node made by Custom: Custom<Queue>("Guest")(Do<A>(), Do<B>()).
  template <class... Children>
  requires(std::is_convertible_v<Children, Node>&&...) Node operator()(Children&&... more) const& {
    Node node = *this;
    (node.children.push_back(std::forward<Children>(more)), ...);
    return node;
  }
};

// A named tree to make task objects from; cheap to copy, and empty by default.
class TreeDefinition {
 public:
  TreeDefinition() = default;
  TreeDefinition(std::string name, Node root)
      : name_(std::move(name)), root_(std::make_shared<const Node>(std::move(root))) {}

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const Node* root() const { return root_.get(); }
  explicit operator bool() const { return root_ != nullptr; }

 private:
  std::string name_;
  std::shared_ptr<const Node> root_;
};

}  // namespace bt

class BehaviorTree final : public Component {
 public:
  BehaviorTree() = default;
  explicit BehaviorTree(bt::TreeDefinition definition) : definition_(std::move(definition)) {}
  // A copy has the definition, the settings and copies of the variables; it makes tasks of its own.
  BehaviorTree(const BehaviorTree& other);
  ~BehaviorTree() override;

  bool startWhenEnabled = true;
  // A finished tree starts again from its root on the next tick.
  bool restartWhenComplete = false;
  // Disabling the component pauses the tree instead of stopping it; enabling resumes it where it was.
  bool pauseWhenDisabled = false;

  // Replaces the tree: the running tasks of the old one get their OnEnd, and when it was running the new one
  // starts in its place on the next tick. The variables stay.
  void SetTree(bt::TreeDefinition definition);
  [[nodiscard]] const bt::TreeDefinition& definition() const { return definition_; }

  // Starts the tree (from its root), or resumes a paused one. On a component that is not active and enabled
  // the start waits for OnEnable.
  void EnableBehavior();
  // Stops the tree, ending its running tasks; with `pause` it keeps their state for EnableBehavior to resume.
  void DisableBehavior(bool pause = false);
  [[nodiscard]] bool running() const { return state_ == State::Running; }
  [[nodiscard]] bool paused() const { return state_ == State::Paused; }
  // Running while it runs or is paused; the root's answer once it finished; Inactive before it started and after
  // it was stopped.
  [[nodiscard]] bt::TaskStatus status() const { return status_; }

  [[nodiscard]] bt::Variables& variables() { return variables_; }
  // The root task of the made tree; null until the tree first starts.
  [[nodiscard]] bt::Task* root() const { return root_.get(); }
  // Whether the tree may go no further in its current step: it was stopped, paused or switched meanwhile.
  [[nodiscard]] bool halted() const { return settling() || state_ != State::Running; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Trees;
  enum class State { Stopped, Running, Paused };

  void Tick();
  void LateTick();
  void LateTickTask(bt::Task& task);
  void Build();
  void MakeTasks();
  std::unique_ptr<bt::Task> Make(const bt::Node& node);
  void RequestAbort();
  void Settle();
  [[nodiscard]] bool settling() const { return abortPending_ || pendingDefinition_.has_value(); }
  void UpdateRegistration();

  bt::TreeDefinition definition_;
  std::optional<bt::TreeDefinition> pendingDefinition_;
  bt::Variables variables_;
  std::unique_ptr<bt::Task> root_;
  State state_ = State::Stopped;
  bt::TaskStatus status_ = bt::TaskStatus::Inactive;
  bool busy_ = false;  // one of its tasks is on the stack
  bool abortPending_ = false;
  bool startOnEnable_ = false;
  int slot_ = -1;  // place in the trees module's running list
};

}  // namespace engine
