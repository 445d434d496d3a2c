/*
 * Checks how tasks exchange values through named variables: which tasks see the same one, what a
 * clash of types does, and what a copied tree points at. Put writes and Peek reads as they start,
 * so a Sequence of them passes a value along within one frame. The owner reaches the same
 * variables from outside through the tree's variables().
 */
#include "tree_fixture.h"

namespace engine::bt {
namespace {

// Writes a value into the variable it names.
class Put : public Action {
 public:
  Put(const std::string& name, int value) : target_(name), value_(value) {}
  void OnStart() override { target_.Set(value_); }

 private:
  Shared<int> target_;
  int value_;
};

// Reports what the variable it names holds.
class Peek : public Action {
 public:
  Peek(const std::string& name, int* seen) : source_(name), seen_(seen) {}
  void OnStart() override { *seen_ = *source_; }

 private:
  Shared<int> source_;
  int* seen_;
};

// Both Peeks of the first tree write to seen, while the second tree's Peek has its own output, so
// the two trees can be told apart.
TEST_F(TreeTest, TasksNamingOneVariableShareItWithinTheirTreeOnly) {
  int seen = -1;
  int elsewhere = -1;
  BehaviorTree& tree = Run(Sequence(Do<Put>("Target", 7), Do<Peek>("Target", &seen), Do<Peek>("Other", &seen)));
  tree.variables().Set("Other", 1);  // set by the owner before the first tick
  Object& second = engine.scene().Create("Second");
  second.Add<BehaviorTree>(Tree("Second", Do<Peek>("Target", &elsewhere)));
  Frame();
  // The first Peek stored 7 here and the second replaced it with the 1 set by the owner.
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(*tree.variables().Get<int>("Target"), 7);
  // No longer -1, so the second tree did run; its own "Target" still held the default 0, not 7.
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(TreeTest, AVariableNamedWithTwoTypesIsReportedAndNeitherTaskBreaks) {
  std::vector<std::string> errors;
  engine.log().AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  int seen = -1;
  // Is reads "Target" as a bool and Peek as an int. The bool keeps the name, which is why the
  // lookup as int below finds nothing.
  BehaviorTree& tree = Run(Sequence(Is("Target"), Do<Peek>("Target", &seen)));
  tree.variables().Set("Target", true);
  Frame();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Target"), std::string::npos);
  EXPECT_EQ(seen, 0);  // the int task got a variable of its own
  EXPECT_EQ(tree.variables().Get<int>("Target"), nullptr);
}

TEST(SharedVariable, OutsideATreeItIsPrivateAndAValueMakesANewOne) {
  Shared<int> named("Count");
  Shared<int> other("Count");
  EXPECT_FALSE(named.SameAs(other));
  Shared<vec3> offset = vec3(0, 1, 0);
  EXPECT_EQ(offset->y, 1);
  Shared<bool> flag = true;
  EXPECT_TRUE(*flag);
  Shared<std::string> text = "Name";  // a string names a variable; its value comes with Set
  text.Set("hello");
  EXPECT_EQ(*text, "hello");
}

TEST_F(TreeTest, CopiesOfATreeMakeTheirOwnTasksAndPointTheirVariablesAtTheirOwnSubtree) {
  Object& model = engine.scene().CreateTemplate("Waiter");
  Object& seat = engine.scene().Create("Seat", &model);
  BehaviorTree& original = model.Add<BehaviorTree>(Tree("Seated", Act("a", "R")));
  original.variables().Set("Seat", seat.handle());

  Object& first = engine.scene().Instantiate(model);
  Object& second = engine.scene().Instantiate(model);
  Frame();
  // Two starts for three trees: one for each copy and none for the template.
  EXPECT_EQ(journal.Take(), "a( a:R a( a:R");
  auto* copied = first.Get<BehaviorTree>()->variables().Get<Handle<Object>>("Seat");
  ASSERT_NE(copied, nullptr);
  // The variable was set to the template's Seat, yet each copy must refer to the Seat beneath
  // itself.
  EXPECT_EQ(copied->get(), first.Find("Seat"));
  EXPECT_NE(first.Get<BehaviorTree>()->root(), second.Get<BehaviorTree>()->root());
  EXPECT_EQ(original.root(), nullptr);  // a template's tree never starts
}

}  // namespace
}  // namespace engine::bt
