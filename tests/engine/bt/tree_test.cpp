/*
 * Drives behaviour trees through stops, switches, pauses, restarts and failures, and compares the
 * journal with the exact order of starts, updates and ends. Take empties the journal, so an
 * expected string covers only what happened since the previous Take. A stop or switch from outside
 * ends the running tasks within the call itself, while one asked for by a task's update waits
 * until the tick has unwound. In both cases the tasks of a new tree first start in the next frame.
 */
#include <stdexcept>

#include "tree_fixture.h"

namespace engine::bt {
namespace {

TEST_F(TreeTest, EveryWayOfStoppingGivesTheRunningTasksTheirEnd) {
  const struct {
    std::string_view how;
    std::function<void(Object&, BehaviorTree&)> stop;
  } cases[] = {
      {"DisableBehavior", [](Object&, BehaviorTree& tree) { tree.DisableBehavior(); }},
      {"component disabled", [](Object&, BehaviorTree& tree) { tree.SetEnabled(false); }},
      {"object deactivated", [](Object& agent, BehaviorTree&) { agent.SetActive(false); }},
      {"object destroyed", [](Object& agent, BehaviorTree&) { agent.Destroy(); }},
      {"component destroyed", [](Object&, BehaviorTree& tree) { tree.Destroy(); }},
      {"tree switched", [&](Object&, BehaviorTree& tree) { tree.SetTree(Tree("Other", Act("c", "R"))); }},
  };
  for (const auto& [how, stop] : cases) {
    Object& agent = engine.scene().Create(std::string(how));
    // Two of the cases destroy the agent, after which the reference is dead. The handle then tests
    // false and the clean-up below is skipped.
    Handle<Object> left = agent.handle();
    BehaviorTree& tree = agent.Add<BehaviorTree>(Tree("Two", Parallel(Act("a", "R"), Sequence(Act("b", "R")))));
    Frame();
    EXPECT_EQ(journal.Take(), "a( a:R b( b:R") << how;
    stop(agent, tree);
    EXPECT_EQ(journal.Take(), "a) b)") << how;  // at once, since no task of the tree was running
    // Lets a pending destruction finish, or the switched tree start its "c". The journal is
    // emptied afterwards so that nothing leaks into the next case.
    Frame();
    journal.Take();
    if (left) left->Destroy();
    Frame();
    journal.Take();
  }
}

TEST_F(TreeTest, ATaskSwitchingItsOwnTreeEndsItsRunAndTheNewTreeStartsNextTick) {
  BehaviorTree& tree = Run(Sequence(Act("a", "RS",
                                        [this](Script& self) {
                                          // Script counts an update before it calls back, so
                                          // updates() is already 2 during the second one. The
                                          // switch therefore comes with the answer S, which would
                                          // otherwise have moved the Sequence on to b.
                                          if (self.updates() == 2) self.tree()->SetTree(Tree("Next", Act("n", "R")));
                                        }),
                                    Act("b", "S")));
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:R");
  Frame();
  EXPECT_EQ(journal.Take(), "a:S a)");  // b does not start in the tick that switched
  EXPECT_EQ(tree.definition().name(), "Next");
  Frame();
  EXPECT_EQ(journal.Take(), "n( n:R");
}

TEST_F(TreeTest, StopsAndSwitchesFromInsideTheTreeWaitForItsStepToUnwind) {
  // Each case acts from inside b's update, with a running beside it. In that tick nothing further starts, and
  // the tasks still running get their end once the tick has unwound.
  const struct {
    std::string_view how;
    std::function<void(Script&)> act;
    std::string_view tick, next;
  } cases[] = {
      {"stop", [](Script& self) { self.tree()->DisableBehavior(); }, "a( a:R b( b:S b) a)", ""},
      {"pause", [](Script& self) { self.tree()->DisableBehavior(true); }, "a( a:R b( b:S b)", ""},
      {"switch", [this](Script& self) { self.tree()->SetTree(Tree("Next", Act("n", "R"))); }, "a( a:R b( b:S b) a)",
       "n( n:R"},
      {"destroy own object", [](Script& self) { self.owner()->Destroy(); }, "a( a:R b( b:S b) a)", ""},
      {"stop and start again",
       [](Script& self) {
         // The start does not cancel the stop: a still gets its end, and the next frame is a fresh
         // run. Since b acts again in that run, its journal looks just like the first.
         self.tree()->DisableBehavior();
         self.tree()->EnableBehavior();
       },
       "a( a:R b( b:S b) a)", "a( a:R b( b:S b) a)"},
      {"switch twice",
       [&](Script& self) {
         // Only the last tree asked for is ever started, so no "f(" may appear.
         self.tree()->SetTree(Tree("First", Act("f", "R")));
         self.tree()->SetTree(Tree("Second", Act("s", "R")));
       },
       "a( a:R b( b:S b) a)", "s( s:R"},
  };
  for (const auto& [how, act, tick, next] : cases) {
    Object& agent = engine.scene().Create(std::string(how));
    Handle<Object> left = agent.handle();
    // "never" follows b in the Sequence and "after" follows it in the Parallel. Neither may show
    // up in the journal, which proves that b's request holds back both kinds of successor.
    agent.Add<BehaviorTree>(
        Tree("Inside", Parallel(Act("a", "R"), Sequence(Act("b", "S", act), Act("never", "S")), Act("after", "R"))));
    Frame();
    EXPECT_EQ(journal.Take(), tick) << how;
    Frame();
    EXPECT_EQ(journal.Take(), next) << how;
    if (left) left->Destroy();
    Frame();
    journal.Take();
  }
}

// An action whose end asks for another tree.
class SwitchOnEnd : public Action {
 public:
  SwitchOnEnd(Journal* journal, TreeDefinition next) : journal_(journal), next_(std::move(next)) {}
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
  void OnEnd() override {
    journal_->Add("e)");
    // Runs while the tree is already being stopped or switched, so this request arrives in the
    // middle of another one.
    tree()->SetTree(next_);
  }

 private:
  Journal* journal_;
  TreeDefinition next_;
};

// Asking for "Asked" ends the running task, whose end asks for "FromEnd". That later request
// replaces the first, so "asked" never starts and n runs in the next frame.
TEST_F(TreeTest, AnEndThatSwitchesAgainStillSettles) {
  BehaviorTree& tree = Run(Do<SwitchOnEnd>(&journal, Tree("FromEnd", Act("n", "R"))));
  Frame();
  tree.SetTree(Tree("Asked", Act("asked", "R")));
  EXPECT_EQ(journal.Take(), "e)");
  EXPECT_EQ(tree.definition().name(), "FromEnd");  // the last one asked for wins
  Frame();
  EXPECT_EQ(journal.Take(), "n( n:R");
}

// An action that asks for its own tree again as soon as it is made.
class SwitchOnAwake : public Action {
 public:
  // Every switch makes a new task, which wakes and asks for the same switch again; without a limit
  // this would not end.
  void OnAwake() override { tree()->SetTree(tree()->definition()); }
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

TEST_F(TreeTest, ATreeThatSwitchesItselfAsItIsMadeIsLoggedNotLooped) {
  int errors = 0;
  engine.log().AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  BehaviorTree& tree = Run(Act("a", "R"));
  tree.SetTree(Tree("Restless", Do<SwitchOnAwake>()));
  // Counted before any frame runs: the repeated switching is cut short inside SetTree itself, with
  // a single error, and leaves a tree that can still run.
  EXPECT_EQ(errors, 1);
  Frame();
  EXPECT_TRUE(tree.running());
}

TEST_F(TreeTest, AFinishedTreeStopsOrRestartsFromItsRoot) {
  BehaviorTree& once = Run(Sequence(Act("a", "S"), Act("b", "S")));
  Frame();
  EXPECT_EQ(once.status(), TaskStatus::Success);
  EXPECT_FALSE(once.running());
  // A finished tree also leaves the module's running count, so the extra frame below adds nothing
  // to the journal.
  EXPECT_EQ(engine.trees().runningCount(), 0u);
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:S a) b( b:S b)");

  once.restartWhenComplete = true;
  // Setting restartWhenComplete does not revive a tree that has already finished; it needs this
  // explicit start. From then on each frame makes one whole pass, so two frames give two passes.
  once.EnableBehavior();
  Frame();
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:S a) b( b:S b) a( a:S a) b( b:S b)");
  EXPECT_TRUE(once.running());
}

TEST_F(TreeTest, APausedTreeKeepsItsRunningTasksAndResumesThem) {
  BehaviorTree& tree = Run(Act("a", "R"));
  // Makes disabling the component a pause rather than a stop. The journal then shows neither an
  // "a)" nor a second "a(", and the frame spent disabled adds no update.
  tree.pauseWhenDisabled = true;
  Frame();
  tree.SetEnabled(false);
  Frame();
  EXPECT_TRUE(tree.paused());
  tree.SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:R a:R");
}

TEST_F(TreeTest, LateStepReachesOnlyTasksStillRunning) {
  journal.late = true;
  Run(Sequence(Act("a", "S"), Parallel(Act("b", "R"), Act("c", "RS"))));
  // The module's own steps, so the test does not hang on where the frame calls them.
  engine.trees().Step();
  engine.trees().LateStep();
  // a ended during the step, so it gets no late update; b and c are still running and get theirs
  // after all the updates.
  EXPECT_EQ(journal.Take(), "a( a:S a) b( b:R c( c:R b~ c~");
  engine.trees().Step();
  engine.trees().LateStep();
  // c answers S in its second update and is gone before the late step, which leaves only b.
  EXPECT_EQ(journal.Take(), "b:R c:S c) b~");
}

TEST_F(TreeTest, ATaskThatThrowsFailsAndTheTreeGoesOn) {
  int errors = 0;
  engine.log().AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  // Script writes "a:S" before it calls back, so the journal shows a success that was never
  // returned. The exception counts as a failure, a still gets its end, and the Selector tries b.
  BehaviorTree& tree = Run(Selector(Act("a", "S", [](Script&) { throw std::runtime_error("broken"); }), Act("b", "S")));
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:S a) b( b:S b)");
  EXPECT_EQ(tree.status(), TaskStatus::Success);
  EXPECT_EQ(errors, 1);
}

TEST_F(TreeTest, AStartWaitsForTheComponentToBeEnabled) {
  Object& agent = engine.scene().Create("Parked");
  agent.SetActive(false);
  BehaviorTree& tree = agent.Add<BehaviorTree>(Tree("Later", Act("a", "R")));
  // Rules out the automatic start, so the run seen below can only come from the EnableBehavior
  // call, remembered until the object becomes active.
  tree.startWhenEnabled = false;
  tree.EnableBehavior();
  Frame();
  EXPECT_EQ(journal.Take(), "");
  agent.SetActive(true);
  Frame();
  EXPECT_EQ(journal.Take(), "a( a:R");
}

}  // namespace
}  // namespace engine::bt
