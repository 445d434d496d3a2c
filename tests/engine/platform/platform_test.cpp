/*
 * Feeds made-up SDL events to a real platform window and checks what the engine receives. Events
 * go into SDL's queue, the platform pumps them into the engine's input, and a frame then lets a
 * probe component copy out what that input holds. Pumping has to come before the frame, or the
 * probe sees nothing new. Tests of focus, minimising and quitting read the platform or the engine
 * directly after pumping, since that state changes without a frame.
 */
#include "engine/platform/platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr ivec2 kWindow{360, 640};

TEST(FitWindow, KeepsThePortraitShapeAndLeavesRoomForATitleBar) {
  // A screen that can hold 540x960 gets that size, even with nothing to spare. Otherwise the 9:16
  // shape is scaled down: 728 high leaves 688 after 40 for the title bar, and 688 * 9 / 16 = 387
  // wide; 300 wide gives 300 * 16 / 9 = 533 high, fraction dropped.
  const struct {
    ivec2 usable, fitted;
  } cases[] = {
      {{1920, 1080}, {540, 960}},  // fits with room: the preferred size
      {{1080, 1920}, {540, 960}}, {{540, 960}, {540, 960}},
      {{1366, 728}, {387, 688}},  // a short laptop screen: height decides
      {{300, 2000}, {300, 533}},  // a narrow one: width decides
  };
  for (const auto& [usable, fitted] : cases) {
    EXPECT_EQ(FitWindow(kPortrait, usable), fitted) << usable.x << "x" << usable.y;
  }
}

// What the input held in the frames the platform fed.
class InputProbe : public Component {
 public:
  // Results pile up over the frames of a test, so indexes into events count from the first frame
  // run. The wheel position is taken just in frames where the wheel moved, so a later still frame
  // can't overwrite it.
  void Update() override {
    const Input& input = Engine::Current().input();
    events.insert(events.end(), input.pointerEvents().begin(), input.pointerEvents().end());
    if (input.KeyDown("A")) keysDown.emplace_back("A");
    wheel += input.wheel();
    if (input.wheel() != 0) wheelAt = input.wheelPosition();
  }
  std::vector<PointerEvent> events;
  std::vector<std::string> keysDown;
  float wheel = 0;
  vec2 wheelAt{0};
};

class PlatformTest : public ::testing::Test {
 protected:
  // Runs before the first fixture is built, and so before any Platform here opens a window. The
  // final 0 leaves a driver already set in the environment in place; otherwise the tests run with
  // no display or sound device.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }

  // The order of these members matters: the engine is built from the host and the platform, and
  // the probe lives in the engine's scene. Destruction runs in reverse, so the engine goes while
  // its window still exists.
  Platform platform{{.title = "test", .size = kWindow}};
  FixedHost host{std::filesystem::path(testing::TempDir())};
  Engine engine{host, &platform};
  InputProbe& probe = engine.scene().Create("probe").Add<InputProbe>();

  // SDL copies the event into its queue, so the local may go out of scope. It returns 1 when the
  // event was added, 0 when a filter dropped it and a negative number on error.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushWindow(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    Push(event);
  }
  void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    Push(event);
  }
  // The state is SDL's mask of held buttons: 0 is a hover, SDL_BUTTON_LMASK a drag with the left
  // button.
  void PushMotion(Uint32 state, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = state;
    event.motion.x = x;
    event.motion.y = y;
    Push(event);
  }
  void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    Push(event);
  }
  // Without waiting, the pump returns even when the queue is empty. The frame then runs the
  // probe's Update on the input just gathered.
  void PumpAndFrame() {
    platform.PumpEvents(engine, false);
    engine.Frame(false);
  }
};

TEST_F(PlatformTest, OpensTheRequestedWindowWithAnOpenGlEs3Context) {
  EXPECT_EQ(platform.windowSize(), kWindow);
  EXPECT_EQ(platform.drawableSize(), kWindow);
  // Either count is accepted, since multisampling depends on what the driver offers.
  EXPECT_TRUE(platform.samples() == 0 || platform.samples() == 4) << platform.samples();
  EXPECT_NE(platform.Describe().find("OpenGL ES 3"), std::string::npos) << platform.Describe();
  EXPECT_TRUE(platform.active());
  platform.Present();
  platform.Vibrate();  // nothing to pulse here, and no harm
}

TEST_F(PlatformTest, PresentingNeverOutrunsTheTargetFrameRate) {
  constexpr int kRate = 20;
  constexpr int kFrames = 5;
  platform.SetTargetFrameRate(kRate);
  // This first call comes before the clock starts, so the timed ones are measured from a frame
  // that has already been shown.
  platform.Present();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) platform.Present();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // Five frames at 20 a second take 0.25 s, and the 0.9 lets them measure as little as 0.225 s.
  // There is no upper limit, so a slow machine can't fail the test.
  EXPECT_GE(took.count(), 0.9 * kFrames / kRate);
}

TEST_F(PlatformTest, TheLeftButtonIsATouchInPixelsFromTheBottomLeft) {
  PumpAndFrame();       // whatever the driver sent on opening
  PushMotion(0, 5, 5);  // hover: not a touch
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  PushMotion(SDL_BUTTON_LMASK, 30, 40);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 50);  // other buttons: ignored
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
  PumpAndFrame();
  // Down, one move and up: the hover and the right button have added nothing.
  ASSERT_EQ(probe.events.size(), 3u);
  EXPECT_EQ(probe.events[0].phase, PointerPhase::Down);
  // SDL counts y from the top, the engine from the bottom, and a position is the centre of its
  // pixel: (10, 20) in a window 640 high becomes (10.5, 640 - 20.5) = (10.5, 619.5).
  EXPECT_EQ(probe.events[0].position, vec2(10.5f, kWindow.y - 20.5f));
  EXPECT_EQ(probe.events[1].phase, PointerPhase::Moved);
  EXPECT_EQ(probe.events[2].phase, PointerPhase::Up);
  EXPECT_EQ(probe.events[2].position, vec2(30.5f, kWindow.y - 40.5f));
}

TEST_F(PlatformTest, KeysArriveByNameWithoutRepeats) {
  PushKey(SDL_KEYDOWN, SDLK_a);
  PushKey(SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1);
  PumpAndFrame();
  EXPECT_EQ(probe.keysDown, std::vector<std::string>{"A"});
  // The release gets a frame of its own, so the input has seen the key up before the next press
  // arrives.
  PushKey(SDL_KEYUP, SDLK_a);
  PumpAndFrame();
  PushKey(SDL_KEYDOWN, SDLK_a);  // after the release, a new press
  PumpAndFrame();
  EXPECT_EQ(probe.keysDown, (std::vector<std::string>{"A", "A"}));
  EXPECT_FALSE(engine.quitting());
}

TEST_F(PlatformTest, TheWheelGoesToInputWithItsPosition) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = 1.5f;
  event.wheel.mouseX = 100;
  event.wheel.mouseY = 200;
  Push(event);
  // The same event is sent again with its direction flipped, which reverses the sign: 1.5 - 0.5 =
  // 1.0. Both land in one frame, so they also have to add up.
  event.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  event.wheel.preciseY = 0.5f;
  Push(event);
  PumpAndFrame();
  EXPECT_EQ(probe.wheel, 1.0f);
  EXPECT_EQ(probe.wheelAt, vec2(100.5f, kWindow.y - 200.5f));
}

TEST_F(PlatformTest, LosingFocusOrMinimisingStopsFramesAndLetsGoOfThePointer) {
  PumpAndFrame();
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10);
  // This frame delivers the press, which becomes events[0]; the cancel is then the second event.
  PumpAndFrame();
  PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
  // No frame follows while focus is away, so the probe doesn't see the cancelled press until the
  // frame after focus returns.
  platform.PumpEvents(engine, false);
  EXPECT_FALSE(platform.active());
  EXPECT_FALSE(engine.focused());

  PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
  platform.PumpEvents(engine, /*wait=*/true);  // an event is waiting, so this returns
  EXPECT_TRUE(platform.active());
  EXPECT_TRUE(engine.focused());
  engine.Frame(false);
  ASSERT_EQ(probe.events.size(), 2u);
  EXPECT_EQ(probe.events[1].phase, PointerPhase::Cancelled) << "the press held as focus went ends, tapping nothing";

  PushWindow(SDL_WINDOWEVENT_MINIMIZED);
  platform.PumpEvents(engine, false);
  EXPECT_FALSE(platform.active());
  PushWindow(SDL_WINDOWEVENT_RESTORED);
  platform.PumpEvents(engine, false);
  EXPECT_TRUE(platform.active());
}

TEST_F(PlatformTest, ClosingTheWindowQuits) {
  PushWindow(SDL_WINDOWEVENT_CLOSE);
  platform.PumpEvents(engine, false);
  EXPECT_TRUE(engine.quitting());
}

TEST_F(PlatformTest, AQuitEventQuits) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;  // what SDL sends on SIGINT and SIGTERM
  Push(quit);
  platform.PumpEvents(engine, false);
  EXPECT_TRUE(engine.quitting());
}

TEST_F(PlatformTest, CtrlQQuits) {
  // The left Ctrl key alone is enough as the modifier, and the engine is quitting as soon as the
  // events are pumped.
  PushKey(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL);
  platform.PumpEvents(engine, false);
  EXPECT_TRUE(engine.quitting());
}

}  // namespace
}  // namespace engine
