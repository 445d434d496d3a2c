// A tree written the way content writes one, on real objects: a waiter idles until someone calls, walks over
// and serves the call.
#include <deque>

#include "tree_fixture.h"

namespace engine::bt {
namespace {

struct Calls : Component {
  // The oldest call is at the front: HasCall only reads it there, and Serve removes it once the
  // walk is over.
  std::deque<Handle<Object>> waiting;
  int served = 0;
};

// Takes the oldest call into "Target".
class HasCall : public Conditional {
 public:
  HasCall() : target_("Target") {}
  TaskStatus OnUpdate() override {
    Calls* calls = tree()->object().scene().FindFirst<Calls>();
    if (!calls || calls->waiting.empty()) return TaskStatus::Failure;
    // The call stays in the queue, so this condition goes on succeeding while GoTo is still on its
    // way.
    target_.Set(calls->waiting.front());
    return TaskStatus::Success;
  }

 private:
  Shared<Handle<Object>> target_;
};

class GoTo : public Action {
 public:
  explicit GoTo(const std::string& target, float speed = 4) : target_(target), speed_(speed) {}
  TaskStatus OnUpdate() override {
    Object* target = target_->get();
    // A handle whose object is gone gives null, which ends the walk as a failure instead of
    // following a stale target.
    if (!target) return TaskStatus::Failure;
    Transform& self = owner()->transform();
    const vec3 toGo = target->transform().position() - self.position();
    const float step = speed_ * Engine::Current().time().deltaTime();
    // Arriving within one step snaps to the target, so the walk never overshoots. It also catches
    // a distance of zero, which normalize below could not turn into a direction.
    if (glm::length(toGo) <= step) {
      self.SetPosition(target->transform().position());
      return TaskStatus::Success;
    }
    self.Translate(glm::normalize(toGo) * step);
    return TaskStatus::Running;
  }

 private:
  Shared<Handle<Object>> target_;
  float speed_;
};

class Serve : public Action {
 public:
  TaskStatus OnUpdate() override {
    Calls* calls = tree()->object().scene().FindFirst<Calls>();
    // Relies on HasCall having succeeded earlier in the same Sequence: that is what guarantees a
    // Calls component and a front element here.
    calls->waiting.pop_front();
    ++calls->served;
    return TaskStatus::Success;
  }
};

class Idle : public Action {
 public:
  // Never finishes by itself, so only the abort from the call branch gets the waiter out of it.
  TaskStatus OnUpdate() override { return TaskStatus::Running; }
};

// clang-format off
TreeDefinition Waiter() {
  // HasCall fails on an empty queue and the Selector falls through to Idle. Abort::LowerPriority
  // lets HasCall interrupt Idle once a call arrives. The name "Target" is what carries the guest
  // from HasCall to GoTo.
  return Tree("Waiter",
              Selector(
                  Sequence(Abort::LowerPriority,
                           Check<HasCall>(),
                           Do<GoTo>("Target"),
                           Do<Serve>()),
                  Do<Idle>()));
}
// clang-format on

TEST_F(TreeTest, AWaiterIdlesUntilCalledThenWalksOverAndServes) {
  Calls& calls = engine.scene().Create("Bar").Add<Calls>();
  Object& guest = engine.scene().Create("Guest");
  guest.transform().SetPosition({2, 0, 0});
  BehaviorTree& waiter = object.Add<BehaviorTree>(Waiter());
  waiter.restartWhenComplete = true;
  Frame();
  EXPECT_EQ(object.transform().position(), vec3(0));

  calls.waiting.push_back(guest.handle());
  // The guest stands 2 units away and GoTo covers 4 a second, so about half a second of engine
  // time is enough.
  ASSERT_TRUE(FramesUntil([&] { return calls.served == 1; }));
  EXPECT_NEAR(glm::distance(object.transform().position(), guest.transform().position()), 0, 1e-4);
  EXPECT_TRUE(calls.waiting.empty());
  Frame();
  EXPECT_EQ(calls.served, 1);  // back to idling
}

// Runs for as many ticks as its field says.
class Wait : public Action {
 public:
  int ticks = 1;
  void OnStart() override { left_ = ticks; }
  // With ticks = 3 the counter goes 2, 1, 0, answering Running, Running, Success: the third update
  // is the last.
  TaskStatus OnUpdate() override { return --left_ > 0 ? TaskStatus::Running : TaskStatus::Success; }

 private:
  int left_ = 0;
};

TEST_F(TreeTest, FieldsSetByAFunctionReachEveryTreeMadeFromTheDefinition) {
  const TreeDefinition wait = Tree("Wait", Do<Wait>([](Wait& task) { task.ticks = 3; }));
  BehaviorTree& first = object.Add<BehaviorTree>(wait);
  BehaviorTree& second = engine.scene().Create("Second").Add<BehaviorTree>(wait);
  Frame();
  Frame();
  EXPECT_TRUE(first.running() && second.running());
  Frame();
  EXPECT_FALSE(first.running() || second.running());
}

}  // namespace
}  // namespace engine::bt
