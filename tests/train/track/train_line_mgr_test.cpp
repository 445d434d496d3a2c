/*
 * Checks how the train's lane is chosen and how a change of lane moves everything placed along the
 * track. A lane can be set at once with SetCurLine or turned to through SetNextPath,
 * ChangeMoveHelp or a station message, which blend over three seconds and announce the start and
 * end with TrainRotate. The station's return to lane 0 waits in the delayed calls, so it needs
 * frames to run before it takes effect. As the lanes are straight and parallel, the x of a sample
 * shows how far a blend has come.
 */
#include "train/track/train_line_mgr.h"

#include "framework/bus/send.h"
#include "stage_test.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {

using framework::SendType;

class TrainLineMgrTest : public testing::StageTest {
 protected:
  // The first number of a TrainRotate message is nonzero when a turn starts and zero when it ends.
  // A message without numbers makes at() throw, which fails the test.
  [[nodiscard]] size_t Rotations(bool turning) const {
    size_t count = 0;
    for (const auto& message : Heard(SendType::TrainRotate)) count += (message.numbers.at(0) != 0) == turning;
    return count;
  }
  static float XAt(float distance) { return Lanes().GetByDistance(distance).position.x; }
};

TEST_F(TrainLineMgrTest, PlacesByDistanceAlongTheBaseLane) {
  // Distance 126.5 should land at z = 135 - 126.5 = 8.5, and projecting that point has to give
  // 126.5 back.
  for (float distance : {0.0f, 126.5f, 300.0f}) {
    const auto& sample = Lanes().GetByDistance(distance);
    EXPECT_NEAR(sample.position.z, 135 - distance, 1e-3) << distance;
    EXPECT_NEAR(TrainLineMgr::ProjectLenght(sample.position), distance, 1e-3) << distance;
    EXPECT_NEAR(sample.forward.z, -1, 1e-4) << distance;
  }
  // Only z counts in the projection: x = 40 and y = -7 are ignored, and z = 0 gives 135.
  EXPECT_FLOAT_EQ(TrainLineMgr::ProjectLenght({40, -7, 0}), 135);
}

TEST_F(TrainLineMgrTest, SetCurLineClampsAndSendsNothing) {
  const struct {
    int asked;
    size_t lane;
  } cases[] = {{-1, 0}, {7, 2}, {1, 1}};
  // Numbers off either end go to the nearest lane, so -1 becomes 0 and 7 becomes 2. The last case
  // starts from lane 2, which shows that a valid number is taken as it is.
  for (const auto& [asked, lane] : cases) {
    Lanes().SetCurLine(asked);
    EXPECT_EQ(Lanes().CurLine(), lane) << asked;
    EXPECT_FALSE(Lanes().InTrainRoatate()) << asked;
    EXPECT_FLOAT_EQ(XAt(150), kLaneX[lane]) << asked;
  }
  EXPECT_TRUE(Heard(SendType::TrainRotate).empty());
}

TEST_F(TrainLineMgrTest, ChangesLaneOnlyWhileRidingAndNotAlreadyTurning) {
  for (auto state : {WorldMgr::TrainMoveState::Arrive, WorldMgr::TrainMoveState::EnterStation}) {
    WorldMgr::Instance().moveState = state;
    Lanes().ChangeMoveHelp();
    EXPECT_FALSE(Lanes().NextLine().has_value());
  }
  WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
  Lanes().ChangeMoveHelp();
  ASSERT_TRUE(Lanes().NextLine().has_value());
  const size_t target = *Lanes().NextLine();
  EXPECT_NE(target, 0u);
  EXPECT_TRUE(Lanes().InTrainRoatate());
  // A second request during the turn must neither pick a new target nor announce another start.
  Lanes().ChangeMoveHelp();
  EXPECT_EQ(Lanes().NextLine(), target);
  EXPECT_EQ(Rotations(true), 1u);
}

TEST_F(TrainLineMgrTest, BothOtherLanesAreChosen) {
  WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
  bool chosen[3] = {};
  for (int i = 0; i < 40; ++i) {
    // Also ends the turn begun in the round before; without that, ChangeMoveHelp would refuse and
    // the first target would be seen every time.
    Lanes().SetCurLine(0);
    Lanes().ChangeMoveHelp();
    chosen[*Lanes().NextLine()] = true;
  }
  EXPECT_FALSE(chosen[0]);
  EXPECT_TRUE(chosen[1] && chosen[2]);
}

TEST_F(TrainLineMgrTest, ABlendShiftsEveryPlacementOverThreeSeconds) {
  Lanes().SetNextPath(1);
  // No frame has run yet, so the blend must begin exactly on the old lane, without a jump.
  EXPECT_FLOAT_EQ(XAt(200), kLaneX[0]);
  Frames(1.5);
  // Halfway through the three seconds, x is about 2, midway between the lanes at 0 and 4.
  EXPECT_NEAR(XAt(200), kLaneX[1] / 2, 0.1);
  EXPECT_EQ(Rotations(false), 0u);
  ASSERT_TRUE(WaitFor([] { return !Lanes().InTrainRoatate(); }, 2));
  EXPECT_NEAR(Eng().time().time(), 3, 0.05);
  EXPECT_EQ(Lanes().CurLine(), 1u);
  EXPECT_FLOAT_EQ(XAt(200), kLaneX[1]);
  EXPECT_EQ(Rotations(true), 1u);
  EXPECT_EQ(Rotations(false), 1u);
}

TEST_F(TrainLineMgrTest, EnteringAStationTurnsBackToTheBaseLane) {
  Lanes().SetNextPath(2);
  Frames(1);
  const float before = XAt(150);
  framework::Send::SendMsg(SendType::EnterStation);
  // The return is due 0.1 seconds after the message, so at 0.05 the old turn still runs and at
  // 0.15 the new one has replaced it.
  Frames(0.05);
  EXPECT_EQ(Lanes().NextLine(), 2u);
  Frames(0.1);
  // The return replaces the blend and restarts it from the lane the train is still on.
  EXPECT_EQ(Lanes().NextLine(), 0u);
  EXPECT_EQ(Lanes().CurLine(), 0u);
  EXPECT_NEAR(XAt(150), kLaneX[0], 0.1);
  // The first turn had already shifted the train sideways, and that shift is dropped when the
  // blend restarts from lane 0.
  EXPECT_NE(before, XAt(150));
  ASSERT_TRUE(WaitFor([] { return !Lanes().InTrainRoatate(); }, 4));
  EXPECT_EQ(Lanes().CurLine(), 0u);
}

TEST_F(TrainLineMgrTest, OnTheBaseLaneAStationStillAnnouncesATurnButNothingMoves) {
  framework::Send::SendMsg(SendType::EnterStation);
  const double arrival = Eng().time().time();
  ASSERT_TRUE(WaitFor([] { return Lanes().InTrainRoatate(); }, 1));
  EXPECT_NEAR(Eng().time().time() - arrival, 0.1, 0.04);
  EXPECT_EQ(Rotations(true), 1u);
  Frames(1.5);
  EXPECT_FLOAT_EQ(XAt(150), kLaneX[0]);
  ASSERT_TRUE(WaitFor([] { return !Lanes().InTrainRoatate(); }, 3));
  // The 0.1 second delay plus a full three-second turn, even though it leads from lane 0 to lane
  // 0.
  EXPECT_NEAR(Eng().time().time() - arrival, 3.1, 0.05);
  EXPECT_EQ(Rotations(false), 1u);
}

TEST_F(TrainLineMgrTest, AWorldChangeDropsThePendingReturn) {
  Lanes().SetCurLine(1);
  framework::Send::SendMsg(SendType::EnterStation);
  // Drops the delayed calls still waiting, among them the return the station has just scheduled.
  framework::DelayCallBackMgr::Instance().SetOff_CheckNum();
  Lanes().SetCurLine(0);
  // Well past the 0.1 seconds after which the return would have started and sent its message.
  Frames(0.5);
  EXPECT_FALSE(Lanes().InTrainRoatate());
  EXPECT_TRUE(Heard(SendType::TrainRotate).empty());
}

}  // namespace
}  // namespace game
