/*
 * Checks when a changed condition cuts off a branch that is already running. The tests run a
 * frame, change a tree variable, run another frame and compare the journal. There "call?n" is a
 * condition answering no, "idle(" a task starting, "idle:R" an update that stays running, and
 * "idle)" its end.
 */
#include "tree_fixture.h"

namespace engine::bt {
namespace {

TEST_F(TreeTest, LowerPriorityAbortCutsTheLaterBranchWhenItsConditionTurns) {
  BehaviorTree& tree = Run(Selector(Sequence(Abort::LowerPriority, Is("call"), Act("serve", "R")), Act("idle", "R")));
  Frame();
  Frame();
  // In the second frame the condition is asked again, but idle goes on without a new start.
  EXPECT_EQ(journal.Take(), "call?n idle( idle:R call?n idle:R");

  tree.variables().Set("call", true);
  Frame();
  // The idle branch ends before the aborting branch runs again, from its start.
  EXPECT_EQ(journal.Take(), "call?y idle) call?y serve( serve:R");
}

TEST_F(TreeTest, SelfAbortCutsItsOwnRunningChildWhenItsConditionTurns) {
  BehaviorTree& tree = Run(Sequence(Abort::Self, Is("ok"), Act("work", "R")));
  tree.variables().Set("ok", true);
  Frame();
  EXPECT_EQ(journal.Take(), "ok?y work( work:R");

  tree.variables().Set("ok", false);
  Frame();
  // The condition is asked twice: once by the watch, which ends the work, and again when the
  // sequence runs anew and fails on it.
  EXPECT_EQ(journal.Take(), "ok?n work) ok?n");
  EXPECT_EQ(tree.status(), TaskStatus::Failure);
}

TEST_F(TreeTest, OnlyTheAbortsAskedForAreWatched) {
  struct Case {
    Abort abort;
    bool selfCuts, lowerCuts;
  };
  const Case cases[] = {{Abort::None, false, false},
                        {Abort::Self, true, false},
                        {Abort::LowerPriority, false, true},
                        {Abort::Both, true, true}};
  for (const auto& [abort, selfCuts, lowerCuts] : cases) {
    // Self: the running child is the sequence's own; lower priority: it is the selector's later branch.
    Object& selfAgent = engine.scene().Create("self");
    BehaviorTree& self = selfAgent.Add<BehaviorTree>(Tree("Self", Sequence(abort, Is("ok"), Act("work", "R"))));
    self.variables().Set("ok", true);
    Object& lowerAgent = engine.scene().Create("lower");
    BehaviorTree& lower = lowerAgent.Add<BehaviorTree>(
        Tree("Lower", Selector(Sequence(abort, Is("call"), Act("serve", "R")), Act("idle", "R"))));
    Frame();
    self.variables().Set("ok", false);
    lower.variables().Set("call", true);
    Frame();
    // A cut sequence fails on its condition, which ends the tree.
    EXPECT_EQ(!self.running(), selfCuts) << static_cast<int>(abort);
    // Both trees write to one journal, but only the lower tree has an idle task.
    EXPECT_EQ(journal.text.find("idle)") != std::string::npos, lowerCuts) << static_cast<int>(abort);
    journal.Take();
    selfAgent.Destroy();
    lowerAgent.Destroy();
    Frame();
    // Destroying a running tree may write more words, which mustn't reach the next case.
    journal.Take();
  }
}

}  // namespace
}  // namespace engine::bt
