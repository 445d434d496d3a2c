/*
 * Checks when the stretches of a coroutine run and when its frame is freed. StartRoutine runs a
 * routine up to its first wait within the call, and engine frames resume it from there. A routine
 * belongs to the component that started it and ends early when it is stopped, when it throws, or
 * when its object is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/routines.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

class Host : public Component {};

struct Steps {
  std::vector<int> seen;
};

// The coroutine keeps only a reference, so the Steps must outlive the routine.
Routine Counter(Steps& steps) {
  steps.seen.push_back(1);
  co_await NextFrame{};
  steps.seen.push_back(2);
  co_await WaitSeconds{0.5f};
  steps.seen.push_back(3);
}

Routine Outer(Steps& steps) {
  steps.seen.push_back(0);
  co_await Counter(steps);
  steps.seen.push_back(4);
}

// Holds a flag that is cleared when the routine's frame is freed.
struct Guard {
  bool* alive;
  explicit Guard(bool* flag) : alive(flag) { *alive = true; }
  ~Guard() { *alive = false; }
};

Routine Forever(bool* alive, int* ticks) {
  // The loop below never ends, so the guard's destructor can run only when the suspended frame
  // itself is destroyed.
  Guard guard(alive);
  for (;;) {
    ++*ticks;
    co_await NextFrame{};
  }
}

class RoutineTest : public ::testing::Test {
 protected:
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Object& object = engine.scene().Create("Owner");
  Host& owner = object.Add<Host>();

  void RunFor(double seconds) {
    // Runs whole frames, so it may pass the requested time by part of a frame.
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) engine.Frame();
  }
};

TEST_F(RoutineTest, RunsFirstStretchAtOnceThenWaitsFramesAndSecondsAndNests) {
  Steps steps;
  RoutineHandle handle = owner.StartRoutine(Outer(steps));
  // The nested Counter also runs its first stretch at once, so 0 and 1 are both there before any
  // frame.
  EXPECT_EQ(steps.seen, (std::vector<int>{0, 1}));
  engine.Frame();
  EXPECT_EQ(steps.seen, (std::vector<int>{0, 1, 2}));
  // The half second counts from the frame that recorded 2: after 0.4 it is still waiting, and the
  // further 0.2 carries it past the end.
  RunFor(0.4);
  EXPECT_EQ(steps.seen.size(), 3u);
  RunFor(0.2);
  EXPECT_EQ(steps.seen, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(engine.routines().Running(handle));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyedAndReleasesItsFrame) {
  bool alive = false;
  int ticks = 0;
  owner.StartRoutine(Forever(&alive, &ticks));
  engine.Frame();
  EXPECT_TRUE(alive);
  object.SetActive(false);
  engine.Frame();
  EXPECT_FALSE(alive);
  const int stopped = ticks;
  object.SetActive(true);
  engine.Frame();
  EXPECT_EQ(ticks, stopped);  // reactivating does not bring it back

  owner.StartRoutine(Forever(&alive, &ticks));
  object.Destroy();
  engine.Frame();
  EXPECT_FALSE(alive);
}

Routine StopsItself(RoutineHandle* self, Engine& engine, int* after) {
  // This wait is needed: the first stretch runs inside StartRoutine, before its result has been
  // assigned to the handle that self points to.
  co_await NextFrame{};
  // Stopping does not cut off the current stretch. It runs on to the next wait and is not resumed,
  // so after stays 0.
  engine.routines().Stop(*self);
  co_await NextFrame{};
  ++*after;
}

TEST_F(RoutineTest, MayStopItselfFromInside) {
  RoutineHandle self;
  int after = 0;
  self = owner.StartRoutine(StopsItself(&self, engine, &after));
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine.routines().count(), 0u);
}

Routine EndsAtOnce(int* runs) {
  ++*runs;
  co_return;
}

TEST_F(RoutineTest, OneThatEndsInItsFirstStretchIsGoneAtOnce) {
  int runs = 0;
  const RoutineHandle handle = owner.StartRoutine(EndsAtOnce(&runs));
  EXPECT_EQ(runs, 1);
  // A handle stays true after its routine has ended; only Running tells whether it is still alive.
  EXPECT_TRUE(handle);
  EXPECT_FALSE(engine.routines().Running(handle));
  EXPECT_EQ(engine.routines().count(), 0u);
}

Routine Throws() {
  // Moves the throw into a later stretch, so it happens during a frame and not inside
  // StartRoutine.
  co_await NextFrame{};
  throw std::runtime_error("bad step");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
  std::vector<std::string> errors;
  engine.log().AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  owner.StartRoutine(Throws());
  engine.Frame();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad step"), std::string::npos);
  EXPECT_EQ(engine.routines().count(), 0u);
}

}  // namespace
}  // namespace engine
