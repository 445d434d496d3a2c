/*
 * Drives guide chains by hand and compares a written journal with the order in which steps start,
 * update and end. A chain's Init either links it to the manager, which starts its first step, or,
 * when the chain is saved as finished, only checks it. Each manager update then moves every active
 * chain on by a frame, and the end of the last step saves the chain under its key. The later tests
 * cover two real guides: the VIP guide, and the repair of the worn reception, which is fed with
 * injected taps.
 */
#include "progression/guide/guide_chain_mgr.h"

#include <functional>
#include <string>
#include <vector>

#include "../../train/train_test.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "framework/pool/object_pool.h"
#include "progression/guide/guide_chains.h"
#include "progression/guide/guide_first_customer.h"

namespace game {
namespace {

using framework::LocalSave;
using framework::Send;
using framework::SendType;

// Writes what happens to a step, by name, into a shared journal.
class RecordingNode : public GuideNode {
 public:
  // framesToRun is the number of updates the step lasts; 0 makes it over as soon as it starts.
  RecordingNode(std::vector<std::string>& journal, std::string name, int framesToRun)
      : journal_(&journal), name_(std::move(name)), framesLeft_(framesToRun) {}
  void Start() override {
    journal_->push_back(name_ + ".Start");
    if (framesLeft_ == 0) isOver = true;
  }
  void Update() override {
    journal_->push_back(name_ + ".Update");
    // With 2 frames the counter goes 2, 1, 0 and the second update ends the step. A step of 0
    // frames drops to -1 here, which is why the test is <= 0 and not == 0.
    if (--framesLeft_ <= 0) isOver = true;
  }
  void Over() override { journal_->push_back(name_ + ".Over"); }

 private:
  std::vector<std::string>* journal_;
  std::string name_;
  int framesLeft_;
};

// Journals the chain's own hooks under its key, so the entries of several chains can share one
// journal and still be told apart. The journal is only pointed to and must outlive the chain.
class RecordingChain : public GuideChain {
 public:
  RecordingChain(std::vector<std::string>& journal, std::string key, bool force = false)
      : GuideChain(std::move(key), false, force), journal_(&journal) {}
  void Add(std::string name, int frames) {
    guideChain.push_back(std::make_unique<RecordingNode>(*journal_, std::move(name), frames));
  }

 protected:
  void WhenOver() override { journal_->push_back(LogOverKey + ".WhenOver"); }
  void Check() override { journal_->push_back(LogOverKey + ".Check"); }
  void DOListen() override {
    journal_->push_back(LogOverKey + ".Listen");
    // Without this link the manager would not know the chain, and no step would start.
    LinkToMgr();
  }

 private:
  std::vector<std::string>* journal_;
};

class GuideChainTest : public testing::TrainTest {
 protected:
  static GuideChainMgr& Guides() { return GuideChainMgr::Instance(); }
  std::vector<std::string> journal;
};

TEST_F(GuideChainTest, StepsRunInOrderAndTheEndSavesTheChainOnce) {
  Start();
  RecordingChain chain(journal, "TestChain");
  chain.Add("a", 2);
  chain.Add("b", 0);  // over in its Start: still gets one frame
  chain.Init();
  EXPECT_TRUE(Guides().InGuide());
  EXPECT_FALSE(Guides().InForceGuide());
  // Step a takes two updates and b one, so four frames are enough for both.
  for (int frame = 0; frame < 4; ++frame) Guides().Update();

  const std::vector<std::string> expected{"TestChain.Listen", "a.Start",  "a.Update", "a.Update",          "a.Over",
                                          "b.Start",          "b.Update", "b.Over",   "TestChain.WhenOver"};
  EXPECT_EQ(journal, expected);
  EXPECT_FALSE(Guides().InGuide());
  EXPECT_TRUE(LocalSave::GetBool("TestChain", false));
  // The saved flag would look the same after two endings; the count of log lines is what proves
  // there was one.
  EXPECT_EQ(Logged(engine::LogLevel::Info, "TestChain结束引导"), 1);
}

TEST_F(GuideChainTest, AChainCutShortReplaysFromItsFirstStepAndAFinishedOneNeverStarts) {
  Start();
  {
    RecordingChain chain(journal, "TestChain");
    chain.Add("a", 1);
    chain.Add("b", 5);
    chain.Init();
    Guides().Update();  // a ends, b starts: then the game quits
    // The chain is a local of this block and the manager does not own it, so its entry is removed
    // before the chain is destroyed.
    Guides().ActiverGuideChains.clear();
  }
  Restart();
  journal.clear();
  RecordingChain again(journal, "TestChain");
  again.Add("a", 1);
  again.Init();
  // Guards the index below: entry 0 is the Listen, entry 1 the first step, already started by Init
  // without an update.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[1], "a.Start");
  Guides().Update();
  EXPECT_TRUE(LocalSave::GetBool("TestChain", false));

  Restart();
  journal.clear();
  RecordingChain finished(journal, "TestChain");
  finished.Add("a", 1);
  finished.Init();
  // Check alone, with no Listen, means the saved flag kept the chain from linking itself.
  EXPECT_EQ(journal, std::vector<std::string>{"TestChain.Check"});
  EXPECT_FALSE(Guides().InGuide());
}

// A chain that ends must not make the walk skip the one after it; one started during the walk runs at once.
TEST_F(GuideChainTest, TheWalkSkipsNoChainAndRunsOneStartedDuringIt) {
  Start();
  RecordingChain first(journal, "First");
  RecordingChain second(journal, "Second", true);
  RecordingChain late(journal, "Late");
  first.Add("f", 1);
  second.Add("s", 2);
  late.Add("l", 1);
  first.Init();
  second.Init();
  // One forced chain among the active ones is enough; First is not forced.
  EXPECT_TRUE(Guides().InForceGuide());
  journal.clear();
  Guides().Update();  // First ends here
  // Second gets its update in the same pass in which First is removed. That is the first of its
  // two frames, so it is still active afterwards.
  EXPECT_EQ(journal, (std::vector<std::string>{"f.Update", "f.Over", "First.WhenOver", "s.Update"}));

  journal.clear();
  // Added directly and not through Init, so the journal has no Late.Listen. Its first step starts
  // at once, before the next update, and the chain is walked after Second.
  Guides().AddGuideChain(late);
  Guides().Update();
  EXPECT_EQ(journal, (std::vector<std::string>{"l.Start", "s.Update", "s.Over", "Second.WhenOver", "l.Update", "l.Over",
                                               "Late.WhenOver"}));
  EXPECT_FALSE(Guides().InForceGuide());
}

// With no VIP to point at, the forced guide must not hold the reception and the cleaners still.
TEST_F(GuideChainTest, TheVipGuideWithoutAVipEndsAtOnceAndIsNotOfferedAgain) {
  Start();
  GuideClickRichMan chain;
  // Init only makes the chain wait for the message; it does not start a guide by itself.
  chain.Init();
  EXPECT_FALSE(Guides().InGuide());
  Send::SendMsg(SendType::RichManCanClick, {});
  // Stops at the first frame that finds the guide running, so that the explicit Update below is
  // the one seen to end it.
  for (int frame = 0; frame < 3 && !Guides().InGuide(); ++frame) engine::Engine::Current().Frame();
  ASSERT_TRUE(Guides().InForceGuide());
  Guides().Update();
  EXPECT_FALSE(Guides().InForceGuide());
  EXPECT_TRUE(LocalSave::GetBool("GuideClickRichMan", false));
  Send::SendMsg(SendType::RichManCanClick, {});
  // As many frames as the first message was allowed, so a second start would have had time to
  // show.
  for (int frame = 0; frame < 3; ++frame) engine::Engine::Current().Frame();
  EXPECT_FALSE(Guides().InGuide());
}

// Children are ordered by number because their names would sort wrongly as text, "chip (12)"
// before "chip (2)". Text after the digits is ignored, an earlier run loses to a later one (a1b22
// gives 22), and a name without digits counts as 0.
TEST(GuideFirstCustomerViewState, OrdersChildrenByTheLastRunOfDigits) {
  const struct {
    std::string_view name;
    int number;
  } cases[] = {{"chip (12)", 12}, {"a1b22", 22}, {"Dust", 0}, {"Pos (3) x", 3}, {"7", 7}};
  for (const auto& [name, number] : cases) EXPECT_EQ(GuideFirstCustomerViewState::NameNumber(name), number) << name;
}

// A worn carriage of three patches (named out of order, one hand position short) and its dust.
void BuildWorn(engine::Object& root) {
  auto& scene = engine::Engine::Current().scene();
  auto group = [&](const char* name, std::vector<std::string> children) {
    engine::Object& parent = scene.Create(name, &root);
    for (auto& child : children) scene.Create(std::move(child), &parent);
  };
  group("chip", {"chip (3)", "chip (1)", "chip (2)"});
  // Two effects and two hand positions for three patches: the third patch has neither, which the
  // step checks below rely on.
  group("Upgrade", {"fx (2)", "fx (1)"});
  group("Smokes", {"smoke (1)", "smoke (2)", "smoke (3)"});
  group("GuideHandPos", {"pos (2)", "pos (1)"});
  scene.Create("Dust", &root);
}

// Runs a step's frame inside the engine's frame, where the pointer's press of that frame can be seen.
class EveryFrame : public engine::Component {
 public:
  void Update() override {
    // Stays empty until the caller assigns it after adding the component, and an empty
    // std::function throws when called.
    if (call) call();
  }
  std::function<void()> call;
};

TEST_F(GuideChainTest, TheRepairNeedsOneTapAPatchAndOneForTheDust) {
  Start();
  // The pool and the template have to be in place before the worn reception is shown, as it is
  // built from them.
  framework::ObjectPool::Instance().Init();
  engine::Engine::Current().resources().AddTemplate("Prefab/Carriage/Train worn", BuildWorn);
  GuideFirstCustomerViewState::ShowWornReception();
  engine::Object* worn = GuideFirstCustomerViewState::wornReception();
  ASSERT_NE(worn, nullptr);

  const auto steps = GuideFirstCustomerRepairNode::GetRepairSteps();
  // Three patches and the dust, which comes last.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].ShowWhenRepair->name(), "chip (1)");
  EXPECT_EQ(steps[0].GuideTarget->name(), "pos (1)");
  EXPECT_EQ(steps[2].GuideTarget->name(), "chip (3)");  // no third hand position: the patch itself
  EXPECT_FALSE(steps[2].Effect);
  EXPECT_EQ(steps[3].HideWhenRepair->name(), "Dust");
  // Before the repair a patch is hidden and its smoke visible; mending a patch is what shows it.
  EXPECT_FALSE(worn->Find("chip/chip (1)")->activeSelf());
  EXPECT_TRUE(worn->Find("Smokes/smoke (1)")->activeSelf());

  GuideFirstCustomerRepairNode node;
  node.Start();
  // The lambda holds the local node by reference, so no frame may run once the test has ended.
  engine::Engine::Current().scene().Create("Driver").Add<EveryFrame>().call = [&node] { node.Update(); };
  auto& input = engine::Engine::Current().input();
  for (int tap = 0; tap < 4; ++tap) {
    // Checked before each tap, including the fourth: three patches done are not yet a finished
    // repair.
    EXPECT_FALSE(node.IsOver()) << tap;
    // Press and release get a frame each. If the release frame counted as well, the node would be
    // over after two rounds and the check above would fail.
    input.InjectPointer(engine::PointerPhase::Down, {100, 100});
    engine::Engine::Current().Frame();
    input.InjectPointer(engine::PointerPhase::Up, {100, 100});
    engine::Engine::Current().Frame();  // a release is no tap
  }
  EXPECT_TRUE(node.IsOver());
  // The worn carriage is gone as soon as the last tap is handled, before Over is called, so the
  // pointer taken at the top must not be used from here on.
  EXPECT_EQ(GuideFirstCustomerViewState::wornReception(), nullptr);
  node.Over();
}

}  // namespace
}  // namespace game
