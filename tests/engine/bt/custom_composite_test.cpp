#include "tree_fixture.h"

namespace engine::bt {
namespace {

// A composite of the kind games write: it asks before each child whether to go on (stopping with Success while
// the shared "carrying" holds), and a failing child does not stop it. Every hook writes to the journal.
class Gate : public Composite {
 public:
  explicit Gate(Journal* journal, Abort aborts = Abort::None) : journal_(journal), carrying_("carrying") {
    abort = aborts;
  }

  void OnStart() override { journal_->Add("G("); }
  bool CanExecute() override {
    journal_->Add("G?" + std::to_string(childIndex));
    if (*carrying_) {
      executionStatus = TaskStatus::Success;
      return false;
    }
    return childIndex < childCount();
  }
  void OnChildStarted() override { journal_->Add("G+"); }
  void OnChildExecuted(TaskStatus status) override {
    journal_->Add(std::string("G=") + Letter(status));
    ++childIndex;
    executionStatus = status;
  }
  void OnConditionalAbort(int index) override {
    journal_->Add("G@" + std::to_string(index));
    Composite::OnConditionalAbort(index);
  }
  void OnEnd() override { journal_->Add("G)"); }

 private:
  Journal* journal_;
  Shared<bool> carrying_;
};

TEST_F(TreeTest, CustomCompositeHooksComeInOrderAndItsIndexStartsOverEachRun) {
  BehaviorTree& tree = Run(Custom<Gate>(&journal)(Act("a", "F"), Act("b", "S")));
  tree.restartWhenComplete = true;
  Frame();
  EXPECT_EQ(journal.Take(), "G( G?0 G+ a( a:F a) G=F G?1 G+ b( b:S b) G=S G?2 G)");
  EXPECT_EQ(tree.status(), TaskStatus::Success);

  tree.variables().Set("carrying", true);
  Frame();
  EXPECT_EQ(journal.Take(), "G( G?0 G)");
}

TEST_F(TreeTest, CustomCompositeHearsAConditionalAbortAndGoesOnFromThatChild) {
  BehaviorTree& tree = Run(Custom<Gate>(&journal, Abort::Self)(Is("ok"), Act("a", "R")));
  tree.variables().Set("ok", true);
  Frame();
  EXPECT_EQ(journal.Take(), "G( G?0 G+ ok?y G=S G?1 G+ a( a:R");

  tree.variables().Set("ok", false);
  Frame();
  EXPECT_EQ(journal.Take(), "ok?n a) G@0 G?0 G+ ok?n G=F G?1 G+ a( a:R");
}

// A composite that may refuse to run at all, deciding when it starts.
class Gatekeeper : public Composite {
 public:
  explicit Gatekeeper(bool open) : open_(open) {}
  void OnStart() override {
    if (!open_) executionStatus = TaskStatus::Failure;
  }

 private:
  bool open_;
};

TEST_F(TreeTest, ACompositeThatFailsAtItsStartRunsNoChild) {
  BehaviorTree& shut = Run(Custom<Gatekeeper>(false)(Act("a", "S")));
  Frame();
  EXPECT_EQ(journal.Take(), "");
  EXPECT_EQ(shut.status(), TaskStatus::Failure);
}

}  // namespace
}  // namespace engine::bt
