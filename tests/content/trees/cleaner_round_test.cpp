/*
 * Runs a crew of two through a cleaning round with the real behaviour tree and navigation. The
 * fixture sets the tree, starts the staff and scans a floor. The test then drops rubbish, sends
 * the messages that start the round and steps the engine until the expected message or state
 * appears or a time limit passes.
 */
#include <gtest/gtest.h>

#include "../../agents/staff/staff_test.h"
#include "content/trees/staff/staff_trees.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace game::testing {
namespace {

using framework::SendType;

// The cleaners' own tree on a floor they can walk: in through the reception, along the carriages and out.
class CleanerRoundTest : public StaffTest {
 protected:
  // The floor has to exist before the scan at the end, which builds the graph from the surfaces
  // present.
  void StartRound(int cleaners) {
    cleanerTree = content::CleanerTree();
    StartStaff(cleaners);
    engine::Object& floor = Scene().Create("Floor");
    auto& walkable = floor.Add<engine::NavSurface>();
    // Half of the 0.5 thickness is 0.25, so the walkable top lies exactly at kFloorY. The box
    // spans z -120 to 40.
    walkable.center = {0, kFloorY - 0.25f, -40};
    walkable.size = {40, 0.5f, 160};
    engine::NavSettings settings;
    settings.cellSize = 0.3f;
    engine::Engine::Current().navigation().Scan(settings);
  }

  // Runs until the condition holds, for at most `seconds`; whether it came.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // The limit is in engine time, so a slow machine does not shorten it.
    const double end = engine::Engine::Current().time().time() + seconds;
    while (!done() && engine::Engine::Current().time().time() < end) Steps(0.1f);
    // Evaluates the condition once more, so it must have no side effects and must stay true once
    // met.
    return done();
  }
};

TEST_F(CleanerRoundTest, TheCrewSweepsTheCarriagesAndLeavesThroughTheReception) {
  StartRound(2);
  NewCarriageView& sleeper = FirstSleeper();
  DropRubbish(sleeper);
  DropRubbish(sleeper);
  const double before = Wallet().GetCoin();
  WorldMgr::Instance().cleanerState = WorldMgr::TrainCleanerState::Doing;
  framework::Send::SendMsg(SendType::ShowCleaner);
  framework::Send::SendMsg(SendType::TrainArrival);

  ASSERT_TRUE(RunUntil([this] { return !Heard(SendType::CleanerOverEvent).empty(); }, 120)) << sleeper.RubbishNum();
  EXPECT_EQ(sleeper.RubbishNum(), 0);
  // Two pieces were dropped, hence twice the income. The bound is a lower one, so other income
  // does not break it.
  EXPECT_GE(Wallet().GetCoin(), before + 2 * CleanerMgr::ClearRubbishIncome);
  // The over event alone does not show that the crew is gone, so recycling is awaited separately
  // before the final state is read.
  ASSERT_TRUE(RunUntil([this] { return Cleaners().IsAllCleanrRecycle(); }, 60));
  EXPECT_EQ(WorldMgr::Instance().cleanerState, WorldMgr::TrainCleanerState::Complete);
  for (const auto& view : Carriages()) EXPECT_EQ(view->ClearnerNum, 0);
}

}  // namespace
}  // namespace game::testing
