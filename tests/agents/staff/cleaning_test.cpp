/*
 * Drives the cleaner manager through a train stop by messages and direct calls, with no tree
 * running on the cleaners. ShowCleaner brings the crew out, TrainArrival ends its wait, WalkOut
 * plays the exit and RecycleCleaner puts a cleaner away for reuse. The end of the cleaning and the
 * return of the crew are separate steps: the first is heard as CleanerOverEvent, the second shows
 * in the world manager's cleanerState.
 */
#include <gtest/gtest.h>

#include "staff_test.h"

namespace game::testing {
namespace {

using framework::SendType;

class CleaningTest : public StaffTest {
 protected:
  // Copies the pointers into a list of the test's own, so a crew taken before a walk-out or
  // recycle can still be compared after the manager's working list has changed.
  static std::vector<CleanerView*> Crew() {
    std::vector<CleanerView*> crew;
    for (const auto& cleaner : Cleaners().Working()) crew.push_back(cleaner.get());
    return crew;
  }
  // What the exit task does for each cleaner: starts to walk out, then arrives.
  static void WalkOut(CleanerView& cleaner) {
    // The flag drops before the manager is called, so this cleaner no longer counts as working
    // when the manager looks at its crew.
    cleaner.inWork = false;
    if (Cleaners().InWork()) Cleaners().ClearAllGabagr();
  }
};

TEST_F(CleaningTest, ArrivalBringsOutTheCrewInARowBesideTheEntry) {
  StartStaff(3);
  framework::Send::SendMsg(SendType::ShowCleaner);
  EXPECT_EQ(Heard(SendType::ClearStart).size(), 1u);
  EXPECT_TRUE(Cleaners().InWork());
  const auto crew = Crew();
  ASSERT_EQ(crew.size(), 3u);
  // The row starts 10 from the entry and goes on in steps of 1.5. With kEntry at x 5 and z 20 the
  // cleaners stand at x -5, -6.5 and -8, all at z 17.
  const float rows[] = {10, 11.5f, 13};
  for (size_t i = 0; i < crew.size(); ++i) {
    const engine::vec3 at = crew[i]->transform().position();
    EXPECT_NEAR(at.x, kEntry.x - rows[i], 1e-4f) << i;
    EXPECT_NEAR(at.z, kEntry.z - 3, 1e-4f) << i;
    EXPECT_TRUE(crew[i]->isWaitArrive) << i;
    EXPECT_TRUE(crew[i]->inWork) << i;
  }

  framework::Send::SendMsg(SendType::TrainArrival);
  // Speed grows by 5% of the base 4 for each truck above three: 3 trucks give 4, 5 trucks give 4 *
  // 1.1 = 4.4.
  const float speed = 4 * (1 + 0.05f * static_cast<float>(CarriageMgr::Instance().MaxTruckNum() - 3));
  for (CleanerView* cleaner : crew) {
    EXPECT_FALSE(cleaner->isWaitArrive);
    EXPECT_FLOAT_EQ(cleaner->MoveSpeed, speed);
    EXPECT_FLOAT_EQ(cleaner->AI()->Speed, speed);
  }
}

TEST_F(CleaningTest, TheLastToWalkOutEndsTheCleaningAndTheLastBackLetsTheTrainGo) {
  StartStaff(2);
  // Set by hand so that the change to Complete can be seen: it must still read Doing after the
  // first of two cleaners is recycled.
  WorldMgr::Instance().cleanerState = WorldMgr::TrainCleanerState::Doing;
  framework::Send::SendMsg(SendType::ShowCleaner);
  framework::Send::SendMsg(SendType::TrainArrival);
  FirstSleeper().BookCleaner();
  const auto crew = Crew();
  ASSERT_EQ(crew.size(), 2u);

  WalkOut(*crew[0]);
  EXPECT_TRUE(Heard(SendType::CleanerOverEvent).empty());
  WalkOut(*crew[1]);
  EXPECT_EQ(Heard(SendType::CleanerOverEvent).size(), 1u);
  EXPECT_FALSE(Cleaners().InWork());

  Cleaners().RecycleCleaner(*crew[0]);
  EXPECT_FALSE(Cleaners().IsAllCleanrRecycle());
  EXPECT_EQ(WorldMgr::Instance().cleanerState, WorldMgr::TrainCleanerState::Doing);
  Cleaners().RecycleCleaner(*crew[1]);
  EXPECT_TRUE(Cleaners().IsAllCleanrRecycle());
  EXPECT_EQ(WorldMgr::Instance().cleanerState, WorldMgr::TrainCleanerState::Complete);
  EXPECT_EQ(FirstSleeper().ClearnerNum, 0);
  EXPECT_FALSE(crew[0]->object().activeSelf());

  // The next stop reuses the same agents.
  framework::Send::SendMsg(SendType::ShowCleaner);
  const auto again = Crew();
  ASSERT_EQ(again.size(), 2u);
  // Either order passes, because the test asks for the same two objects and not for the order in
  // which they are handed out again.
  EXPECT_TRUE((again[0] == crew[0] && again[1] == crew[1]) || (again[0] == crew[1] && again[1] == crew[0]));
}

TEST_F(CleaningTest, APurchaseDuringACleaningJoinsOnlyFromTheNextStop) {
  StartStaff(1);
  framework::Send::SendMsg(SendType::ShowCleaner);
  SetCoins(2000);
  ASSERT_TRUE(Cleaners().TryUpgrade());
  EXPECT_EQ(Crew().size(), 1u);
  // One walk-out must end the cleaning although two cleaners are now hired. If the new one counted
  // already, the over event would not come.
  WalkOut(*Crew()[0]);
  EXPECT_EQ(Heard(SendType::CleanerOverEvent).size(), 1u);
}

TEST_F(CleaningTest, ClearingAPieceTakesItsTimeOnTheStepThenPaysAndFreesTheSlot) {
  StartStaff(1);
  framework::Send::SendMsg(SendType::ShowCleaner);
  CleanerView& cleaner = *Crew()[0];
  NewCarriageView& carriage = FirstSleeper();
  RubbishProxy& rubbish = DropRubbish(carriage);
  // The second piece makes the later numbers tell something: one of two cleared leaves RubbishNum
  // at 1 and the progress at 0.5.
  DropRubbish(carriage);
  bool done = false;
  const double before = Wallet().GetCoin();
  cleaner.ClearRubbish(carriage, rubbish, [&done] { done = true; });
  EXPECT_EQ(Heard(SendType::BuildingStartClear).size(), 1u);
  EXPECT_TRUE(rubbish.isCleanerClearing());

  Cleaners().SetPauseClearProgress(true);
  Steps(2);
  EXPECT_FALSE(done);
  Cleaners().SetPauseClearProgress(false);
  // The countdown runs on whole 0.02 s steps, at most one a frame: never sooner than the clearing time.
  const double start = engine::Engine::Current().time().time();
  while (!done && engine::Engine::Current().time().time() < start + 5) Steps(0.05f);
  ASSERT_TRUE(done);
  // The start is read after the pause ends, so paused time does not count. The 0.05 allows for the
  // frame steps.
  EXPECT_GE(engine::Engine::Current().time().time() - start, cleaner.NeedClearTime - 0.05);
  EXPECT_GT(Wallet().GetCoin(), before + CleanerMgr::ClearRubbishIncome - 1e-6);
  EXPECT_EQ(carriage.RubbishNum(), 1);
  EXPECT_FALSE(rubbish.IsUse);
  EXPECT_EQ(Heard(SendType::ClearOneRubbish).size(), 1u);
  // Two pieces lay when the first went: one of two cleared.
  EXPECT_FLOAT_EQ(Cleaners().GetClearProcess(), 0.5f);
}

TEST_F(CleaningTest, AWorldChangeDuringACleaningPutsAwayTheOldCrewAndStartsTheNewWorldsAtOnce) {
  StartStaff(3);
  // Two hired in world 2 against three in the old world, so the crew sizes show which world's
  // number was used.
  framework::LocalSave::SetInt(CleanerMgr::GetHasUnlockClearNum_SAVE_KEY(2), 2);
  framework::Send::SendMsg(SendType::ShowCleaner);
  framework::Send::SendMsg(SendType::TrainArrival);
  const auto old = Crew();
  ASSERT_EQ(old.size(), 3u);

  WorldMgr::Instance().CurWorldIndex = 2;
  framework::Send::SendMsg(SendType::WorldChange_Info, {2});
  for (CleanerView* cleaner : old) EXPECT_FALSE(cleaner->object().activeSelf());
  EXPECT_EQ(Cleaners().HasUnlockClearNum(), 2);
  // The new world begins with a cleaning.
  WorldMgr::Instance().cleanerState = WorldMgr::TrainCleanerState::Doing;
  framework::Send::SendMsg(SendType::WorldChange_View, {2});

  const auto crew = Crew();
  ASSERT_EQ(crew.size(), 2u);
  for (CleanerView* cleaner : crew) {
    EXPECT_TRUE(cleaner->object().activeSelf());
    // No TrainArrival is sent after the change, so the new crew must have started without waiting
    // for one.
    EXPECT_FALSE(cleaner->isWaitArrive);
  }
  EXPECT_TRUE(Cleaners().InWork());
  for (CleanerView* cleaner : crew) WalkOut(*cleaner);
  EXPECT_EQ(Heard(SendType::CleanerOverEvent).size(), 1u);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "死循环"), 0);
}

}  // namespace
}  // namespace game::testing
