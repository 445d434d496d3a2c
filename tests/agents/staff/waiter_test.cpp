/*
 * Checks the waiter manager's two jobs: who is at work, and who serves which call for a drink.
 * Hiring follows the level of the waiter line, while calls form a queue from CallForCup to
 * ReceiveCallForTea, which hands out the oldest. Taking a call also links passenger and waiter to
 * each other, and the tests check that this link is undone when the passenger goes.
 */
#include <gtest/gtest.h>

#include "staff_test.h"

namespace game::testing {
namespace {

using framework::SendType;

class WaiterTest : public StaffTest {
 protected:
  // The receptionist moves to the reception carriage, so the waiters are found through the manager.
  static WaiterView& Waiter(int index) {
    for (const auto& waiter : Waiters().Waiters())
      if (waiter && waiter->BelongWaiterIndex == index) return *waiter;
    // Throwing ends the test with a message, where a reference to no waiter could not be returned.
    throw std::logic_error("no such waiter");
  }
  // What a waiter's call task does when it takes the oldest call.
  static NewCustomerView* Take(WaiterView& waiter) {
    // Receiving removes the call from the queue, so it must be followed by the links on both
    // sides: the passenger is booked to this waiter and the waiter remembers whom it serves.
    NewCustomerView* passenger = Waiters().ReceiveCallForTea();
    if (!passenger) return nullptr;
    passenger->BookCanDrink(&waiter);
    waiter.TakeTeaTo = passenger;
    waiter.InTeaWork = true;
    return passenger;
  }
};

TEST_F(WaiterTest, TheLineLevelSaysWhoWorksAndAHireJoinsAtOnce) {
  StartStaff(1, 1);
  // All four are built whatever the number hired; the level decides who is unlocked.
  ASSERT_EQ(WaiterViews().size(), 4u);
  EXPECT_EQ(Waiters().Waiters().size(), 4u);
  EXPECT_EQ(Waiters().HasUnlockNum(), 1);
  EXPECT_TRUE(Waiter(0).IsUnlock());
  EXPECT_FALSE(Waiter(1).IsUnlock());

  framework::Send::SendMsg(SendType::TrackDriveOut);
  EXPECT_TRUE(Waiters().InWork());
  Steps(0.1f);
  EXPECT_TRUE(Waiter(0).AI()->enabled());
  EXPECT_FALSE(Waiter(1).AI()->enabled());

  Waiters().GetWaiterInfo()->SetLevel(2);
  // The level is already raised; this message is what makes the manager put waiter 1 to work, with
  // no new departure needed.
  framework::Send::SendMsg(SendType::CarriageUpgrade, {WaiterMgr::kWaiterCarriageSID, Waiters().GetWaiterInfo()});
  EXPECT_TRUE(Waiter(1).IsUnlock());
  EXPECT_TRUE(Waiter(1).AI()->enabled());
  Steps(0.1f);
  // Waiter 0 now hangs under the reception carriage, so WaiterViews would no longer find it.
  EXPECT_EQ(Waiter(0).object().parent(), &NewCarriageViewMgr::Instance().GetRegisterCarriageView()->object());

  framework::Send::SendMsg(SendType::EnterStation);
  EXPECT_FALSE(Waiters().InWork());
  EXPECT_EQ(Waiters().LogCustomerNeedTea, 0);
}

TEST_F(WaiterTest, CallsAreTakenOldestFirstEachByOneWaiter) {
  StartStaff(1, 2);
  NewCustomerView& first = PassengerInBed();
  NewCustomerView& second = PassengerInBed();
  Waiters().CallForCup(first);
  Waiters().CallForCup(second);
  EXPECT_TRUE(Waiters().CheckHasReceiveCallForTea(Waiter(0)));
  EXPECT_EQ(Take(Waiter(0)), &first);
  EXPECT_EQ(Take(Waiter(1)), &second);
  EXPECT_EQ(Waiters().ReceiveCallForTea(), nullptr);
  EXPECT_FALSE(Waiters().CheckHasReceiveCallForTea(Waiter(0)));
}

TEST_F(WaiterTest, APassengerWhoLeavesLosesItsCallAndItsWaiterGivesUpTheService) {
  StartStaff(1, 1);
  NewCustomerView& served = PassengerInBed();
  NewCustomerView& queued = PassengerInBed();
  NewCustomerView& staying = PassengerInBed();
  Waiters().CallForCup(served);
  Waiters().CallForCup(queued);
  Waiters().CallForCup(staying);
  WaiterView& waiter = Waiter(0);
  ASSERT_EQ(Take(waiter), &served);
  waiter.HasDringTeaAtHand = true;

  // Both walk off to leave the train: their beds are no longer theirs.
  served.sleepEquip = nullptr;
  queued.sleepEquip = nullptr;
  // The time has to run, because the lost beds are noticed in an update and not when the pointer
  // is cleared.
  Steps(0.1f);

  EXPECT_FALSE(waiter.InTeaWork);
  EXPECT_FALSE(waiter.HasDringTeaAtHand);
  EXPECT_FALSE(waiter.TakeTeaTo);
  EXPECT_FALSE(served.InWaiterServe());
  // The served call had left the queue already and the queued one was dropped, so the third caller
  // comes first and nothing follows.
  EXPECT_EQ(Waiters().ReceiveCallForTea(), &staying);
  EXPECT_EQ(Waiters().ReceiveCallForTea(), nullptr);
}

TEST_F(WaiterTest, TheServingWaiterIsFoundOnlyOnceItStandsInThePassengersCarriage) {
  StartStaff(1, 1);
  NewCustomerView& passenger = PassengerInBed();
  Waiters().CallForCup(passenger);
  WaiterView& waiter = Waiter(0);
  Take(waiter);
  NewCarriageView* bedside = &FirstSleeper();
  WaiterView* found = nullptr;
  // Being booked is not enough: with the waiter still in the staff carriage the search fails and
  // leaves found null.
  waiter.transform().SetPosition(NewCarriageViewMgr::Instance().GetWaiterBuilding()->transform().position());
  EXPECT_FALSE(Waiters().HasAnyOneCanGiveTea(bedside, passenger, found));
  EXPECT_EQ(found, nullptr);
  waiter.transform().SetPosition(bedside->transform().position());
  EXPECT_TRUE(Waiters().HasAnyOneCanGiveTea(bedside, passenger, found));
  EXPECT_EQ(found, &waiter);
}

TEST_F(WaiterTest, EveryHiredWaiterIsBackAtWorkAfterAWorldChange) {
  StartStaff(1, 3);
  // The train is set moving first, so that the waiters are expected back at work as soon as the
  // new view is announced.
  WorldMgr::Instance().moveState = WorldMgr::TrainMoveState::Move;
  Waiters().ClearAllViewLink();
  for (WaiterView* waiter : WaiterViews()) EXPECT_FALSE(waiter->object().activeSelf());
  EXPECT_TRUE(Waiters().Waiters().empty());

  framework::Send::SendMsg(SendType::WorldChange_View, {1});
  EXPECT_TRUE(Waiters().InWork());
  EXPECT_EQ(Waiters().Waiters().size(), 4u);
  for (WaiterView* waiter : WaiterViews()) {
    EXPECT_TRUE(waiter->object().activeSelf()) << waiter->BelongWaiterIndex;
    // With three hired, indexes 0 to 2 move and index 3 is shown but stands idle.
    EXPECT_EQ(waiter->AI()->enabled(), waiter->BelongWaiterIndex < 3) << waiter->BelongWaiterIndex;
  }
}

}  // namespace
}  // namespace game::testing
