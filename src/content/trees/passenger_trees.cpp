#include "content/trees/passenger_trees.h"

#include "agents/tasks/activity_tasks.h"
#include "agents/tasks/boarding_tasks.h"
#include "agents/tasks/drink_tasks.h"
#include "agents/tasks/go2_equipment.h"
#include "agents/tasks/insert_state_sequence.h"
#include "agents/tasks/seek.h"
#include "agents/tasks/vip_tasks.h"
#include "engine/bt/builder.h"

namespace content {

using namespace engine::bt;  // NOLINT(google-build-using-namespace): the builder reads as a language here
using game::NewCustomerInsetStart;

namespace {

// Walks to the equipment in "CurEquipment" and uses it, step after step for equipment of several steps.
Node UseEquipment(bool isTask) {
  // clang-format off
  return RepeatUntil(TaskStatus::Success,
             Sequence(
                 Do<game::Go2Equipment>(),
                 Do<game::DoEquipmentAction>(isTask)));
  // clang-format on
}

// The rack of the passenger's bed: stows the carried suitcase, or takes the stored one back.
Node Luggage() {
  // clang-format off
  return Sequence(
             Check<game::CheckLuggage>(),
             UseEquipment(false));
  // clang-format on
}

// One pass of the activity loop: the carriage of the current activity, its entry, a free seat, the use, and the
// stay at the last seat while the train rides. A pass that finds no seat ends in a short stamp of anger.
Node ActivityPass() {
  // clang-format off
  return Succeed(
             Sequence(
                 Check<game::CheckHasBuilding>(),
                 Do<game::Seek>(),
                 Do<game::SetCustomerFindLoop>(),
                 Selector(
                     Sequence(
                         Check<game::CheckHasEquipment>(),
                         UseEquipment(true),
                         Do<game::WaitAtLastEquipment>()),
                     Sequence(
                         Check<game::CheckFindLoop>(),
                         Check<game::CheckHasEquipment>(),
                         UseEquipment(true),
                         Do<game::WaitAtLastEquipment>()),
                     Do<game::DoAngry>())));
  // clang-format on
}

Node Activities() {
  // clang-format off
  return Sequence(
             Do<game::SetCustomerLoop>(),
             Repeat("LoopTimes", ActivityPass()));
  // clang-format on
}

// Now and then a chat with a receptionist at a free desk.
Node SmallTalk() {
  // clang-format off
  return Sequence(
             Do<game::SetSmallTalkData>(),
             Do<game::Seek>(),
             Do<game::DoSpecialEquipmentSmallTalk>());
  // clang-format on
}

// Into bed until the next station; meanwhile perhaps a drink brought by a waiter.
Node Bed() {
  // clang-format off
  return Sequence(
             Do<game::SetSleepData>(),
             Do<game::Go2Equipment>(),
             Parallel(
                 Do<game::DoEquipmentAction>(false),
                 Succeed(
                     Sequence(
                         Check<game::CheckCanCallTea>(),
                         Do<game::CallForTea>(),
                         Do<game::WaitingTea>()))));
  // clang-format on
}

// The reception: the shortest queue, the bed held for the check-in, and the check-in. Without a queue place or a
// bed this fails, and the tree leads the passenger out.
Node CheckIn() {
  // clang-format off
  return Sequence(
             Check<game::CheckHasSpecialEquipment>(),
             Do<game::DoQueueAction>(),
             Selector(
                 Sequence(
                     Check<game::CheckFullAction>(),
                     Do<game::DoSpecialEquipmentAction>()),
                 Do<game::DoSpecialExitAction>()));
  // clang-format on
}

// The stay between the check-in and the next station. Nothing in it sends the passenger away: it goes at the
// next arrival, on its leave tree.
Node Aboard() {
  // clang-format off
  return Sequence(
             Succeed(Custom<game::InsertStateSequence>(NewCustomerInsetStart::GoPushLuggage)(
                 Luggage())),
             Do<game::WaitingCleanOver>(),
             Succeed(Custom<game::InsertStateSequence>(NewCustomerInsetStart::GoAction)(
                 Succeed(Activities()),
                 Succeed(SmallTalk()))),
             Succeed(Custom<game::InsertStateSequence>(NewCustomerInsetStart::GoSleep)(
                 Bed())));
  // clang-format on
}

}  // namespace

TreeDefinition PassengerDefaultTree() {
  // clang-format off
  return Tree("Passenger",
      Selector(
          Sequence(
              Do<game::InitCustomerData>(),
              Do<game::Seek>(),
              CheckIn(),
              Aboard()),
          Do<game::Exit>(true)));
  // clang-format on
}

TreeDefinition PassengerLeaveTree() {
  // clang-format off
  return Tree("PassengerLeave",
      Sequence(
          Succeed(Luggage()),
          Do<game::Exit>()));
  // clang-format on
}

TreeDefinition PassengerForceLeaveTree() {
  // clang-format off
  return Tree("PassengerForceLeave",
      Do<game::Exit>());
  // clang-format on
}

TreeDefinition RichManDefaultTree() {
  // clang-format off
  return Tree("RichMan",
      Selector(
          Sequence(
              Do<game::InitRichManData>(),
              Do<game::Seek>(),
              Race(
                  Check<game::CheckAcceptRichman>(),
                  Check<game::CheckFullAction_Continue>()),
              Succeed(Bed())),
          Do<game::Exit>()));
  // clang-format on
}

TreeDefinition RichManLeaveTree() {
  // clang-format off
  return Tree("RichManLeave",
      Do<game::Exit>());
  // clang-format on
}

TreeDefinition RichManForceLeaveTree() {
  // clang-format off
  return Tree("RichManForceLeave",
      Do<game::Exit>());
  // clang-format on
}

}  // namespace content
