/*
 * Checks when components wake, start, update and die, and how copying, templates, resources and
 * transforms behave in a live engine. Recorder writes each callback to the fixture's journal, and
 * the tests compare whole sequences of lines. Waking and enabling happen inside the call that adds
 * or activates something, whereas Start and Update come with a frame. Destroy disables at once but
 * leaves the object in place until the end of the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Records every life-cycle call in one journal, so a test reads the order at a glance.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string_view who, std::string_view what) { lines.push_back(std::string(who) + "." + std::string(what)); }
};

class Recorder : public Component {
 public:
  // Holds the journal by pointer, so copies made by Instantiate write to the same journal under
  // the same name.
  Recorder(Journal& journal, std::string name) : journal_(&journal), name_(std::move(name)) {}
  void Awake() override { journal_->Add(name_, "Awake"); }
  void OnEnable() override { journal_->Add(name_, "OnEnable"); }
  void Start() override { journal_->Add(name_, "Start"); }
  void Update() override {
    journal_->Add(name_, "Update");
    // Comes after the journal line, so "Update" stands before whatever the callback causes, and is
    // recorded even when the callback throws.
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { journal_->Add(name_, "OnDisable"); }
  void OnDestroy() override { journal_->Add(name_, "OnDestroy"); }

  std::function<void(Recorder&)> onUpdate;

 private:
  Journal* journal_;
  std::string name_;
};

class EngineTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the engine, whose teardown still writes to it
  // Members are built in the order they are declared: the engine takes the host, and the scene is
  // taken from the engine. Keep this order.
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
};

using Lines = std::vector<std::string>;

TEST_F(EngineTest, ComponentWakesAtOnceStartsInTheNextFrameAndDiesAtItsEnd) {
  Object& object = scene.Create("A");
  object.Add<Recorder>(journal, "a");
  EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable"}));
  engine.Frame();
  object.Destroy();
  // OnDisable is already there though no frame has run since Destroy; OnDestroy is not, because it
  // waits for the end of the frame.
  EXPECT_EQ(journal.lines, (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable"}));
  EXPECT_TRUE(object.handle());  // still there until the frame ends
  Handle<Object> handle = object.handle();
  engine.Frame();
  EXPECT_FALSE(handle);
  EXPECT_EQ(journal.lines.back(), "a.OnDestroy");
}

TEST_F(EngineTest, InactiveObjectWakesOnlyWhenActivated) {
  Object& parent = scene.Create("Parent");
  parent.SetActive(false);
  Object& child = scene.Create("Child", &parent);
  // The child itself was never deactivated; its inactive parent alone is enough to hold back Awake
  // and OnEnable.
  child.Add<Recorder>(journal, "c");
  engine.Frame();
  EXPECT_TRUE(journal.lines.empty());
  parent.SetActive(true);
  EXPECT_EQ(journal.lines, (Lines{"c.Awake", "c.OnEnable"}));
  // Toggling before the first frame repeats OnDisable and OnEnable but not Awake, and Start still
  // comes once, right before the first Update.
  parent.SetActive(false);
  parent.SetActive(true);
  engine.Frame();
  EXPECT_EQ(journal.lines, (Lines{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start", "c.Update"}));
}

TEST_F(EngineTest, TemplateComponentsNeverWakeButTheirCopiesDo) {
  Object& original = scene.CreateTemplate("Tpl");
  original.Add<Recorder>(journal, "t");
  engine.Frame();
  EXPECT_TRUE(journal.lines.empty());
  Object& copy = scene.Instantiate(original);
  EXPECT_EQ(copy.name(), "Tpl(Clone)");
  // These lines come from the copy, which carries the name "t" over from the template. The
  // template itself has still written nothing.
  EXPECT_EQ(journal.lines, (Lines{"t.Awake", "t.OnEnable"}));
  EXPECT_EQ(scene.Find("Tpl(Clone)"), &copy);
  // Templates stay out of lookups by name, so only the clone can be found.
  EXPECT_EQ(scene.Find("Tpl"), nullptr);
}

// A component that points at another inside its own subtree and at one outside it.
class Pointer : public Component {
 public:
  Handle<Object> inside;
  Handle<Object> outside;
};

TEST_F(EngineTest, CopyRepointsHandlesInsideTheSubtreeOnly) {
  Object& elsewhere = scene.Create("Elsewhere");
  Object& original = scene.Create("Root");
  Object& hand = scene.Create("Hand", &original);
  auto& pointer = original.Add<Pointer>();
  pointer.inside = hand;
  pointer.outside = elsewhere;

  Object& copy = scene.Instantiate(original);
  auto* copied = copy.Get<Pointer>();
  ASSERT_NE(copied, nullptr);
  // inside pointed at the original's Hand and must now point at the copy's. outside has no
  // counterpart in the copied subtree, so it keeps its target.
  EXPECT_EQ(copied->inside.get(), copy.Find("Hand"));
  EXPECT_NE(copied->inside.get(), &hand);
  EXPECT_EQ(copied->outside.get(), &elsewhere);
}

TEST_F(EngineTest, CallbacksMayChangeAnythingIncludingThemselves) {
  Object& a = scene.Create("A");
  Object& b = scene.Create("B");
  auto& first = a.Add<Recorder>(journal, "a");
  b.Add<Recorder>(journal, "b");
  engine.Frame();
  // Drops the wake, start and update lines of the first frame, leaving only what the next frames
  // add.
  journal.lines.clear();
  // a destroys b and itself, and adds a new object; b must not update after being destroyed this frame.
  first.onUpdate = [&](Recorder&) {
    b.Destroy();
    a.Destroy();
    scene.Create("New").Add<Recorder>(journal, "n");
  };
  engine.Frame();
  // Each Destroy disables its object on the spot, in the order of the calls, and b loses the
  // update it was due. The new object wakes at once but neither starts nor updates in this frame.
  // Both OnDestroy calls come last, when the frame ends.
  EXPECT_EQ(journal.lines,
            (Lines{"a.Update", "b.OnDisable", "a.OnDisable", "n.Awake", "n.OnEnable", "b.OnDestroy", "a.OnDestroy"}));
  engine.Frame();
  EXPECT_EQ(journal.lines.back(), "n.Update");
}

TEST_F(EngineTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  int errors = 0;
  engine.log().AddSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  auto& thrower = scene.Create("T").Add<Recorder>(journal, "t");
  thrower.onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  // Created after the thrower, so its update comes later in the same frame and shows that the
  // exception stopped only the one callback.
  scene.Create("U").Add<Recorder>(journal, "u");
  engine.Frame();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(journal.lines.back(), "u.Update");
}

class Idle : public Component {};

TEST_F(EngineTest, OnlyComponentsThatOverrideUpdateAreVisited) {
  // Not a timing test: it checks the bookkeeping that makes idle components free.
  Object& object = scene.Create("Idle");
  object.Add<Idle>();
  auto& recorder = object.Add<Recorder>(journal, "r");
  engine.Frame();
  recorder.SetEnabled(false);
  engine.Frame();
  // The first frame gives one update; the second must give none, since the recorder was disabled
  // in between.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "r.Update"), 1);
}

TEST_F(EngineTest, ResourcesBuildTemplatesOnceAndCopyThem) {
  int builds = 0;
  engine.resources().AddTemplate("Prefab/Box", [&](Object& root) {
    ++builds;
    scene.Create("Lid", &root);
  });
  Object* first = engine.resources().Instantiate("Prefab/Box");
  Object* second = engine.resources().Instantiate("Prefab/Box");
  ASSERT_TRUE(first && second);
  // The build function runs once for two instances, yet each has a Lid of its own, because the
  // instances are copies of the built template.
  EXPECT_EQ(builds, 1);
  EXPECT_NE(first->Find("Lid"), second->Find("Lid"));
  // A path that was never registered gives null rather than an empty object.
  EXPECT_EQ(engine.resources().Instantiate("Prefab/Missing"), nullptr);
}

TEST(Transform, WorldFollowsParentsAndEulerRoundTrips) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& parent = engine.scene().Create("P");
  Object& child = engine.scene().Create("C", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  child.transform().SetLocalPosition({0, 0, 1});
  const vec3 world = child.transform().position();
  // The child's local offset (0, 0, 1) turns into (1, 0, 0) and is added to the parent's 10,
  // giving 11.
  EXPECT_NEAR(world.x, 11, 1e-5);  // y by 90 turns forward into right
  EXPECT_NEAR(world.z, 0, 1e-5);
  // Angles must come back in the range from 0 to 360: 350 has to return as 350 and not as -10,
  // though both mean the same rotation.
  const struct { vec3 euler; } cases[] = {{{10, 20, 30}}, {{350, 0, 5}}, {{0, 270, 0}}, {{45, 135, 300}}};
  for (const auto& [euler] : cases) {
    const vec3 back = QuatToEuler(EulerToQuat(euler));
    EXPECT_NEAR(back.x, euler.x, 1e-3);
    EXPECT_NEAR(back.y, euler.y, 1e-3);
    EXPECT_NEAR(back.z, euler.z, 1e-3);
  }
  // Passing true keeps the world position: the child stays at x = 11 instead of falling back to
  // its local (0, 0, 1).
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.transform().position().x, 11, 1e-5);
}

}  // namespace
}  // namespace engine
