/*
 * Runs the animation components on a target object through engine frames and reads back its scale,
 * position, rotation or colour. The frame counts are worked out from sixty frames a second: 15
 * frames are 0.25 s, half of a 0.5 s animation. Many checks run one frame past the computed end,
 * so that rounding in the summed time cannot leave the last step undone. The last test gives
 * animations no length and checks that the transforms stay finite.
 */
#include "framework/anim/anim_components.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../framework_test.h"
#include "engine/core/scene.h"

namespace framework {
namespace {

class AnimComponentsTest : public testing::FrameworkTest {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame();
  }
  float ScaleX() const { return target.transform().localScale().x; }
  engine::Object& target = engine.scene().Create("Target");
};

TEST_F(AnimComponentsTest, ScaleToRunsOnceCallsBackBeforeTheEndAndIgnoresARestart) {
  auto& anim = target.Add<ScaleToAnim>();
  int calls = 0;
  float scaleAtCall = -1;
  anim.CallAnim(0, 1, 0, [&] {
    ++calls;
    scaleAtCall = ScaleX();
  });
  // The starting value is applied by CallAnim itself, before any frame has run.
  EXPECT_EQ(ScaleX(), 0);
  Frames(15);  // 0.25 s of 0.5, along a straight line
  EXPECT_NEAR(ScaleX(), 0.5f, 0.01f);
  // Had this call been accepted, the scale would not end at 1 below.
  anim.CallAnim(3, 4, 0, nullptr);  // ignored while running
  // 31 frames in all, one more than the 30 that 0.5 s takes.
  Frames(16);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(scaleAtCall, 1);  // the final step follows the callback
  EXPECT_EQ(ScaleX(), 1);
  EXPECT_FALSE(anim.InAnim);

  anim.CallAnim(2, 3, 0, [&] { ++calls; });
  Frames(3);
  // Stopping early still finishes the animation: the callback runs, taking calls from 1 to 2, and
  // the scale jumps to its end value of 3.
  anim.Stop();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ScaleX(), 3);
}

TEST_F(AnimComponentsTest, ScalePulsePulsesOnceAndReturnsToItsOwnScale) {
  // A scale other than 1 shows that the pulse returns to what it found and not to a fixed 1.
  target.transform().SetLocalScale(engine::vec3(2));
  auto& anim = target.Add<ScaleAnim>();
  anim.CallAnim();
  Frames(15);
  anim.CallAnim();  // ignored: one pulse
  EXPECT_GT(ScaleX(), 2.1f);
  Frames(16);
  EXPECT_FALSE(anim.InAnim);
  EXPECT_EQ(ScaleX(), 2);
}

TEST_F(AnimComponentsTest, LoopStopsAtTheEndOfItsCycleWithoutSnappingBack) {
  auto& loop = target.Add<LoopScaleAnim>();
  loop.easeType = EaseType::Line;
  loop.SetAnim(true);
  // The stop is asked for at frame 10. At frame 25 the cycle must still be running, and by frame
  // 35 it has passed its end at 30.
  Frames(10);
  loop.SetAnim(false);
  Frames(15);  // the cycle runs on to its end at frame 30
  EXPECT_TRUE(loop.inAnim);
  EXPECT_GT(ScaleX(), 1.15f);
  Frames(10);
  EXPECT_FALSE(loop.inAnim);
  // Wherever the cycle ended, the scale must stay there; going back to 1 takes the call to
  // ToDefault.
  const float stopped = ScaleX();
  Frames(30);
  EXPECT_EQ(ScaleX(), stopped);
  loop.ToDefault();
  EXPECT_EQ(ScaleX(), 1);
}

TEST_F(AnimComponentsTest, IdleLoopAsksItsCallbackEveryHalfCycle) {
  auto& loop = target.Add<LoopMoveAnim>();
  // Set before the first frame, this starts the loop without a call to SetAnim.
  loop.CanAutoStart = true;
  loop.MoveExpend = {0, 1, 0};
  int asked = 0;
  // Answers false the first time and true the second. inAnim takes on the answer, and the second
  // question comes although inAnim was false by then.
  loop.ContinueOrStop = [&] { return ++asked >= 2; };
  Frames(15);  // half of 0.5 s
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(loop.inAnim);
  Frames(15);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(loop.inAnim);
}

TEST_F(AnimComponentsTest, ShockWithALimitStepsEverySecondFrameAtThirtyAFrameRate) {
  auto& shock = target.Add<TransfomrShockAnim>();
  shock.EnableLimit = true;
  shock.targetFrameRate = 30;
  // Adding the component has already enabled it, before targetFrameRate was set, so it is switched
  // off and on to pick up 30.
  target.SetActive(false);
  target.SetActive(true);  // the rate is taken when enabled
  shock.LogInitLocalX();
  shock.CallShock();
  std::vector<float> timers;
  for (int i = 0; i < 6; ++i) {
    engine.Frame();
    timers.push_back(shock.AnimTimer);
  }
  const float step = 3 * (1.0f / 30) / shock.AnimTime;
  // Steps of a thirtieth of a second, on alternate frames.
  int steps = 0;
  // AnimTimer counts down from kShockLength, so the first step is measured from there.
  float last = TransfomrShockAnim::kShockLength;
  for (float timer : timers) {
    // An unchanged timer marks a frame that was skipped: six frames at sixty a second give three
    // steps at thirty.
    if (timer != last) {
      EXPECT_NEAR(last - timer, step, 1e-4f);
      ++steps;
    }
    last = timer;
  }
  EXPECT_EQ(steps, 3);
  shock.ToDefault();
  EXPECT_EQ(target.transform().localPosition().x, 0);
}

TEST_F(AnimComponentsTest, ColourFlashEndsOnTheTextsOwnColour) {
  auto& text = target.Add<engine::Text>();
  text.color = {0, 0, 1, 1};
  auto& flash = target.Add<TextColorAnim>();
  flash.CallAnim();
  Frames(15);
  // The text's own blue has no red in it, so red halfway through must come from the flash.
  EXPECT_GT(text.color.r, 0.4f);
  Frames(16);
  EXPECT_EQ(text.color, (engine::Color{0, 0, 1, 1}));
}

TEST_F(AnimComponentsTest, SwingGoesBackAndForthBetweenItsAngles) {
  auto& swing = target.Add<Swinging>();
  swing.EndStartRotate = {0, 0, 30};
  // 30 frames reach 30 degrees, and 15 more come halfway back to 15, by which time dir has turned
  // to -1.
  swing.Speed = 2;  // one way in 0.5 s
  Frames(30);
  EXPECT_NEAR(target.transform().localEulerAngles().z, 30, 0.5f);
  Frames(15);
  EXPECT_NEAR(target.transform().localEulerAngles().z, 15, 0.5f);
  EXPECT_EQ(swing.dir, -1);
}

// Dividing elapsed time by a length of zero gives infinity or NaN, which would spread into the
// transform; hence the finite checks on each axis.
TEST_F(AnimComponentsTest, AnimationsOfNoLengthEndAtOnceOnTheirFinalValues) {
  const engine::vec3 start{1, 2, 3};
  const struct {
    const char* name;
    std::function<void(engine::Object&)> start;
  } cases[] = {
      {"scale to",
       [](engine::Object& o) {
         auto& scale = o.Add<ScaleToAnim>();
         scale.AnimTime = 0;
         scale.CallAnim(0, 1, 0, nullptr);
       }},
      {"loop",
       [](engine::Object& o) {
         auto& loop = o.Add<LoopScaleAnim>();
         loop.DefaultScale = 1;
         loop.AnimTime = 0;
         loop.SetAnim(true);
       }},
      {"shock",
       [](engine::Object& o) {
         auto& shock = o.Add<TransfomrShockAnim>();
         shock.AnimTime = 0;
         shock.LogInitLocalX();
         shock.CallShock();
       }},
      {"move",
       [](engine::Object& o) {
         o.Add<ElevatorAnim>().DoMoveAnim({4, 5, 6}, 0, nullptr);
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    engine::Object& object = engine.scene().Create(test.name);
    // Placed before the animation starts, because the shock case records its resting x in
    // LogInitLocalX and must end exactly there.
    object.transform().SetLocalPosition(start);
    test.start(object);
    Frames(3);
    const engine::vec3 position = object.transform().localPosition();
    const engine::vec3 scale = object.transform().localScale();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_TRUE(std::isfinite(position[axis]));
      EXPECT_TRUE(std::isfinite(scale[axis]));
    }
  }
  EXPECT_EQ(engine.scene().Find("scale to")->transform().localScale().x, 1);
  EXPECT_EQ(engine.scene().Find("shock")->transform().localPosition(), start);
  EXPECT_EQ(engine.scene().Find("move")->transform().position(), (engine::vec3{4, 5, 6}));
}

}  // namespace
}  // namespace framework
