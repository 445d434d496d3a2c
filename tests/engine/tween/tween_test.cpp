/*
 * Drives tweens and sequences through a running engine frame by frame and checks what they leave
 * in transforms, plain variables and call counts. The Ease tests call Evaluate on its own; the
 * others share a fixture that steps frames until the engine's clock has moved far enough. A
 * typical test makes a tween, runs part of its length, looks or interferes, then runs past the end
 * to catch late writes and repeated calls. Many end values are compared exactly, while values
 * caught midway get a tolerance because they fall on whole frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassTheirMidpoints) {
  const struct {
    Ease ease;
    float half;
  } cases[] = {
      {Ease::Linear, 0.5f},     {Ease::InSine, 0.29289f}, {Ease::OutSine, 0.70711f}, {Ease::InOutSine, 0.5f},
      {Ease::InQuad, 0.25f},    {Ease::OutQuad, 0.75f},   {Ease::InOutQuad, 0.5f},   {Ease::InCubic, 0.125f},
      {Ease::OutCubic, 0.875f}, {Ease::InOutCubic, 0.5f}, {Ease::InBack, -0.0877f},  {Ease::OutBack, 1.0877f},
      {Ease::InOutBack, 0.5f},
  };
  // The table's halves are rounded, so midpoints get 1e-4 where the ends get 1e-6. InBack's half
  // is negative because that curve dips below its start before rising.
  for (const auto& [ease, half] : cases) {
    const int name = static_cast<int>(ease);
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-6) << name;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-6) << name;
    EXPECT_NEAR(Evaluate(ease, 0.5f), half, 1e-4) << name;
  }
}

TEST(Ease, OutBackOvershootsBeforeSettling) {
  float highest = 0;
  // Samples the curve in steps of 0.01, since the peak lies between the ends and not at a known
  // frame. The bounds hold the overshoot to about a tenth of the distance.
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, Evaluate(Ease::OutBack, static_cast<float>(i) / 100));
  EXPECT_GT(highest, 1.09f);
  EXPECT_LT(highest, 1.11f);
}

// GoogleTest builds a new fixture for each test, so no tween, object or clock reading carries over
// from one test to the next.
class TweenTest : public ::testing::Test {
 protected:
  // Runs frames until `done` holds, at most `seconds` of frames; returns the seconds it took.
  float RunUntil(const std::function<bool()>& done, float seconds = 10) {
    // The condition is tested before each frame, so one that already holds returns 0 without
    // running any. On a timeout the result is at least `seconds`, which makes a caller's check on
    // the duration fail instead of hanging.
    const double start = engine.time().time();
    while (!done() && engine.time().time() - start < seconds) engine.Frame();
    return static_cast<float>(engine.time().time() - start);
  }
  void Run(float seconds) {
    // The small allowance keeps rounding in the summed frame times from costing an extra frame:
    // Run(0.5f) stops at the first frame at or past 0.4999 s.
    const double end = engine.time().time() + seconds - 1e-4;
    while (engine.time().time() < end) engine.Frame();
  }

  // Declaration order matters: the engine is built from the host, and the references below are
  // taken from the engine.
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  Tweens& tweens = engine.tweens();
  Object& cube = scene.Create("Cube");
};

TEST_F(TweenTest, MoveEndsExactlyOnItsValueAndCompletesOnce) {
  int completions = 0;
  Tween move = tweens.Move(cube, {4, 2, -1}, 1).SetEase(Ease::OutBack).OnComplete([&] { ++completions; });
  Run(0.5f);
  EXPECT_TRUE(move.active());
  EXPECT_GT(cube.transform().position().x, 0);
  const float took = RunUntil([&] { return !move.active(); });
  EXPECT_NEAR(took, 0.5f, 0.02f);
  // Compared exactly: the last step has to land on the value itself, even with an ease that
  // overshoots it on the way.
  EXPECT_EQ(cube.transform().position(), vec3(4, 2, -1));
  // A further second of frames would expose a second completion or a tween still held in the
  // count.
  Run(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, PerAxisAndLocalMovesLeaveTheOtherAxesFree) {
  Object& parent = scene.Create("Parent");
  parent.transform().SetPosition({10, 0, 0});
  cube.SetParent(&parent, false);
  cube.transform().SetLocalPosition({1, 2, 3});
  tweens.MoveX(cube, 5, 0.5f, Space::Local);
  Run(0.25f);
  // A tween that wrote the whole position from its own start would put y back to 2 on the next
  // frame.
  cube.transform().SetLocalPosition({cube.transform().localPosition().x, 7, 3});  // someone else moves y
  Run(0.5f);
  EXPECT_EQ(cube.transform().localPosition(), vec3(5, 7, 3));
  // The parent stands at x = 10, so local 5 is world 15. Had the tween worked in world space,
  // local x would have ended at -5.
  EXPECT_EQ(cube.transform().position(), vec3(15, 7, 3));
}

TEST_F(TweenTest, KilledTweenStopsWhereItIsWithoutItsCompletion) {
  int completions = 0;
  Tween scale = tweens.Scale(cube, 3, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Run(0.5f);
  scale.Kill();
  // Linear from 1 to 3, half done, gives about 2. The value is kept so that the second run can
  // show that nothing writes to it any more.
  const vec3 halfway = cube.transform().localScale();
  Run(1);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(cube.transform().localScale(), halfway);
  EXPECT_NEAR(halfway.x, 2, 0.05f);
  EXPECT_FALSE(scale.active());
  scale.Kill(true);  // on an ended tween: nothing
  EXPECT_EQ(completions, 0);

  Tween again = tweens.Scale(cube, 5, 1).OnComplete([&] { ++completions; });
  // No frame runs between making and killing, so the jump to 5 and the completion both happen
  // inside Kill(true).
  again.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(cube.transform().localScale(), vec3(5));
}

TEST_F(TweenTest, TweenOfADestroyedTargetEndsSilently) {
  int calls = 0;
  Object& owner = scene.Create("Widget");
  float alpha = 1;
  Tween move = tweens.Move(cube, {1, 1, 1}, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Tween fade = tweens.Fade(
      owner, [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1);
  fade.OnComplete([&] { ++calls; });
  Run(0.25f);
  // The move's update has been counting so far; only calls made after the two objects are
  // destroyed would change the total.
  const int before = calls;
  cube.Destroy();
  owner.Destroy();
  Run(2);
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(fade.active());
  // The fade heads for 0, so a value above 0 shows that it stopped partway and was not finished
  // off.
  EXPECT_GT(alpha, 0);
}

TEST_F(TweenTest, CustomValueRunsAtUnscaledTimeWhileTheGameIsStopped) {
  Color color{1, 0, 0, 1};
  tweens
      .To<Color>(
          nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 0.5f)
      .SetUnscaled();
  // The counterpart on game time: it has the same length but must not move while the time scale is
  // 0.
  Tween scaled = tweens.Move(cube, {9, 9, 9}, 0.5f);
  engine.time().SetTimeScale(0);
  // Counts frames so that the loop ends even if the game clock stands still. Forty frames cover
  // the 0.5 s tween as long as a frame is at least 0.0125 s.
  for (int frame = 0; frame < 40; ++frame) engine.Frame();
  EXPECT_EQ(color, Color(0, 0, 1, 0));
  EXPECT_TRUE(scaled.active());
  EXPECT_EQ(cube.transform().position(), vec3(0));
}

TEST_F(TweenTest, LoopsRestartOrSwingBack) {
  const struct {
    int loops;
    LoopType type;
    float at;
    float x;
  } cases[] = {
      {2, LoopType::Restart, 0.75f, 0.5f},  // second loop, halfway
      {2, LoopType::Restart, 3, 1},         // ends on the end value
      {2, LoopType::Yoyo, 0.75f, 0.5f},     // coming back, halfway
      {2, LoopType::Yoyo, 3, 0},            // an even count ends where it began
      {3, LoopType::Yoyo, 3, 1},           {kLoopForever, LoopType::Yoyo, 10.25f, 0.5f},
  };
  // Each loop lasts 0.5 s. At 0.75 s the second loop is half done, which gives 0.5 in either
  // direction; at 10.25 s twenty loops are over and the next is half done.
  for (const auto& [loops, type, at, x] : cases) {
    cube.transform().SetPosition(vec3(0));
    // The cases read at 0.75 s leave a tween with 0.25 s to go, which would write x during the
    // next case.
    tweens.Kill(cube);
    tweens.MoveX(cube, 1, 0.5f).SetEase(Ease::Linear).SetLoops(loops, type);
    Run(at);
    EXPECT_NEAR(cube.transform().position().x, x, 0.02f) << loops << " loops at " << at;
  }
}

TEST_F(TweenTest, FlyIconSequenceBurstsThenGlidesAndShrinksTogether) {
  // Out to a burst point in 0.5 s, then to the target over d / 6 s while shrinking, then a last call.
  const vec3 target{0, 12, 0};
  cube.transform().SetLocalScale(vec3(0.8f));
  std::vector<std::string> journal;
  const float glide = 12.0f / 6;
  Sequence sequence = tweens.NewSequence(cube);
  sequence.Append(tweens.Move(cube, {0.75f, 0, 0}, 0.5f))
      .Append(tweens.Move(cube, target, glide).OnComplete([&] { journal.emplace_back("glided"); }))
      .Join(tweens.Scale(cube, 0.5f, glide))
      .AppendCallback([&] { journal.emplace_back("landed"); })
      .OnComplete([&] { journal.emplace_back("done"); });
  Run(0.5f);
  EXPECT_NEAR(cube.transform().position().x, 0.75f, 0.02f);
  EXPECT_NEAR(cube.transform().localScale().x, 0.8f, 0.01f);
  Run(1);
  EXPECT_LT(cube.transform().localScale().x, 0.8f);
  EXPECT_GT(cube.transform().position().y, 1);
  const float took = RunUntil([&] { return !sequence.active(); });
  EXPECT_NEAR(1.5f + took, 2.5f, 0.03f);
  EXPECT_EQ(cube.transform().position(), target);
  EXPECT_EQ(cube.transform().localScale(), vec3(0.5f));
  // Fixes the order at the shared end: the step's own completion, then the callback appended after
  // it, then the sequence's completion.
  EXPECT_EQ(journal, (std::vector<std::string>{"glided", "landed", "done"}));
}

TEST_F(TweenTest, SequenceSlidesInWaitsAndSlidesOutThenStartsItsNext) {
  // A toast: in, a check pops, a pause, out; its end starts the next toast.
  Object& check = scene.Create("Check", &cube);
  check.transform().SetLocalScale(vec3(0));
  cube.transform().SetLocalPosition({-80, 0, 0});
  int shown = 0;
  // Held in a std::function so that the lambda can call itself by name. `shown` counts calls, so
  // the third one, which starts no toast, still raises it to 3.
  std::function<void()> playNext = [&] {
    if (++shown > 2) return;
    cube.transform().SetLocalPosition({-80, 0, 0});
    tweens.NewSequence(cube)
        .Append(tweens.Move(cube, vec3(0), 0.65f, Space::Local).SetEase(Ease::OutCubic))
        .Append(tweens.Scale(check, 1, 0.4f).SetEase(Ease::OutBack))
        .AppendInterval(1.2f)
        .Append(tweens.Move(cube, {-80, 0, 0}, 0.35f, Space::Local).SetEase(Ease::InCubic))
        .OnComplete([&] { playNext(); });
  };
  playNext();
  // 1.65 s is 0.6 s into the 1.2 s pause, with the slide and the pop both finished.
  Run(0.65f + 0.4f + 0.6f);
  EXPECT_EQ(cube.transform().localPosition(), vec3(0));
  EXPECT_EQ(check.transform().localScale(), vec3(1));
  EXPECT_EQ(shown, 1);
  // One toast takes 0.65 + 0.4 + 1.2 + 0.35 = 2.6 s. This run reaches 2.65 s, just into the
  // second.
  Run(0.6f + 0.35f + 0.05f);
  EXPECT_EQ(shown, 2);
  Run(2.6f);
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(cube.transform().localPosition(), vec3(-80, 0, 0));
}

TEST_F(TweenTest, KilledSequenceRunsNoneOfItsCallsAndKillsItsTweens) {
  int calls = 0;
  Sequence sequence = tweens.NewSequence();
  Tween inner = tweens.MoveX(cube, 5, 1).OnComplete([&] { ++calls; });
  sequence.Append(inner).AppendCallback([&] { ++calls; }).OnComplete([&] { ++calls; });
  Run(0.5f);
  // A tween inside a sequence ignores its own Kill; the sequence decides when it ends.
  inner.Kill();  // only with its sequence
  EXPECT_TRUE(inner.active());
  sequence.Kill();
  Run(2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(inner.active());
  EXPECT_LT(cube.transform().position().x, 5);
}

TEST_F(TweenTest, CompletedSequenceRunsEveryCallItHadLeftInOrder) {
  std::vector<std::string> journal;
  Sequence sequence = tweens.NewSequence();
  sequence.Append(tweens.MoveX(cube, 5, 1).OnComplete([&] { journal.emplace_back("moved"); }))
      .AppendCallback([&] { journal.emplace_back("call"); })
      .Append(tweens.MoveY(cube, 2, 1))
      .OnComplete([&] { journal.emplace_back("done"); });
  Run(0.5f);
  // Only 0.5 s of 2 s has run, so this has to finish the first move, make the call and also carry
  // out the second move, which had not begun.
  sequence.Complete();
  EXPECT_EQ(journal, (std::vector<std::string>{"moved", "call", "done"}));
  EXPECT_EQ(cube.transform().position(), vec3(5, 2, 0));
}

TEST_F(TweenTest, SequenceRunsOnPastATweenWhoseTargetDied) {
  Object& icon = scene.Create("Icon");
  int landed = 0;
  int iconCalls = 0;
  tweens.NewSequence()
      .Append(tweens.MoveX(icon, 1, 0.5f).OnComplete([&] { ++iconCalls; }))
      .Join(tweens.MoveX(cube, 1, 0.5f))
      .Append(tweens.MoveY(icon, 1, 0.5f).OnComplete([&] { ++iconCalls; }))
      .AppendCallback([&] { ++landed; });
  Run(0.25f);
  // The icon dies during its first step and before its second. The dead steps must neither call
  // back nor keep the callback at 1 s from being reached.
  icon.Destroy();
  Run(1);
  EXPECT_EQ(iconCalls, 0);
  EXPECT_EQ(landed, 1);
  EXPECT_EQ(cube.transform().position().x, 1);
}

TEST_F(TweenTest, YoyoSequenceRunsItsCallsEachWay) {
  int calls = 0;
  tweens.NewSequence()
      .Append(tweens.MoveX(cube, 1, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(tweens.MoveX(cube, 2, 0.5f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  Run(1.25f);
  // One pass takes 1 s. At 1.25 s the way back is halfway through the second move, from 2 towards
  // 1. The callback runs once in each direction, hence two calls.
  EXPECT_NEAR(cube.transform().position().x, 1.5f, 0.05f);
  Run(1);
  EXPECT_NEAR(cube.transform().position().x, 0, 1e-5);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
  Object& other = scene.Create("Other");
  Tween second;
  tweens.MoveX(cube, 1, 0.25f).OnComplete([&] {
    tweens.Kill(other);  // a tween that already stepped this frame
    second = tweens.MoveX(cube, 3, 0.25f);
  });
  Tween self;
  // Declared before it is assigned because the lambda captures the handle by reference; the update
  // reads it in a later frame, when it is set.
  self = tweens.MoveX(other, 9, 1).OnUpdate([&] { self.Kill(); });
  Tween third = tweens.MoveY(other, 9, 1);
  Run(0.5f);
  EXPECT_FALSE(self.active());
  EXPECT_FALSE(third.active());
  EXPECT_EQ(cube.transform().position().x, 3);
  EXPECT_EQ(tweens.Kill(cube), 0);
}

TEST_F(TweenTest, KillOfATargetEndsItsTweensOnly) {
  Object& other = scene.Create("Other");
  int completions = 0;
  tweens.MoveX(cube, 1, 1).OnComplete([&] { ++completions; });
  tweens.Scale(cube, 2, 1).OnComplete([&] { ++completions; });
  Tween kept = tweens.MoveX(other, 1, 1);
  // Returns how many tweens it ended. Passing true carries both to their end values and
  // completions at once, with no frame run.
  EXPECT_EQ(tweens.Kill(cube, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(cube.transform().localScale(), vec3(2));
  EXPECT_TRUE(kept.active());
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTheWholeTurn) {
  tweens.Rotate(cube, {0, 350, 0}, 0.5f);
  Run(0.25f);
  const float shortWay = cube.transform().eulerAngles().y;
  EXPECT_GT(shortWay, 340);  // turned back through 355, not forward through 175
  Run(0.5f);
  EXPECT_NEAR(cube.transform().eulerAngles().y, 350, 1e-3);

  cube.transform().SetEulerAngles(vec3(0));
  // The short way from 0 to 360 would be no turn at all; this mode goes all the way round, so half
  // the time gives 180.
  tweens.Rotate(cube, {0, 360, 0}, 1, Space::Local, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(cube.transform().localEulerAngles().y, 180, 1);
}

TEST_F(TweenTest, PunchSwingsOutAndReturns) {
  tweens.PunchScale(cube, vec3(0.2f), 0.5f, 2);
  float widest = 1;
  for (int frame = 0; frame < 40; ++frame) {
    engine.Frame();
    // Tracks the widest scale over all frames because the swing's peak does not fall on a known
    // one. The scale must then return to exactly 1.
    widest = std::max(widest, cube.transform().localScale().x);
  }
  EXPECT_GT(widest, 1.05f);
  EXPECT_EQ(cube.transform().localScale(), vec3(1));
}

}  // namespace
}  // namespace engine
