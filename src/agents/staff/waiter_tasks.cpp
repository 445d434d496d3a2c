/*
 * Carries out a waiter's work in three strands: serving a drink, tidying the carriages and going
 * back to the seat or desk. A drink call is taken from the manager and its passenger kept in
 * TakeTeaTo, where the later steps find it; the places to walk to travel in shared variables.
 * InTeaWork and HasDringTeaAtHand tell how far the service has come, and the other strands clear
 * them when they take over. Tidying walks the carriages through PreBuilding and must give back its
 * claims before it moves on.
 */
#include "agents/staff/waiter_tasks.h"

#include <glm/geometric.hpp>

#include "agents/movement/ai_component.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/waiter_mgr.h"
#include "agents/staff/waiter_view.h"
#include "engine/core/engine.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {

using engine::bt::TaskStatus;

namespace {

// The waiter stands this far in front of the passenger it serves.
constexpr float kBedsideDistance = 1.5f;
// A waiter this close to its seat is already there.
constexpr float kAtSeat = 1;
constexpr int kCarryLayer = 1;

// Where the task's agent stands.
engine::vec3 Position(const engine::bt::Task& task) {
  const engine::Object* agent = task.owner().get();
  return agent ? agent->transform().position() : engine::vec3(0);
}

float DeltaTime() { return engine::Engine::Current().time().deltaTime(); }

// Where the waiter belongs off duty: the desk for the receptionist, else its seat.
PathPointNode* OriginNode(const WaiterView& waiter) {
  if (waiter.IsFirst()) {
    RegisterCarriageView* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView();
    // Without a reception the result is null, and SetBackToOriPos stores that as the goal.
    return reception ? reception->WaiterRecepthPos.get() : nullptr;
  }
  return waiter.pathPointNode.get();
}

// Carriages the cleaners or another waiter have claimed are left to them; the waiter's own claim is no bar.
bool BookedByOthers(const BuildingBase& building, const WaiterView& waiter) {
  // In the waiter's own carriage a count of 1 is its own claim and leaves it free, while 2 means
  // someone else is there. In any other carriage 1 is already enough to bar it.
  const bool own = waiter.TargetBuilding.get() == &building;
  return building.ClearnerNum > (own ? 1 : 0);
}

void HideTray(WaiterView& waiter) {
  if (waiter.TeaPlate) waiter.TeaPlate->SetActive(false);
}

}  // namespace

void InitWaiterData::OnStart() {
  Building.Set(NewCarriageViewMgr::Instance().GetWaiterBuilding());
  if (auto* waiter = Get<WaiterView>())
    waiter->SetAnimTrigger(waiter->IsFirst() && waiter->IsUnlock() ? CustomerAnim::Idle : CustomerAnim::Sit_JustSit);
  sharedRubbish.Set(nullptr);
  isRepeatBuilding.Set(true);
  isRepeatRubbish.Set(true);
  isLeaving.Set(false);
}

// --- drinks

template <class Task>
void WaiterTask<Task>::OnStart() {
  waiterView = this->template Get<WaiterView>();
  // An agent without a WaiterView skips Begin; the tasks then find a null Waiter() in OnUpdate and
  // handle it there.
  if (WaiterView* waiter = waiterView.get()) Begin(*waiter);
}

template <class Task>
WaiterView* WaiterTask<Task>::Waiter() const {
  return waiterView.get();
}

// The template's members are defined here and not in a header, so each base needs its own
// instantiation. A task built on another base would not link without one more line.
template class WaiterTask<engine::bt::Action>;
template class WaiterTask<engine::bt::Conditional>;
template class WaiterTask<engine::bt::Composite>;

TaskStatus CheckHasAnyOneCallTea::OnUpdate() {
  WaiterView* waiter = Waiter();
  if (!waiter) return TaskStatus::Failure;
  // A service under way is carried on before a new call is considered.
  if (waiter->InTeaWork) {
    const NewCustomerView* passenger = waiter->TakeTeaTo.get();
    // With no drink in hand the service goes on, whether the drink is still to be fetched or was
    // already handed over, since WaitCustomerDrink clears that flag. With one in hand it goes on
    // only while the passenger waits; otherwise it ends here.
    if (!waiter->HasDringTeaAtHand || (passenger && passenger->InWaitingTea)) return TaskStatus::Success;
    waiter->InTeaWork = false;
    waiter->TakeTeaTo = nullptr;
    return TaskStatus::Failure;
  }
  auto& waiters = WaiterMgr::Instance();
  if (!waiters.CheckHasReceiveCallForTea(*waiter)) return TaskStatus::Failure;
  NewCustomerView* passenger = waiters.ReceiveCallForTea();
  // The call has already left the queue, so one whose passenger is gone or has no bed is dropped.
  if (!passenger || !passenger->sleepEquip) return TaskStatus::Failure;
  // A waiter that turns to serving gives up its tidying claim, which leaves the work open to
  // others.
  waiter->ReleaseTidyBooking();
  passenger->BookCanDrink(waiter);
  waiter->TakeTeaTo = passenger;
  // The first leg goes to the place where drinks are fetched; the bed is kept for the second.
  PointNode.Set(NewCarriageViewMgr::Instance().CallTeaPos());
  GotoBed.Set(passenger->sleepEquip.get());
  waiter->InTeaWork = true;
  return TaskStatus::Success;
}

bool NeedGoToTakeTea::CanExecute() {
  WaiterView* waiter = Waiter();
  // With the drink already in hand the children are passed over and the composite counts as
  // successful.
  if (waiter && waiter->HasDringTeaAtHand) {
    executionStatus = TaskStatus::Success;
    waiter->TakeTea();
    return false;
  }
  return childIndex < childCount();
}

void NeedGoToTakeTea::OnChildExecuted(TaskStatus status) {
  // The index moves on whatever the status was, so a failed child does not hold back the next, and
  // the last one to finish decides the result.
  ++childIndex;
  executionStatus = status;
}

void NeedGoToTakeTea::OnConditionalAbort(int index) {
  // Resumes at the child that caused the abort; the children before it are not run again.
  childIndex = index;
  executionStatus = TaskStatus::Inactive;
}

void TakeTea::Begin(WaiterView& waiter) {
  waiter.TakeTea();
  // The offset follows the passenger's facing: one looking along (1, 0, 0) gives (1.5, 0, 0), so
  // the waiter stops in front of it and not on top of it.
  if (const NewCustomerView* passenger = waiter.TakeTeaTo.get())
    ToGoalOffset.Set(passenger->transform().forward() * kBedsideDistance);
}

void WaitCustomerDrink::Begin(WaiterView& waiter) {
  waiter.SetDefaulAnimLayerWeight();
  HideTray(waiter);
  waiter.SetAnimTrigger(CustomerAnim::Idle);
  NewCustomerView* passenger = waiter.TakeTeaTo.get();
  if (passenger) {
    waiter.LookAt(passenger->transform().position());
    if (EquipmentSleep* bed = passenger->sleepEquip.get())
      bed->DoDrinkTea(*passenger, framework::EnumName(WaiterView::RequestedDrink(*passenger)));
  }
  waiter.GetIncomeCTR(static_cast<float>(WaiterMgr::kTeaIncomeMul));
  // The drink counts as handed over from here. InTeaWork stays set, so CheckHasAnyOneCallTea keeps
  // the service going until WhenBackToDining ends it.
  waiter.HasDringTeaAtHand = false;
}

TaskStatus WaitCustomerDrink::OnUpdate() {
  WaiterView* waiter = Waiter();
  if (!waiter) return TaskStatus::Failure;
  // A passenger who no longer waits (it gave up, or is leaving) is not drinking: nothing more to wait for.
  const NewCustomerView* passenger = waiter->TakeTeaTo.get();
  if (passenger && passenger->InWaiterServe() && passenger->InWaitingTea) return TaskStatus::Running;
  // The drink is finished or given up, so the goal becomes the drinks point again and the waiter
  // takes up its tray for the way back.
  PointPathNode.Set(NewCarriageViewMgr::Instance().CallTeaPos());
  waiter->SetAnimTrigger(CustomerAnim::TakeTea);
  waiter->SetTakeAnimLayerWeight(kCarryLayer);
  if (waiter->TeaPlate) waiter->TeaPlate->SetActive(true);
  waiter->SetCupModle(waiter->GetLogCupType(), false);
  // With the link cut, the passenger's departure no longer makes the waiter abandon its way back.
  waiter->TakeTeaTo = nullptr;
  return TaskStatus::Success;
}

void WhenBackToDining::Begin(WaiterView& waiter) {
  waiter.SetDefaulAnimLayerWeight();
  HideTray(waiter);
  waiter.SetAnimTrigger(CustomerAnim::Idle);
  // Clearing InTeaWork lets CheckHasAnyOneCallTea take the next call from the queue.
  waiter.InTeaWork = waiter.HasDringTeaAtHand = false;
}

// --- tidying

void CheckHasCleanBuilding_Waiter::Begin(WaiterView& waiter) {
  waiter.ReleaseTidyRubbish();
  waiter.SetDefaulAnimLayerWeight();
  waiter.TakeTeaTo = nullptr;
  waiter.InTeaWork = false;
  HideTray(waiter);
}

void CheckHasCleanBuilding_Waiter::OnStart() {
  // Runs Begin first, so old rubbish claims and the drink state are gone before Find makes a new
  // booking.
  WaiterTask::OnStart();
  taskStatus = TaskStatus::Running;
  // With no carriage set, the Find below ends at once: it only sets the staff carriage as the next
  // starting point and may send the waiter home. The carriages are searched from the following
  // Find on.
  CurBuilding.Set(nullptr);
  _ai = Get<AIComponent>();
  isFirstFindBuild = true;
  Find();
}

void CheckHasCleanBuilding_Waiter::Find() {
  WaiterView* waiter = Waiter();
  // Off duty the task keeps running without searching, so it can start as soon as the crew is
  // called.
  if (!waiter || !WaiterMgr::Instance().InWork()) {
    taskStatus = TaskStatus::Running;
    return;
  }
  const engine::vec3 here = Position(*this);
  for (BuildingBase* building = CurBuilding->get();;) {
    // The first pass tests the starting carriage itself; each further pass, also after a continue,
    // steps to the one before it.
    if (!isFirstFindBuild) building = building ? building->PreBuilding.get() : nullptr;
    isFirstFindBuild = false;
    if (!building) break;
    CurBuilding.Set(building);
    if (BookedByOthers(*building, *waiter)) continue;
    // Early in the ride no rubbish is taken. The status is still Running, so a later tick searches
    // again.
    if (WorldMgr::Instance().trainMoveTime <= kMinRideSeconds) {
      Rubbiish.Set(nullptr);
      return;
    }
    RubbishProxy* rubbish = building->GetRubbish(here);
    if (!rubbish) continue;
    RepeaterBuilding.Set(true);
    waiter->BookTidy(*rubbish);
    Rubbiish.Set(rubbish);
    RepeaterRubbish.Set(true);
    PointNode.Set(rubbish->pathPointNode);
    // Remembers that the waiter has left its seat; without this only the receptionist would be
    // walked back when nothing is left to tidy.
    waiter->HasOutPos = true;
    // A walk home may still be under way and would pull the waiter away from the new piece.
    StopMove();
    waiter->InTeaWork = waiter->HasDringTeaAtHand = false;
    taskStatus = TaskStatus::Success;
    if (building != waiter->ClearingBuildingBase()) {
      if (BuildingBase* previous = waiter->ClearingBuildingBase()) previous->ClearCleaner();
      // Read before TargetBuilding is overwritten. Booking a carriage the waiter already claims
      // would count it as two cleaners, and BookedByOthers would then bar it from its own
      // carriage.
      const bool claimed = waiter->TargetBuilding.get() == building;
      waiter->TargetBuilding = building;
      rubbish->BeClearingBook = false;
      if (!claimed) building->BookCleaner();
    }
    return;
  }
  // No carriage had work, so the next search starts over at the staff carriage and tests that one
  // first.
  CurBuilding.Set(NewCarriageViewMgr::Instance().GetWaiterBuilding());
  isFirstFindBuild = true;
  taskStatus = TaskStatus::Running;
  // A waiter that never left its seat has no way back to walk. The receptionist is excepted
  // because its place on duty was the desk, not the seat.
  if (walker_.walking() || (!waiter->HasOutPos && !waiter->IsFirst())) return;
  StartMoveBack();
}

void CheckHasCleanBuilding_Waiter::StartMoveBack() {
  WaiterView* waiter = Waiter();
  if (!_ai) {
    engine::Engine::Current().log().Error("不存在AIComponent组建，无法使用Seek行为");
    return;
  }
  PathPointNode* seat = waiter ? waiter->pathPointNode.get() : nullptr;
  // At a distance of 0.8 the waiter counts as seated and does not set off.
  if (!seat || glm::distance(Position(*this), seat->Position()) <= kAtSeat) return;
  walker_.Start(*_ai, *seat, PathRange::InTrain, engine::vec3(0));
  // Going home gives up the claims, so that others can take the piece and the carriage.
  UnbookRubbish();
  if (BuildingBase* previous = waiter->ClearingBuildingBase()) previous->ClearCleaner();
}

void CheckHasCleanBuilding_Waiter::StopMove() { walker_.Stop(); }

void CheckHasCleanBuilding_Waiter::UnbookRubbish() {
  // A piece that is being swept right now keeps its booking, or someone else could pick it as
  // well.
  if (RubbishProxy* rubbish = Rubbiish->get(); rubbish && !rubbish->isCleanerClearing())
    rubbish->BeClearingBook = false;
}

TaskStatus CheckHasCleanBuilding_Waiter::OnUpdate() {
  WaiterView* waiter = Waiter();
  if (!waiter) return TaskStatus::Failure;
  if (waiter->NeedRefindRubbit()) {
    // Both carriages, the one being cleared and the one aimed at, are released before the search
    // restarts.
    if (BuildingBase* clearing = waiter->ClearingBuildingBase()) clearing->ClearCleaner();
    if (BuildingBase* target = waiter->TargetBuilding.get()) target->ClearCleaner();
    UnbookRubbish();
    updateTimer.SetImmediately();
    taskStatus = TaskStatus::Running;
    isFirstFindBuild = true;
    // The new search starts where the waiter stands, not at the staff carriage, and the flag set
    // above makes it test this carriage too.
    CurBuilding.Set(NewCarriageViewMgr::Instance().NearestCarriageView(Position(*this)));
    return TaskStatus::Running;
  }
  if (taskStatus == TaskStatus::Running) {
    // The search waits for its timer, while the walk below advances on every tick. Find comes
    // first because it may start or stop that walk.
    if (updateTimer.Update(DeltaTime())) Find();
    if (walker_.walking() && walker_.Step(DeltaTime(), false)) {
      StopMove();
      waiter->SitDown();
    }
  }
  return taskStatus;
}

// Also ends a walk home when the task is cut short, so it does not compete with the next task's
// movement.
void CheckHasCleanBuilding_Waiter::OnEnd() { StopMove(); }

void CheckHasRubbish_Waiter::OnStart() {
  _ai = Get<AIComponent>();
  BuildingBase* building = CurBuilding->get();
  // A piece that CheckHasCleanBuilding_Waiter already chose is kept; a search is made only when
  // the variable is empty.
  if (!*Rubbiish && building) Rubbiish.Set(building->GetRubbish(Position(*this)));
  RubbishProxy* rubbish = Rubbiish->get();
  if (!rubbish) {
    taskStatus = TaskStatus::Failure;
    RepeaterRubbish.Set(false);
    return;
  }
  RepeaterRubbish.Set(true);
  // BookTidy ties the booking to the waiter; an agent without a WaiterView can only mark the
  // piece.
  if (auto* waiter = Get<WaiterView>())
    waiter->BookTidy(*rubbish);
  else
    rubbish->BeClearingBook = true;
  PointNode.Set(rubbish->pathPointNode);
  taskStatus = TaskStatus::Success;
}

// --- back to the seat or desk

void SetBackToOriPos::Begin(WaiterView& waiter) {
  waiter.SetDefaulAnimLayerWeight();
  waiter.TakeTeaTo = nullptr;
  waiter.HasDringTeaAtHand = waiter.InTeaWork = false;
  HideTray(waiter);
  PointPathNode.Set(OriginNode(waiter));
  // The carriage the waiter was clearing is released, or it would stay barred to the others while
  // the waiter rests.
  if (BuildingBase* clearing = waiter.ClearingBuildingBase()) clearing->ClearCleaner();
}

TaskStatus SetBackToOriPos::OnUpdate() {
  const WaiterView* waiter = Waiter();
  // A waiter not yet hired is held here until it is unlocked, so the steps that wait for success
  // do not begin.
  return waiter && waiter->IsUnlock() ? TaskStatus::Success : TaskStatus::Running;
}

TaskStatus DoWaiterExit::OnUpdate() {
  WaiterView* waiter = Waiter();
  if (!waiter) return TaskStatus::Failure;
  // Matches OriginNode: the first waiter was sent to the desk and takes up reception, the others
  // were sent to their seats.
  if (waiter->IsFirst() && waiter->IsUnlock())
    waiter->Recepth();
  else
    waiter->SitDown();
  return TaskStatus::Success;
}

}  // namespace game
