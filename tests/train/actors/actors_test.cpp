// The small actors of the carriages on the real engine: a receptionist's timing, a door's slide and sound, the
// bartender who answers, and the watchdog on a stalled walker.
#include <gtest/gtest.h>

#include "../train_test.h"
#include "agents/movement/rvo_ai.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "train/actors/attendant_proxy.h"
#include "train/actors/bartender_anim_proxy.h"
#include "train/actors/door_proxy.h"
#include "train/actors/preventing_ai_freezing.h"

namespace game::testing {
namespace {
using framework::SendType;

// Common ground for the tests below: the game is started in the constructor, so each test body
// begins on a running engine and moves time on only through Frames.
class ActorsTest : public TrainTest {
 protected:
  ActorsTest() { Start(); }
  static engine::Engine& Eng() { return engine::Engine::Current(); }
  static void Frames(double seconds) {
    // The small tolerance keeps rounding in the summed frame times from costing one extra frame
    // when the clock lands a hair short of the end.
    const double end = Eng().time().time() + seconds;
    while (Eng().time().time() < end - 1e-9) Eng().Frame();
  }
  static float Gap(engine::vec3 a, engine::vec3 b) { return glm::distance(a, b); }
};

// Places a receptionist away from the origin and gives it half a second to settle, so that At()
// can be compared with its StandPos and SitPos in local coordinates.
class ReceptionistTest : public ActorsTest {
 protected:
  ReceptionistTest() {
    engine::Object& model = Eng().scene().Create("Receptionist");
    model.transform().SetLocalPosition({2, 0, 5});
    receptionist = &model.Add<AttendantProxy>();
    Frames(0.5);
  }
  [[nodiscard]] engine::vec3 At() const { return receptionist->transform().localPosition(); }
  AttendantProxy* receptionist = nullptr;
};

TEST_F(ReceptionistTest, SitsDownOnlyOnceAtMostOnePassengerIsLeftAtTheDesk) {
  // Times are seconds after the message. With 2 still queued it must stand 5 seconds later, and -1
  // marks that no seat is expected. With 1 queued it stands at 0.3 and sits by 0.8; after a
  // check-in without a bed it takes longer, standing at 1.6 and seated by 2.1.
  const struct {
    SendType message;
    int queued;
    double stillStanding, seated;
  } cases[] = {{SendType::RegistrationOver, 2, 5, -1},
               {SendType::RegistrationOver, 1, 0.3, 0.8},
               {SendType::RegistrationNoBed, 0, 1.6, 2.1}};
  for (const auto& [message, queued, stillStanding, seated] : cases) {
    // The arrival brings the receptionist back to its feet, so a case that ended seated doesn't
    // spoil the next one.
    framework::Send::SendMsg(SendType::TrainArrival);
    Frames(0.5);
    ASSERT_LT(Gap(At(), receptionist->StandPos), 1e-4);
    framework::Send::SendMsg(message, {receptionist->ThisIndex, queued});
    Frames(stillStanding);
    EXPECT_LT(Gap(At(), receptionist->StandPos), 1e-4) << queued;
    if (seated < 0) continue;
    // Both times count from the message, so only the difference is still to run: 0.8 - 0.3 = 0.5
    // seconds in the second case.
    Frames(seated - stillStanding);
    EXPECT_LT(Gap(At(), receptionist->SitPos), 1e-4) << queued;
  }
}

TEST_F(ReceptionistTest, AnotherDeskOrANewCheckInKeepsItStanding) {
  // Messages carry a desk index. One meant for the next desk must leave this receptionist standing
  // even with nobody queued.
  framework::Send::SendMsg(SendType::RegistrationOver, {receptionist->ThisIndex + 1, 0});
  Frames(1);
  EXPECT_LT(Gap(At(), receptionist->StandPos), 1e-4);
  framework::Send::SendMsg(SendType::RegistrationOver, {receptionist->ThisIndex, 0});
  // At 0.1 seconds the receptionist hasn't sat down yet, so the new check-in has to cancel a
  // pending sit rather than raise someone already seated.
  Frames(0.1);
  framework::Send::SendMsg(SendType::DoRegister, {receptionist->ThisIndex});
  Frames(1);
  EXPECT_LT(Gap(At(), receptionist->StandPos), 1e-4) << "the next passenger is being served";
}

TEST_F(ActorsTest, AReceptionistEnabledDuringTheRideSitsDown) {
  // The state is set before the component is added: no message follows, so the ride must be
  // noticed from the state alone.
  WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
  engine::Object& model = Eng().scene().Create("Receptionist");
  auto& receptionist = model.Add<AttendantProxy>();
  Frames(0.5);
  EXPECT_LT(Gap(model.transform().localPosition(), receptionist.SitPos), 1e-4);
}

TEST_F(ActorsTest, TheDoorSoundFadesWithDistance) {
  // Full volume up to 10 and silence from 30 on; halfway between, at 20, half the volume is left.
  const struct { float distance, volume; } cases[] = {{0, 1}, {10, 1}, {20, 0.5f}, {30, 0}, {35, 0}};
  for (const auto& [distance, volume] : cases) EXPECT_FLOAT_EQ(DoorProxy::SoundVolume(distance), volume) << distance;
}

TEST_F(ActorsTest, ADoorOpensForAnyoneInsideAndTurnsBackFromWhereItIs) {
  engine::Object& frame = Eng().scene().Create("Door");
  engine::Object& leaf = Eng().scene().Create("Leaf", &frame);
  auto& door = frame.Add<DoorProxy>();
  door.OpenZ = 2;
  engine::Object& first = Eng().scene().Create("First");
  engine::Object& second = Eng().scene().Create("Second");
  auto& one = first.Add<engine::SphereCollider>();
  auto& two = second.Add<engine::SphereCollider>();
  auto leafZ = [&] { return leaf.transform().localPosition().z; };

  // The trigger callbacks are called by hand, so the colliders need neither positions nor a
  // physics overlap.
  door.OnTriggerEnter(one);
  door.OnTriggerEnter(two);
  Frames(0.3);
  EXPECT_FLOAT_EQ(leafZ(), 2);
  door.OnTriggerExit(one);
  Frames(0.3);
  EXPECT_FLOAT_EQ(leafZ(), 2) << "someone is still in the doorway";
  door.OnTriggerExit(two);
  // A full slide fits in 0.3 seconds, so 0.1 catches the leaf partway, strictly between closed at
  // 0 and open at 2.
  Frames(0.1);
  const float closing = leafZ();
  EXPECT_GT(closing, 0);
  EXPECT_LT(closing, 2);
  door.OnTriggerEnter(one);
  Frames(0.1);
  EXPECT_GT(leafZ(), closing) << "back open from where it was";
  Frames(0.3);
  EXPECT_FLOAT_EQ(leafZ(), 2);
}

TEST_F(ActorsTest, TheNearestActiveBartenderAnswersTheFirstOfTwoAtOneDistance) {
  engine::Object& bar = Eng().scene().Create("Bar");
  auto& group = bar.Add<BartenderGroupMgr>();
  BartenderAnimProxy* staff[3];
  // Seen from the call at the origin, the distances are 2, 2 and 1: a tie between the first two,
  // with the third closest.
  const engine::vec3 places[] = {{-2, 0, 0}, {2, 0, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    engine::Object& bartender = Eng().scene().Create("Bartender", &bar);
    bartender.transform().SetPosition(places[i]);
    staff[i] = &bartender.Add<BartenderAnimProxy>();
    staff[i]->AnimKey = {"Shake"};
    group.bartenderAnimProxies.emplace_back(staff[i]);
  }
  staff[2]->object().SetActive(false);  // the nearest, off duty
  // All timers get the same high value, so a lower one marks who answered. No frame runs before
  // the checks, so time passing can't lower them.
  for (auto* bartender : staff) bartender->NextAnimWatingTimer = 100;
  framework::Send::SendMsg(SendType::CallBar, {engine::vec3{0, 0, 0}});
  EXPECT_LT(staff[0]->NextAnimWatingTimer, 100) << "the first of two at one distance talks";
  EXPECT_EQ(staff[1]->NextAnimWatingTimer, 100);
}

TEST_F(ActorsTest, AStalledWalkerIsReplannedButOneStoppedOnPurposeIsNot) {
  for (const bool moving : {false, true}) {
    engine::Object& walker = Eng().scene().Create("Walker");
    auto& mover = walker.Add<RVOAI>();
    auto& watchdog = walker.Add<PreventingAIFreezing>();
    watchdog.rVOAI = &mover;
    mover.target = {50, 0, 0};  // far off, with no walkable ground to get there
    mover.canMove = moving;
    // Drops the lines logged so far, so only this walker's replanning can be counted.
    lines.clear();
    Frames(3);
    mover.canMove = false;
    EXPECT_EQ(Logged(engine::LogLevel::Info, "强制重新寻路") > 0, moving) << moving;
    walker.Destroy();
    // Runs a frame after the destroy, so that the next case doesn't share the scene with this
    // walker.
    Eng().Frame();
  }
}

}  // namespace
}  // namespace game::testing
