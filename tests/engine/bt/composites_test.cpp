/*
 * Checks composite nodes by the exact order in which their children are called and by the answer
 * of the tree. A test task gets a string with one answer for each update, S, F or R for success,
 * failure and still running; the last letter repeats when the string runs out. In the journal "a("
 * is a start, "a:S" an update and "a)" an end. Most rules stand in one table, while shared
 * variables, random order and endless repeats have tests of their own.
 */
#include <set>

#include "tree_fixture.h"

namespace engine::bt {
namespace {

// Each composite's order of calls and its answer, frame by frame (frames joined by " | ").
TEST_F(TreeTest, CompositesRunTheirChildrenInOrderAndAnswerByTheirRule) {
  struct Case {
    std::string_view what;
    // A function, so that each tree is built only when its case runs.
    std::function<Node()> tree;
    std::string_view journal;
    TaskStatus answer;
  };
  // Where one child decides the result, the others still get their end call. In "a( a:R b( b:R |
  // a:R b:F b) a)" b fails in the second frame, and a, still running, is closed after it.
  const Case cases[] = {
      {"sequence runs all", [&] { return Sequence(Act("a", "S"), Act("b", "RS")); }, "a( a:S a) b( b:R | b:S b)",
       TaskStatus::Success},
      {"sequence stops at a failure", [&] { return Sequence(Act("a", "F"), Act("b", "S")); }, "a( a:F a)",
       TaskStatus::Failure},
      {"selector stops at a success", [&] { return Selector(Act("a", "F"), Act("b", "S"), Act("c", "S")); },
       "a( a:F a) b( b:S b)", TaskStatus::Success},
      {"selector fails when all fail", [&] { return Selector(Act("a", "F"), Act("b", "F")); }, "a( a:F a) b( b:F b)",
       TaskStatus::Failure},
      {"parallel waits for all", [&] { return Parallel(Act("a", "RS"), Act("b", "S")); }, "a( a:R b( b:S b) | a:S a)",
       TaskStatus::Success},
      {"parallel fails with one and ends the rest", [&] { return Parallel(Act("a", "R"), Act("b", "RF")); },
       "a( a:R b( b:R | a:R b:F b) a)", TaskStatus::Failure},
      {"parallel selector succeeds with one", [&] { return ParallelSelector(Act("a", "R"), Act("b", "RS")); },
       "a( a:R b( b:R | a:R b:S b) a)", TaskStatus::Success},
      {"parallel selector fails when all fail", [&] { return ParallelSelector(Act("a", "F"), Act("b", "RF")); },
       "a( a:F a) b( b:R | b:F b)", TaskStatus::Failure},
      {"race takes the first to finish", [&] { return Race(Act("a", "RRS"), Act("b", "RF")); },
       "a( a:R b( b:R | a:R b:F b) a)", TaskStatus::Failure},
      {"repeat counts passes, one a frame", [&] { return Repeat(3, Act("a", "S")); },
       "a( a:S a) | a( a:S a) | a( a:S a)", TaskStatus::Success},
      {"repeat until failure", [&] { return RepeatUntil(TaskStatus::Failure, Act("a", "SF")); },
       "a( a:S a) | a( a:F a)", TaskStatus::Success},
      {"repeat until success", [&] { return RepeatUntil(TaskStatus::Success, Act("a", "FRS")); },
       "a( a:F a) | a( a:R | a:S a)", TaskStatus::Success},
      {"succeed", [&] { return Succeed(Act("a", "F")); }, "a( a:F a)", TaskStatus::Success},
      {"empty sequence", [&] { return Sequence(); }, "", TaskStatus::Success},
      {"empty selector", [&] { return Selector(); }, "", TaskStatus::Failure},
  };
  for (const Case& c : cases) {
    Object& agent = engine.scene().Create(std::string(c.what));
    BehaviorTree& tree = agent.Add<BehaviorTree>(Tree("Case", c.tree()));
    std::string frames;
    // The limit of ten frames keeps a tree that doesn't finish from hanging the test; the longest
    // case here takes three.
    for (int frame = 0; frame < 10 && tree.status() == TaskStatus::Running; ++frame) {
      Frame();
      const std::string words = journal.Take();
      // The separator goes only between frames that wrote something, so an empty composite gives
      // an empty string.
      if (!frames.empty() && !words.empty()) frames += " | ";
      frames += words;
    }
    EXPECT_EQ(frames, c.journal) << c.what;
    EXPECT_EQ(tree.status(), c.answer) << c.what;
    EXPECT_FALSE(tree.running()) << c.what;
    agent.Destroy();
  }
}

TEST_F(TreeTest, RepeatReadsItsSharedCountAndFlagBeforeEachPass) {
  // A pass may shorten the loop by lowering the count it runs on, or end it by clearing the flag.
  BehaviorTree& counted = Run(Sequence(
      Repeat("Passes", Act("a", "S",
                           [&](Script&) {
                             // A reference, so the write changes the variable that the loop runs
                             // on. The first pass lowers 3 to 2, which makes the second pass the
                             // last.
                             int& passes = *object.Get<BehaviorTree>()->variables().Get<int>("Passes");
                             if (passes == 3) passes = 2;
                           })),
      RepeatWhile("Again", Act("b", "S", [&](Script& script) { script.tree()->variables().Set("Again", false); }))));
  // Set after the tree is built but before its first frame, so the first pass already sees 3 and
  // true.
  counted.variables().Set("Passes", 3);
  counted.variables().Set("Again", true);
  ASSERT_TRUE(FramesUntil([&] { return !counted.running(); }));
  // Two passes of a, by the lowered count, and one of b, which clears its own flag.
  EXPECT_EQ(journal.Take(), "a( a:S a) a( a:S a) b( b:S b)");
  EXPECT_EQ(counted.status(), TaskStatus::Success);
}

TEST_F(TreeTest, RandomSelectorTriesEveryChildInAnOrderNewEachRun) {
  BehaviorTree& any = Run(RandomSelector(Act("a", "S"), Act("b", "S"), Act("c", "S")));
  // Starts the tree over after each run, so each frame of the loop below is a new run with a new
  // order.
  any.restartWhenComplete = true;
  std::set<std::string> firsts;
  for (int run = 0; run < 30; ++run) {
    Frame();
    const std::string words = journal.Take();
    // The names are one letter long, so one child's words have the same length whichever child
    // ran. A second child would make them longer.
    EXPECT_EQ(words.size(), std::string("a( a:S a)").size()) << words;  // one child, the first to succeed
    firsts.insert(words.substr(0, 1));
  }
  // With even odds, 30 runs would leave out one of the three about once in 60,000 tries.
  EXPECT_EQ(firsts, (std::set<std::string>{"a", "b", "c"}));

  BehaviorTree& none = engine.scene().Create("None").Add<BehaviorTree>(
      Tree("None", RandomSelector(Act("x", "F"), Act("y", "F"), Act("z", "F"))));
  Frame();
  const std::string tried = journal.Take();
  // Only the presence of each name is checked, since the order is random. All three must fail
  // within the one frame before the selector does.
  for (const char* name : {"x(", "y(", "z("}) EXPECT_NE(tried.find(name), std::string::npos) << tried;
  EXPECT_EQ(none.status(), TaskStatus::Failure);
}

TEST_F(TreeTest, RepeatingAnInstantChildForeverTakesOnePassAFrame) {
  // The child finishes within its frame and the repeat has no end. If the passes weren't spread
  // over frames, the first Frame() wouldn't return.
  Run(Repeat(Act("a", "S")));
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(journal.Take(), "a( a:S a) a( a:S a) a( a:S a)");
}

}  // namespace
}  // namespace engine::bt
