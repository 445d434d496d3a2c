/*
 * Checks the periodic timer, delayed calls, the easing curves with their manager, and the
 * speed-limited step. The managers are advanced by hand: a test moves game time with Tick and then
 * calls Update, so every frame has a known length. Steps such as 0.125 and 0.25 are exact in
 * binary, which allows tests of what happens when a time is reached exactly. Callbacks record into
 * local variables, and the recorded order shows how each manager walks its list.
 */
#include <cmath>

#include "../framework_test.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "framework/time/delay_call_back_mgr.h"
#include "framework/time/ease.h"
#include "framework/time/update_timer.h"

namespace framework {
namespace {

using testing::FrameworkTest;

TEST(UpdateTimerTest, OpensOnTheFirstCallThenOncePerPeriodKeepingTheRest) {
  // The first call opens at once and keeps its 0.125. Calls 2 to 4 bring that to exactly 0.5,
  // which is enough to open and leaves 0, so from then on it takes four calls each time.
  UpdateTimer timer(0.5f);
  std::vector<int> opened;
  for (int call = 1; call <= 12; ++call)
    if (timer.Update(0.125f)) opened.push_back(call);
  EXPECT_EQ(opened, (std::vector<int>{1, 4, 8, 12}));  // the first opening keeps 0.125 towards the next

  timer.SetZero();
  // 1.25 holds two whole periods, but one call opens once. The remaining 0.75 makes the next call
  // open too: 0.875 less 0.5 leaves 0.375.
  EXPECT_TRUE(timer.Update(1.25f));  // at most once a call, with 0.75 kept
  EXPECT_FLOAT_EQ(timer.timer, 0.75f);
  EXPECT_TRUE(timer.Update(0.125f));
  EXPECT_FLOAT_EQ(timer.timer, 0.375f);

  UpdateTimer every(0);
  for (int call = 0; call < 3; ++call) EXPECT_TRUE(every.Update(0.1f));
  // With a period of 0 no time is carried over, so the timer does not grow with each call.
  EXPECT_EQ(every.timer, 0);
}

class TimersTest : public FrameworkTest {
 protected:
  // One frame of `seconds` game time, for managers that the main loop would advance.
  void Tick(double seconds) { engine.time().Advance(seconds); }
};

TEST_F(TimersTest, ADelayedCallFiresOnceItsTimeIsBelowZero) {
  auto& delays = DelayCallBackMgr::Instance();
  int fired = 0;
  int at = 0;
  delays.DelayCallBack([&] { ++fired; }, 0.375f);
  for (at = 1; at <= 5 && fired == 0; ++at) {
    Tick(0.125);
    delays.Update();
  }
  EXPECT_EQ(fired, 1);
  // The loop adds 1 to the counter after the frame that fired, hence the subtraction. The time
  // left runs 0.25, 0.125, 0, -0.125.
  EXPECT_EQ(at - 1, 4) << "exactly 0 left after the third frame is not yet below 0";
}

TEST_F(TimersTest, ACallAddedByACallbackLosesThisFramesTimeAtOnce) {
  auto& delays = DelayCallBackMgr::Instance();
  std::vector<std::string> fired;
  delays.DelayCallBack(
      [&] {
        fired.push_back("first");
        // The list grows while Update walks it, and the walk reaches the new entry in the same
        // frame: 0.1 less 0.125 is below 0, so it fires at once.
        delays.DelayCallBack([&] { fired.push_back("added"); }, 0.1f);
        delays.DelayCallBack([&] { delays.SetOff_CheckNum(); }, 0);  // may empty the list mid-walk
      },
      0);
  delays.DelayCallBack([&] { fired.push_back("dropped"); }, 5);
  Tick(0.125);
  delays.Update();
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
  // The 5 s call was still waiting when SetOff_CheckNum ran, so it is dropped without firing.
  EXPECT_EQ(delays.count(), 0u);
  EXPECT_EQ(Logged(engine::LogLevel::Info, "DelayCallBack.count:1"), 1);
}

TEST(EaseToolTest, CurvesMeetTheirEnds) {
  // Line at 1.25 gives 1.25: the curves are not clamped to the range 0 to 1. InOutCubic at 0.75 is
  // 1 - 4 * 0.25^3 = 0.9375.
  const struct {
    EaseType type;
    float t, value;
  } cases[] = {
      {EaseType::OutBack, 0, 0},          {EaseType::OutBack, 1, 1},      {EaseType::InCubic, 0.5f, 0.125f},
      {EaseType::OutCubic, 0.5f, 0.875f}, {EaseType::HeartBeat, 0, 1},    {EaseType::HeartBeat, 0.3f, 1},
      {EaseType::HeartBeat, 0.6f, 1},     {EaseType::HeartBeat, 0.9f, 1}, {EaseType::InOutCubic, 0.75f, 0.9375f},
      {EaseType::mul2, 0.5f, 1},          {EaseType::Line, 1.25f, 1.25f}};
  for (const auto& [type, t, value] : cases) EXPECT_NEAR(EaseTool::GetEase(type, t), value, 1e-5f) << EnumName(type);
  EXPECT_GT(EaseTool::GetEase(EaseType::OutBack, 0.8f), 1.0f);  // overshoots
  // A type outside the enum gives 0.
  EXPECT_EQ(EaseTool::GetEase(static_cast<EaseType>(99), 0.5f), 0);
}

TEST_F(TimersTest, AnEaseFeedsItsCurveThenOneAndEnds) {
  auto& eases = EaseAnimMgr::Instance();
  std::vector<float> seen;
  int over = 0;
  eases.Ease(
      1, EaseType::Line, [&](float v) { seen.push_back(v); }, [&] { ++over; });
  for (int frame = 0; frame < 6; ++frame) {
    Tick(0.25);
    eases.Update();
  }
  // Reaching the length exactly does not end the ease. The curve is fed once more at 1.25 before
  // the closing 1, so a callback must cope with values past the end.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.0f}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(eases.count(), 0u);
}

TEST_F(TimersTest, ASecondEaseOnTheSameOwnerTakesTheFirstOnesPlace) {
  auto& eases = EaseAnimMgr::Instance();
  engine::Object& owner = engine.scene().Create("Owner");
  std::vector<std::string> order;
  int firstOver = 0;
  eases.Ease(
      1, EaseType::Line, [&](float) { order.push_back("first"); }, [&] { ++firstOver; }, &owner);
  eases.Ease(
      1, EaseType::Line, [&](float) { order.push_back("free"); }, nullptr);
  Tick(0.25);
  eases.Update();
  eases.Ease(
      0.5f, EaseType::Line, [&](float) { order.push_back("second"); }, nullptr, &owner);
  order.clear();
  Tick(0.25);
  eases.Update();
  // The new ease runs before the free one although it was added later, because it took over the
  // slot of the one it replaced.
  EXPECT_EQ(order, (std::vector<std::string>{"second", "free"}));
  EXPECT_EQ(eases.count(), 2u);
  for (int frame = 0; frame < 4; ++frame) {
    Tick(0.25);
    eases.Update();
  }
  // A replaced ease is dropped without its end callback, so nothing essential may depend on that
  // call.
  EXPECT_EQ(firstOver, 0);
}

TEST_F(TimersTest, AnEaseWhoseOwnerIsInactiveOrGoneEndsWithoutItsCalls) {
  auto& eases = EaseAnimMgr::Instance();
  engine::Object& hidden = engine.scene().Create("Hidden");
  engine::Object& doomed = engine.scene().Create("Doomed");
  int calls = 0;
  eases.Ease(
      1, EaseType::Line, [&](float) { ++calls; }, [&] { ++calls; }, &hidden);
  eases.Ease(
      1, EaseType::Line, [&](float) { ++calls; }, [&] { ++calls; }, &doomed);
  hidden.SetActive(false);
  doomed.Destroy();
  // The owner's memory is released here while its ease is still listed, so the manager must notice
  // this without touching the object.
  engine.Frame();  // the doomed object is freed
  Tick(0.25);
  eases.Update();
  // Becoming active again does not revive the ease: it was removed by the update that found its
  // owner inactive.
  hidden.SetActive(true);
  Tick(0.25);
  eases.Update();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(eases.count(), 0u);
}

TEST_F(TimersTest, AZeroLengthEaseEndsAtOnceOnItsEndValue) {
  std::vector<float> seen;
  int over = 0;
  EaseAnimMgr::Instance().Ease(
      0, EaseType::OutBack, [&](float v) { seen.push_back(v); }, [&] { ++over; });
  Tick(0.25);
  EaseAnimMgr::Instance().Update();
  // The curve is not sampled, as elapsed time over a length of 0 has no meaning; only the closing
  // 1 is sent.
  EXPECT_EQ(seen, std::vector<float>{1.0f});
  EXPECT_EQ(over, 1);
}

TEST_F(TimersTest, SpeedLerpStepsAtItsSpeedAndStopsOnTheGoal) {
  Tick(0.25);
  // The step is speed times frame time, 4 * 0.25 = 1, towards the goal from either side. From 9.5
  // a full step would pass 10, so it stops there.
  EXPECT_FLOAT_EQ(LerpTool::SpeedLerp(0, 10, 4), 1);
  EXPECT_FLOAT_EQ(LerpTool::SpeedLerp(10, 0, 4), 9);
  EXPECT_EQ(LerpTool::SpeedLerp(9.5f, 10, 4), 10);
  EXPECT_EQ(LerpTool::SpeedLerp(10, 10.0000001f, 0), 10.0000001f);
}

}  // namespace
}  // namespace framework
