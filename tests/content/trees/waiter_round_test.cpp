/*
 * Plays a drink service with the waiters' real trees on a scanned floor, once to its end and twice
 * cut short by the passenger leaving. The fixture sets both trees, starts the staff and scans the
 * floor, while its stepping loop holds the passenger in bed. Each test puts the train in motion,
 * calls for a cup and then follows the waiter's flags from one stage to the next.
 */
#include <gtest/gtest.h>

#include "../../agents/staff/staff_test.h"
#include "agents/passengers/overhead_widgets.h"
#include "content/trees/staff/staff_trees.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_surface.h"
#include "engine/nav/navigation.h"

namespace game::testing {
namespace {

using framework::SendType;

// The waiters' own trees on a floor they can walk; the test plays the passenger's part in its bed.
class WaiterRoundTest : public StaffTest {
 protected:
  // The second test calls this once per case within a single fixture, so it has to work more than
  // once on the same engine.
  void StartRound() {
    waiterTree = content::WaiterTree();
    waiterBackTree = content::WaiterForceLeaveTree();
    StartStaff(1, 1);
    engine::Object& floor = Scene().Create("Floor");
    auto& walkable = floor.Add<engine::NavSurface>();
    walkable.center = {0, kFloorY - 0.25f, -40};
    walkable.size = {40, 0.5f, 160};
    engine::NavSettings settings;
    settings.cellSize = 0.3f;
    engine::Engine::Current().navigation().Scan(settings);
  }

  // Runs until the condition holds, for at most `seconds`, keeping the passenger in bed as its drink task would.
  bool RunUntil(NewCustomerView& passenger, const std::function<bool()>& done, float seconds) {
    // Engine time, not wall time. The condition is checked between slices of 0.05, so the limit
    // can be overrun by about one slice.
    const double end = engine::Engine::Current().time().time() + seconds;
    while (!done() && engine::Engine::Current().time().time() < end) {
      Steps(0.05f);
      // Repeated after every slice, before the condition is tested again. The null check covers a
      // passenger that no longer has a bed.
      if (passenger.sleepEquip) passenger.sleepEquip->KeepPosUpdate(passenger);
    }
    return done();
  }

  // Dereferences the front of the list, so the staff must have been started first.
  static WaiterView& Receptionist() { return *Waiters().Waiters().front(); }
};

TEST_F(WaiterRoundTest, AWaiterFetchesTheDrinkServesItInBedAndTakesTheCupBack) {
  StartRound();
  framework::Send::SendMsg(SendType::TrackDriveOut);
  WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
  NewCustomerView& passenger = PassengerInBed();
  passenger.teaBubbles = &passenger.object().Add<TeaBubbles>();
  // The order is set before the call. The waiter's cup type is compared with this same value once
  // it has the drink in hand.
  passenger.teaBubbles->TeaType = CarryEquipment::Juice_cup;
  Waiters().CallForCup(passenger);
  WaiterView& waiter = Receptionist();
  // Read before any time passes, so the whole payment for the service falls after it.
  const double before = Wallet().GetCoin();

  ASSERT_TRUE(RunUntil(
      passenger, [&] { return waiter.HasDringTeaAtHand; }, 30));
  EXPECT_EQ(waiter.GetLogCupType(), CarryEquipment::Juice_cup);
  // Being served is not enough on its own: the empty hand shows that the drink has been handed
  // over.
  ASSERT_TRUE(RunUntil(
      passenger, [&] { return passenger.InWaiterServe() && !waiter.HasDringTeaAtHand; }, 30));
  EXPECT_GE(Wallet().GetCoin(), before + WaiterMgr::kTeaIncomeMul * waiter.GetIncome());
  // The service ends only when the waiter's work flag drops, after which neither side may still
  // refer to the other.
  ASSERT_TRUE(RunUntil(
      passenger, [&] { return !waiter.InTeaWork; }, 30));
  EXPECT_FALSE(passenger.InWaiterServe());
  EXPECT_FALSE(waiter.TakeTeaTo);
}

TEST_F(WaiterRoundTest, AWaiterServingAPassengerWhoLeavesGivesUpTheService) {
  // Sent away with its drink still ordered, before the waiter has it, and as it carries it.
  for (const bool carrying : {false, true}) {
    StartRound();
    framework::Send::SendMsg(SendType::TrackDriveOut);
    WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
    NewCustomerView& passenger = PassengerInBed();
    Waiters().CallForCup(passenger);
    WaiterView& waiter = Receptionist();
    // The first case stops as soon as the waiter has taken up the work, the second once the drink
    // is in its hand.
    ASSERT_TRUE(RunUntil(
        passenger, [&] { return carrying ? waiter.HasDringTeaAtHand : waiter.InTeaWork; }, 30));

    // Taking the bed away is how the test makes the passenger leave. Plain Steps follows instead
    // of RunUntil, as there is no pose left to hold.
    passenger.sleepEquip = nullptr;
    const double coins = Wallet().GetCoin();
    Steps(15);
    EXPECT_FALSE(waiter.InTeaWork) << carrying;
    EXPECT_FALSE(waiter.TakeTeaTo) << carrying;
    EXPECT_FALSE(passenger.InWaiterServe()) << carrying;
    // Exact equality, because a service given up at either stage must pay nothing at all.
    EXPECT_EQ(Wallet().GetCoin(), coins) << carrying;
  }
}

}  // namespace
}  // namespace game::testing
