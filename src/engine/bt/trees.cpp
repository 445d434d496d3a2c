/*
 * Keeps the running trees in a list where each tree stores its own index, so Remove blanks one
 * entry without a search. Visit closes the gaps later, when no other visit is under way.
 */
#include "engine/bt/trees.h"

#include <algorithm>

#include "engine/bt/behavior_tree.h"

namespace engine {

Trees::~Trees() {
  for (BehaviorTree* tree : running_)
    if (tree) tree->slot_ = -1;
}

template <class F>
void Trees::Visit(F&& visit) {
  if (hasGaps_ && visiting_ == 0) Compact();
  ++visiting_;
  // Trees added by a visit land past this count, so this loop leaves them alone.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i)
    if (BehaviorTree* tree = running_[i]) visit(*tree);
  --visiting_;
}

void Trees::Step() {
  Visit([](BehaviorTree& tree) { tree.Tick(); });
}

void Trees::LateStep() {
  Visit([](BehaviorTree& tree) { tree.LateTick(); });
}

size_t Trees::runningCount() const {
  return static_cast<size_t>(std::count_if(running_.begin(), running_.end(), [](auto* tree) { return tree; }));
}

void Trees::Add(BehaviorTree& tree) {
  if (tree.slot_ >= 0) return;
  tree.slot_ = static_cast<int>(running_.size());
  running_.push_back(&tree);
}

void Trees::Remove(BehaviorTree& tree) {
  if (tree.slot_ < 0) return;
  running_[static_cast<size_t>(tree.slot_)] = nullptr;
  tree.slot_ = -1;
  hasGaps_ = true;
}

void Trees::Compact() {
  std::erase(running_, nullptr);
  // In {A, null, C}, C moves from index 2 to 1; a stale slot_ would make Remove blank the wrong
  // entry.
  for (size_t i = 0; i < running_.size(); ++i) running_[i]->slot_ = static_cast<int>(i);
  hasGaps_ = false;
}

}  // namespace engine
