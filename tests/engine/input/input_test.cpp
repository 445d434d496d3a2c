/*
 * Feeds made-up pointer, key and wheel input to an engine run one frame at a time and checks what
 * a component reads of it during its Update. A test injects events, calls Frame, and compares the
 * record the probe made in that frame. Injection therefore has to come before the Frame that is to
 * show it, and whatever lasts one frame can only be seen from inside Update. Keys, and the taking
 * of a scroll, are not in the record, so tests for those hang a hook on the probe.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

// What a component saw of the input during one frame's Update.
struct Seen {
  bool down = false, up = false, cancelled = false, held = false, moved = false;
  vec2 position{0}, delta{0};
  std::vector<PointerEvent> events;
  float wheel = 0, pinch = 0;
};

class Probe : public Component {
 public:
  void Update() override {
    const Input& input = Engine::Current().input();
    Seen& seen = frames.emplace_back();
    seen.down = input.pointerDown();
    seen.up = input.pointerUp();
    seen.cancelled = input.pointerCancelled();
    seen.held = input.pointerHeld();
    seen.moved = input.pointerMoved();
    seen.position = input.pointerPosition();
    seen.delta = input.pointerDelta();
    // Copied, because the record is read after the frame is over, and the next frame has a list of
    // its own.
    seen.events.assign(input.pointerEvents().begin(), input.pointerEvents().end());
    seen.wheel = input.wheel();
    if (onUpdate) onUpdate(Engine::Current().input());
    // Read after the hook, unlike the wheel, so that a hook which takes the scroll shows in the
    // pinch.
    seen.pinch = input.pinch();
  }
  std::vector<Seen> frames;
  std::function<void(Input&)> onUpdate;
};

class InputTest : public ::testing::Test {
 protected:
  // Order matters: the host is built from the folder's path and the engine from the host, and they
  // are torn down the other way round.
  testing_support::TempFolder dir{"input"};
  FixedHost host{dir.path()};
  Engine engine{host};
  Input& input = engine.input();
  Probe& probe = engine.scene().Create("probe").Add<Probe>();

  // The reference holds only until the next call: the probe then adds to its vector, which may
  // move the records. Finish checking one frame before running another.
  const Seen& Frame() {
    engine.Frame(false);
    return probe.frames.back();
  }
};

TEST_F(InputTest, PressMoveAndReleaseInOneFrameAreAllSeenInOrder) {
  input.InjectPointer(PointerPhase::Down, {100, 200});
  input.InjectPointer(PointerPhase::Moved, {110, 190});
  input.InjectPointer(PointerPhase::Up, {130, 180});
  const Seen& seen = Frame();
  EXPECT_TRUE(seen.down);
  EXPECT_TRUE(seen.up);
  EXPECT_TRUE(seen.moved);
  EXPECT_FALSE(seen.held);
  EXPECT_EQ(seen.position, vec2(130, 180));
  // The frame's whole way from the press, both steps added up: 130 - 100 and 180 - 200.
  EXPECT_EQ(seen.delta, vec2(30, -20));
  ASSERT_EQ(seen.events.size(), 3u);
  EXPECT_EQ(seen.events[0].phase, PointerPhase::Down);
  EXPECT_EQ(seen.events[1].phase, PointerPhase::Moved);
  EXPECT_EQ(seen.events[2].phase, PointerPhase::Up);

  const Seen& next = Frame();
  EXPECT_FALSE(next.down || next.up || next.cancelled || next.moved || next.held);
  EXPECT_TRUE(next.events.empty());
  EXPECT_EQ(next.position, vec2(130, 180)) << "the position stays after the touch";
  EXPECT_EQ(next.delta, vec2(0));
}

TEST_F(InputTest, AHeldPointerDragsAcrossFramesAndThereIsNoHover) {
  input.InjectPointer(PointerPhase::Moved, {50, 50});  // no touch yet: ignored
  input.InjectPointer(PointerPhase::Down, {10, 10});
  const Seen& pressed = Frame();
  EXPECT_TRUE(pressed.down && pressed.held);
  EXPECT_FALSE(pressed.moved);
  EXPECT_EQ(pressed.delta, vec2(0)) << "a press is not a jump from the last position";
  EXPECT_EQ(pressed.events.size(), 1u);

  input.InjectPointer(PointerPhase::Moved, {15, 10});
  input.InjectPointer(PointerPhase::Moved, {25, 30});
  const Seen& dragged = Frame();
  EXPECT_TRUE(dragged.held && dragged.moved);
  EXPECT_FALSE(dragged.down);
  // Two moves in one frame add up: (5, 0) and then (10, 20).
  EXPECT_EQ(dragged.delta, vec2(15, 20));

  const Seen& still = Frame();
  EXPECT_TRUE(still.held);
  EXPECT_FALSE(still.moved);

  input.InjectPointer(PointerPhase::Up, {25, 30});
  input.InjectPointer(PointerPhase::Moved, {90, 90});  // after the release: ignored
  input.InjectPointer(PointerPhase::Up, {90, 90});     // a second release: ignored
  const Seen& released = Frame();
  EXPECT_TRUE(released.up);
  EXPECT_FALSE(released.held || released.moved);
  EXPECT_EQ(released.position, vec2(25, 30));
  // Only the first release is left; the ignored move and second release do not appear as events
  // either.
  EXPECT_EQ(released.events.size(), 1u);
}

TEST_F(InputTest, APressWhileHeldCancelsTheOldTouchFirst) {
  input.InjectPointer(PointerPhase::Down, {10, 10});
  Frame();
  input.InjectPointer(PointerPhase::Down, {40, 40});
  const Seen& seen = Frame();
  ASSERT_EQ(seen.events.size(), 2u);
  EXPECT_EQ(seen.events[0].phase, PointerPhase::Cancelled);
  // The cancel carries the old touch's last position, not that of the press which caused it.
  EXPECT_EQ(seen.events[0].position, vec2(10, 10));
  EXPECT_EQ(seen.events[1].phase, PointerPhase::Down);
  EXPECT_TRUE(seen.held && seen.cancelled);
  EXPECT_FALSE(seen.up);
}

TEST_F(InputTest, KeysGoDownOncePerPressByNameInAnyCase) {
  std::vector<bool> seen;
  // The count of answers so far picks the spelling, so the first press is asked for as ESCAPE and
  // the one in the fourth frame as escape, though both were injected as Escape.
  probe.onUpdate = [&](Input& in) { seen.push_back(in.KeyDown(seen.size() % 2 ? "escape" : "ESCAPE")); };

  input.InjectKey("Escape", true);
  Frame();
  input.InjectKey("Escape", true);  // key repeat
  Frame();
  input.InjectKey("Escape", false);
  Frame();
  input.InjectKey("Escape", true);
  input.InjectKey("Escape", false);
  Frame();
  input.InjectKey("Escape", false);  // released twice
  Frame();

  // A repeat is no new press; a press and its release in one frame still count as a press.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, false}));
  // A key that was not injected reads as not down. The new hook also stops further answers going
  // into `seen`.
  probe.onUpdate = [](Input& in) { EXPECT_FALSE(in.KeyDown("F1")); };
  Frame();
}

TEST_F(InputTest, TheWheelIsAPinchUnlessAScrollViewTakesIt) {
  input.InjectWheel(2, {300, 400});
  const Seen& pinched = Frame();
  EXPECT_EQ(pinched.wheel, 2);
  EXPECT_EQ(pinched.pinch, 2 * Input::kPinchPixelsPerWheelStep);

  float scrolled = 0;
  probe.onUpdate = [&](Input& in) {
    EXPECT_EQ(in.wheelPosition(), vec2(300, 400));
    scrolled = in.ConsumeScroll();
  };
  input.InjectWheel(-1, {300, 400});
  input.InjectPinch(25);  // a real pinch stays a pinch
  const Seen& taken = Frame();
  EXPECT_EQ(scrolled, -1);
  // The wheel's step was taken by the hook and adds nothing; only the injected 25 is left.
  EXPECT_EQ(taken.pinch, 25);

  probe.onUpdate = nullptr;
  const Seen& idle = Frame();
  EXPECT_EQ(idle.wheel, 0);
  EXPECT_EQ(idle.pinch, 0);
}

TEST_F(InputTest, InputInjectedDuringAFrameBelongsToTheNext) {
  probe.onUpdate = [](Input& in) {
    // The guard keeps the hook from pressing again once the touch is held.
    if (!in.pointerHeld()) in.InjectPointer(PointerPhase::Down, {5, 5});
  };
  EXPECT_FALSE(Frame().down);
  probe.onUpdate = nullptr;
  // The press made inside the last frame was kept, and counts as new in this one.
  EXPECT_TRUE(Frame().down);
}

TEST_F(InputTest, ReleaseAllCancelsTheTouchAndLetsGoOfEveryKey) {
  input.InjectPointer(PointerPhase::Down, {70, 80});
  input.InjectKey("A", true);
  input.InjectKey("Left Shift", true);
  Frame();
  input.InjectReleaseAll();
  const Seen& seen = Frame();
  EXPECT_TRUE(seen.cancelled);
  EXPECT_FALSE(seen.up || seen.held) << "a cancelled touch taps nothing";
  EXPECT_EQ(seen.position, vec2(70, 80));
  // The keys were let go: pressing them again is a new press, not a repeat.
  std::vector<bool> downs;
  // Assigned rather than appended, so `downs` holds the answers of the latest frame alone.
  probe.onUpdate = [&](Input& in) { downs = {in.KeyDown("A"), in.KeyDown("Left Shift")}; };
  input.InjectKey("A", true);
  input.InjectKey("Left Shift", true);
  Frame();
  EXPECT_EQ(downs, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace engine
