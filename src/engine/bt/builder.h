// Trees written as content: nested calls whose indentation shows the tree.
//
//   Tree("Waiter",
//        Selector(
//            Sequence(Abort::LowerPriority,
//                     Check<HasCall>(),
//                     Do<GoTo>("Target"),
//                     Do<Serve>()),
//            Do<Idle>()))
//
// Do<T>(args...) and Check<T>(args...) make an action and a conditional from T's constructor arguments (kept,
// and given again to every tree made from the definition), or from one function that sets T's fields:
// Do<Wait>([](Wait& wait) { wait.seconds = 2; }). A task's shared variables bind by name in its constructor.
// Custom<T>(args...)(children...) places a composite of the game's own.
//
// The formatter would join a small tree onto one line: keep a definition between "clang-format off" and "on".
#pragma once

#include <concepts>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/bt/behavior_tree.h"
#include "engine/bt/task.h"
#include "engine/core/type_name.h"

namespace engine::bt {

inline TreeDefinition Tree(std::string name, Node root) { return {std::move(name), std::move(root)}; }

template <class... C>
concept Nodes = (std::is_convertible_v<C, Node> && ...);

namespace detail {

// Whether the arguments are one function that sets the fields of a default-made T.
template <class T, class... Args>
struct Configures : std::false_type {};
template <class T, class F>
struct Configures<T, F>
    : std::bool_constant<std::is_invocable_v<const std::decay_t<F>&, T&> && !std::is_constructible_v<T, F>> {};

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<Shared<T>> : std::true_type {};

template <class T, class... Args>
Node Make(Args&&... args) {
  static_assert(!(IsShared<std::decay_t<Args>>::value || ...),
                "pass the variable's name: a Shared made here would be one variable for every tree");
  Node node{.make = {}, .name = TypeName<T>(), .children = {}};
  if constexpr (Configures<T, Args...>::value) {
    node.make = [... configure = std::decay_t<Args>(std::forward<Args>(args))]() -> std::unique_ptr<Task> {
      auto task = std::make_unique<T>();
      (configure(*task), ...);
      return task;
    };
  } else {
    node.make = [kept = std::make_tuple(std::decay_t<Args>(std::forward<Args>(args))...)]() -> std::unique_ptr<Task> {
      return std::apply([](const auto&... copies) { return std::make_unique<T>(copies...); }, kept);
    };
  }
  return node;
}

Node MakeSequence(Abort abort, std::vector<Node> children);
Node MakeSelector(Abort abort, std::vector<Node> children);
Node MakeRandomSelector(std::vector<Node> children);

enum class Policy { All, One, First };
Node MakeParallel(Policy policy, std::vector<Node> children);

}  // namespace detail

template <class T, class... Args>
Node Do(Args&&... args) {
  static_assert(std::is_base_of_v<Action, T>, "Do takes actions");
  return detail::Make<T>(std::forward<Args>(args)...);
}

template <class T, class... Args>
Node Check(Args&&... args) {
  static_assert(std::is_base_of_v<Conditional, T>, "Check takes conditionals");
  return detail::Make<T>(std::forward<Args>(args)...);
}

template <class T, class... Args>
Node Custom(Args&&... args) {
  static_assert(std::is_base_of_v<ParentTask, T>, "Custom takes composites");
  return detail::Make<T>(std::forward<Args>(args)...);
}

// Runs the children in order until one fails.
template <class... C>
requires Nodes<C...> Node Sequence(C&&... children) {
  return detail::MakeSequence(Abort::None, {Node(std::forward<C>(children))...});
}
template <class... C>
requires Nodes<C...> Node Sequence(Abort abort, C&&... children) {
  return detail::MakeSequence(abort, {Node(std::forward<C>(children))...});
}

// Runs the children in order until one succeeds.
template <class... C>
requires Nodes<C...> Node Selector(C&&... children) {
  return detail::MakeSelector(Abort::None, {Node(std::forward<C>(children))...});
}
template <class... C>
requires Nodes<C...> Node Selector(Abort abort, C&&... children) {
  return detail::MakeSelector(abort, {Node(std::forward<C>(children))...});
}

// Tries the children in a random order (a new one each run) until one succeeds.
template <class... C>
requires Nodes<C...> Node RandomSelector(C&&... children) {
  return detail::MakeRandomSelector({Node(std::forward<C>(children))...});
}

// Ticks every child each tick. Succeeds when all have succeeded; fails as soon as one fails.
template <class... C>
requires Nodes<C...> Node Parallel(C&&... children) {
  return detail::MakeParallel(detail::Policy::All, {Node(std::forward<C>(children))...});
}
// Ticks every child each tick. Succeeds as soon as one succeeds; fails when all have failed.
template <class... C>
requires Nodes<C...> Node ParallelSelector(C&&... children) {
  return detail::MakeParallel(detail::Policy::One, {Node(std::forward<C>(children))...});
}
// Ticks every child each tick and ends with the first one to finish, taking its answer.
template <class... C>
requires Nodes<C...> Node Race(C&&... children) {
  return detail::MakeParallel(detail::Policy::First, {Node(std::forward<C>(children))...});
}

// Repeats run one pass a tick at most, and succeed when they stop.
// Forever.
Node Repeat(Node child);
Node Repeat(int times, Node child);
// As many times as the shared int `times` says, read before each pass.
Node Repeat(std::string times, Node child);
// While the shared bool `flag` holds, read before each pass.
Node RepeatWhile(std::string flag, Node child);
// Until the child answers `status`.
Node RepeatUntil(TaskStatus status, Node child);

// Succeeds whatever the child answers.
Node Succeed(Node child);

}  // namespace engine::bt
