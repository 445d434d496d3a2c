#include "content/trees/staff/staff_trees.h"

#include "agents/movement/customer_anim.h"
#include "agents/staff/cleaner_tasks.h"
#include "agents/staff/waiter_tasks.h"
#include "agents/tasks/go2_equipment.h"
#include "agents/tasks/seek.h"
#include "engine/bt/builder.h"

namespace content {

using namespace engine::bt;
using game::Seek;

namespace {

// The walk from the platform into the train.
void OnPlatform(Seek& seek) { seek.PathRange = static_cast<int>(game::PathRange::Out); }

}  // namespace

// clang-format off

// In through the reception, along the carriages from the first sleeper, one piece of rubbish after another, and
// out through the reception exit.
TreeDefinition CleanerTree() {
  return Tree("Cleaner",
      Sequence(
          Do<game::InitCleanerData>(),
          // Whatever the round meets, the cleaner ends at the exit: the train waits for every one of them.
          Succeed(Do<Seek>(OnPlatform)),
          Succeed(RepeatWhile("RepeaterBuilding",
              Sequence(
                  Check<game::CheckHasCleanBuilding>(),
                  Do<Seek>(),
                  RepeatWhile("RepeaterRubbish",
                      Sequence(
                          Check<game::CheckHasRubbish>(),
                          Do<Seek>(),
                          Do<game::DoClearRubbish>()))))),
          Do<game::DoClearLoop>(),
          Do<game::DoCleanerExit>()));
}

// A drink call comes first and cuts a tidying short; between calls the waiter tidies during the ride, or goes
// back to its seat and waits there.
TreeDefinition WaiterTree() {
  return Tree("Waiter",
      Sequence(
          Do<game::InitWaiterData>(),
          Selector(
              Sequence(Abort::Both,
                  Check<game::CheckHasAnyOneCallTea>(),
                  Custom<game::NeedGoToTakeTea>()(
                      Do<Seek>(),
                      Do<game::TakeTea>()),
                  Do<game::Go2Equipment>(),
                  Do<game::WaitCustomerDrink>(),
                  Do<Seek>(),
                  Do<game::WhenBackToDining>()),
              Sequence(
                  Check<game::CheckHasCleanBuilding_Waiter>(),
                  RepeatWhile("RepeaterRubbish",
                      Sequence(
                          Check<game::CheckHasRubbish_Waiter>(),
                          Do<Seek>(),
                          Do<game::DoClearRubbish>()))))));
}

// Back to the seat, or to the desk for the receptionist.
TreeDefinition WaiterForceLeaveTree() {
  return Tree("WaiterBack",
      Sequence(
          Do<game::SetBackToOriPos>(),
          Do<Seek>(),
          Do<game::DoWaiterExit>()));
}

// clang-format on

}  // namespace content
