/*
 * Runs single passenger tasks in small trees and checks how they end, above all when something is
 * missing or taken away: no bed, no rack, a lost desk, a closed offer. Most tests build a
 * passenger with its tree, let some time run or send a message, and read the tree's status, the
 * passenger's state and the messages heard. Since Passenger starts the tree at once, a test that
 * must prepare variables first switches the runner off, sets them and switches it on again.
 */
#include <gtest/gtest.h>

#include "agents/passengers/rich_man_proxy.h"
#include "agents/staff/waiter_mgr.h"
#include "agents/tasks/activity_tasks.h"
#include "agents/tasks/boarding_tasks.h"
#include "agents/tasks/drink_tasks.h"
#include "agents/tasks/go2_equipment.h"
#include "agents/tasks/insert_state_sequence.h"
#include "agents/tasks/vip_tasks.h"
#include "progression/rewards/reward_mgr.h"
#include "task_fixture.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/equipment_sleep.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {

using engine::bt::Check;
using engine::bt::Custom;
using engine::bt::Do;
using engine::bt::RepeatUntil;
using engine::bt::Sequence;
using engine::bt::TaskStatus;
using engine::bt::Tree;
using framework::SendType;

class PassengerTasksTest : public testing::TaskTest {};

TEST_F(PassengerTasksTest, AnAngryPassengerStampsForItsSecondThenFails) {
  NewCustomerView& guest = Passenger("Angry", Tree("Angry", Do<DoAngry>()));
  // Stops short of the one second the stamping lasts; the next 0.3 s bring it to 1.2 s, past the
  // end.
  RunFor(0.9);
  EXPECT_EQ(Runner(guest).status(), TaskStatus::Running);
  EXPECT_EQ(guest.customerInfo.EmotionDownTime, 1);
  RunFor(0.3);
  EXPECT_EQ(Runner(guest).status(), TaskStatus::Failure);
}

TEST_F(PassengerTasksTest, AStateSequenceRunsOnlyForTheStateThePassengerStartsIn) {
  using State = NewCustomerInsetStart;
  const struct {
    State start;
    State sequence;
    bool runs;
    State after;
  } cases[] = {{State::None, State::GoSleep, true, State::None},
               {State::GoSleep, State::GoSleep, true, State::None},
               {State::GoAction, State::GoSleep, false, State::GoAction}};
  for (const auto& [start, sequence, runs, after] : cases) {
    NewCustomerView& guest =
        Passenger("Inserted", Tree("Inserted", Custom<InsertStateSequence>(sequence)(Do<testing::Mark>())));
    // The start state is read when the tree starts, so it has to be in place before the runner is
    // enabled again.
    Runner(guest).DisableBehavior();
    guest.newCustomerInsetStart = start;
    Runner(guest).EnableBehavior();
    RunFor(0.1);
    const bool* ran = Runner(guest).variables().Get<bool>("Ran");
    // The variable may not exist when Mark did not run, so a null pointer counts as not run.
    EXPECT_EQ(ran && *ran, runs) << static_cast<int>(start);
    EXPECT_EQ(guest.newCustomerInsetStart, after) << static_cast<int>(start);
  }
}

TEST_F(PassengerTasksTest, AnAcceptedVipWithoutAnyBedLeavesUnpaidAndAnnouncesNoEmptyBed) {
  NewCustomerView& vip = Passenger("Vip", Tree("Vip", Check<CheckAcceptRichman>()));
  RunFor(0.1);
  EXPECT_EQ(Heard(SendType::RichManCanClick).size(), 1u);
  // The reward message is shared by several offers, so the task has to look at the type it carries
  // and keep waiting on a different one.
  framework::Send::SendMsg(SendType::AddRewardTime, {RewardItemType::SpeedUp});
  RunFor(0.1);
  EXPECT_EQ(Runner(vip).status(), TaskStatus::Running) << "another reward is not the VIP's";

  framework::Send::SendMsg(SendType::AddRewardTime, {RewardItemType::RichMan});
  RunFor(0.1);
  EXPECT_EQ(Runner(vip).status(), TaskStatus::Failure) << "no bed on a train without carriages";
  // Failing alone is not enough: a reception message without a bed would make other passengers
  // react to it, and the proxy would mark the VIP as accepted.
  EXPECT_TRUE(Heard(SendType::RichManReception).empty());
  EXPECT_EQ(vip.Get<RichManProxy>(), nullptr);
}

TEST_F(PassengerTasksTest, AWaitingVipGivesUpWhenTheOfferIsClosedOrNoBedIsLeft) {
  const struct {
    SendType message;
    framework::Value value;
    TaskStatus after;
  } cases[] = {{SendType::HideRewardBtn, RewardItemType::RichMan, TaskStatus::Failure},
               {SendType::HideRewardBtn, RewardItemType::SpeedUp, TaskStatus::Running},
               {SendType::RegistrationOver, 0, TaskStatus::Failure}};  // no carriage: no free bed, none held
  for (const auto& [message, value, after] : cases) {
    NewCustomerView& vip = Passenger("Vip", Tree("Vip", Check<CheckFullAction_Continue>()));
    RunFor(0.1);
    framework::Send::SendMsg(message, {value, 1});
    RunFor(0.1);
    EXPECT_EQ(Runner(vip).status(), after) << framework::EnumName(message);
    // The second case ends with its tree still running. Switching it off keeps that VIP from
    // taking part in the next case.
    Runner(vip).DisableBehavior();
  }
}

TEST_F(PassengerTasksTest, ARackWithNothingToMoveEndsTheUseAtOnce) {
  NewCustomerView& guest = Passenger("Guest", Tree("Rack", Do<DoEquipmentAction>(false)));
  // Off while the rack is put in the shared variable, which the task needs when it starts.
  Runner(guest).DisableBehavior();
  auto& rack = Scene().Create("Rack").Add<EquipmentLuggage>();
  Runner(guest).variables().Set(var::CurEquipment, engine::Handle<EquipmentBase>(rack));
  Runner(guest).EnableBehavior();
  RunFor(0.1);
  EXPECT_EQ(Runner(guest).status(), TaskStatus::Success);
  // Success here means finished, not served, so the mood has to stay at its default.
  EXPECT_EQ(guest.customerInfo.Emotion, CustomerInfo::DefaultEmotion) << "nothing was used, so nothing pleased";
}

TEST_F(PassengerTasksTest, AChatLeavesTheDeskAloneOnceAnotherPassengerHasIt) {
  SpecialBuildingBase& reception = MakeReception();
  SpecialEquipmentBase& desk = *reception.Equipments[0];
  NewCustomerView& queued = Bystander("Queued");
  // The queue place is what the test guards: it must still be there after the chat task has ended.
  ASSERT_TRUE(desk.EnqueueData(queued));
  NewCustomerView& chatter = Passenger("Chatter", Tree("Chat", Do<DoSpecialEquipmentSmallTalk>()));
  Runner(chatter).DisableBehavior();
  // The chatter holds the desk when its task starts, as it would after checking in.
  desk.SetUse(true, chatter);
  Runner(chatter).variables().Set(var::CurSpecialEquipment, engine::Handle<SpecialEquipmentBase>(desk));
  Runner(chatter).EnableBehavior();
  RunFor(0.1);

  // The chat's own end frees the desk, and the passenger first in the queue takes it before the task ends.
  desk.SetUse(false, chatter);
  desk.SetUse(true, queued);
  // Ending the task runs its clean-up while the desk belongs to someone else. If that clean-up
  // freed the desk without looking at the user, the queued passenger would lose it.
  Runner(chatter).DisableBehavior();
  EXPECT_TRUE(desk.IsUsing());
  EXPECT_TRUE(desk.isRegist(queued));
  EXPECT_EQ(desk.GetQueueCount(), 1) << "nobody lost a place";
}

TEST_F(PassengerTasksTest, APassengerWalkingToTheDeskGivesUpTheBedAVipTakes) {
  SpecialBuildingBase& reception = MakeReception();
  SpecialEquipmentBase& desk = *reception.Equipments[0];
  NewCustomerView& guest = Passenger("Guest", Tree("CheckIn", Do<DoSpecialEquipmentAction>()));
  Runner(guest).DisableBehavior();
  // The slot is the passenger's place in the desk's queue; the task gets it through the QueueData
  // variable to know where to walk.
  auto slot = desk.EnqueueData(guest);
  ASSERT_TRUE(slot);
  desk.SetUse(true, guest);
  auto& bed = Scene().Create("Bed").Add<EquipmentSleep>();
  guest.sleepEquip = bed;
  Runner(guest).variables().Set(var::QueueData, slot);
  Runner(guest).variables().Set(var::SpecialBuilding, engine::Handle<SpecialBuildingBase>(reception));
  Runner(guest).EnableBehavior();
  RunFor(0.1);
  ASSERT_EQ(Runner(guest).status(), TaskStatus::Running) << "walking to the desk";

  auto& otherBed = Scene().Create("OtherBed").Add<EquipmentSleep>();
  // The message carries the address of the bed the VIP takes, and a passenger compares it with its
  // own. This one differs, so nothing may change.
  framework::Send::SendMsg(SendType::RichManReception, {&otherBed});
  EXPECT_EQ(guest.sleepEquip.get(), &bed) << "another bed taken: nothing to give up";

  framework::Send::SendMsg(SendType::RichManReception, {&bed});
  RunFor(0.1);
  EXPECT_EQ(guest.sleepEquip.get(), nullptr);
  EXPECT_TRUE(guest.isInDealAtArrive);
  EXPECT_EQ(Heard(SendType::RegistrationNoBed).size(), 1u);
  EXPECT_FALSE(desk.IsUsing()) << "the desk goes to the next passenger";
  // The check-in tree has been replaced by the fixture's leave tree, which only stands, so its
  // name is enough to show the switch.
  EXPECT_EQ(Runner(guest).definition().name(), "ForceLeave");
}

// No waiter is hired on a new train, so nobody calls for a drink in the first minutes of play.
TEST_F(PassengerTasksTest, ADrinkIsCalledOnlyWithAWaiterHiredAndBelowTheRidesCallLimit) {
  CarriageUpgradeInfo* waiters = WaiterMgr::Instance().GetWaiterInfo();
  ASSERT_NE(waiters, nullptr);
  auto& bed = Scene().Create("Bed").Add<EquipmentSleep>();
  const struct {
    int hired;
    int calledAlready;
    bool calls;
  } cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, true}, {1, 3, false}, {2, 2, true}};
  for (const auto& [hired, calledAlready, calls] : cases) {
    waiters->SetLevel(hired);
    // The count lives in the shared manager and would carry over from the case before, so it is
    // set each time.
    WaiterMgr::Instance().LogCustomerNeedTea = calledAlready;
    NewCustomerView& guest = Passenger("Guest", Tree("Call", Sequence(Check<CheckCanCallTea>(), Do<testing::Mark>())));
    // The bed is given before any time runs, so the check finds a passenger that has one.
    guest.sleepEquip = bed;
    RunFor(0.1);
    const bool* ran = Runner(guest).variables().Get<bool>("Ran");
    EXPECT_EQ(ran && *ran, calls) << hired << " hired, " << calledAlready << " called";
    // Removed so that its calls do not mix with those of the next case.
    guest.object().Destroy();
  }
}

TEST_F(PassengerTasksTest, APassengerSentOffWhileWaitingForADrinkTakesTheCallBack) {
  NewCustomerView& leaving = Passenger("Leaving", Tree("Drink", Do<CallForTea>()));
  NewCustomerView& staying = Passenger("Staying", Tree("Drink", Do<CallForTea>()));
  RunFor(0.1);
  ASSERT_TRUE(leaving.InWaitingTea);

  // Switching to the leave tree ends the drink task, and that end has to withdraw the call;
  // otherwise a waiter would be sent to a passenger who is leaving.
  leaving.SetForceLeaveBehavior();  // the next station, or reception closing
  RunFor(0.1);
  EXPECT_FALSE(leaving.InWaitingTea);
  EXPECT_TRUE(staying.InWaitingTea);
  // The leaving passenger called first, so getting the other one here proves that the older call
  // is gone from the queue.
  EXPECT_EQ(WaiterMgr::Instance().ReceiveCallForTea(), &staying) << "only the passenger still waiting is served";
  EXPECT_EQ(WaiterMgr::Instance().ReceiveCallForTea(), nullptr);
}

TEST_F(PassengerTasksTest, AStowingWithNoRackToWalkToIsDoneRatherThanTriedForEver) {
  // clang-format off
  NewCustomerView& guest = Passenger("NoRack", Tree("Luggage",
      Sequence(
          Check<CheckLuggage>(),
          RepeatUntil(TaskStatus::Success,
              Sequence(
                  Do<Go2Equipment>(),
                  Do<DoEquipmentAction>(false))))));
  // clang-format on
  RunFor(0.2);
  // The train has no carriages and so no rack. The repeat ends on success alone, so a walk that
  // failed for want of a rack would keep the tree running past the 0.2 s.
  EXPECT_EQ(Runner(guest).status(), TaskStatus::Success);
}

}  // namespace
}  // namespace game
