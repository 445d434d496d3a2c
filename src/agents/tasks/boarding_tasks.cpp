/*
 * Takes a passenger through the reception by means of shared tree variables and arrival callbacks.
 * A queue slot is published in QueueData, kept current until the passenger is first, and then used
 * to find the desk for the check-in or for the message that no bed is left. The held bed travels
 * on the guest itself, in sleepEquip. Walks inside the train act on arrival through a callback, so
 * OnUpdate mostly reads flags such as _isComplete, while Exit steps its own walk. Guest and desk
 * are looked up again on arrival, since either may be gone by then.
 */
#include "agents/tasks/boarding_tasks.h"

#include <algorithm>

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/staff/cleaner_mgr.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/reception/special_building_base.h"
#include "train/reception/special_equipment_base.h"

namespace game {

using engine::bt::TaskStatus;
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

namespace {
// Queuing passengers face along the queue.
constexpr engine::vec3 kQueueFacing{0, 90, 0};
// Replaces a MoveSpeed of zero or less in WaitingCleanOver; a positive one is kept.
constexpr float kRepairedMoveSpeed = 4;

void LeaveCarriages(NewCustomerView& guest) {
  guest.object().SetParent(framework::ObjectPool::Instance().root(), true);
}
}  // namespace

// --- boarding

void InitCustomerData::OnStart() {
  NewCustomerView* guest = Get<NewCustomerView>();
  Customer.Set(guest);
  SpecialBuildingBase* reception = NewCarriageViewMgr::Instance().GetRegisterBuilding();
  SpecialBuilding.Set(reception);
  // Without a reception the marker is set to null, so that no target from an earlier walk stays in
  // the variable.
  PathPointNode.Set(reception ? reception->CheckPos : nullptr);
  if (guest) LeaveCarriages(*guest);
}

// --- the desk queue

void CheckHasSpecialEquipment::OnStart() {
  // Both results are cleared before the early returns: OnUpdate judges by QueueData alone, and a
  // slot from an earlier run would pass for a fresh one.
  CurEquipment.Set(nullptr);
  QueueData.Set(std::nullopt);
  SpecialBuildingBase* reception = CurBuilding->get();
  NewCustomerView* guest = Guest->get();
  if (!reception || !guest) return;
  QueueData.Set(reception->GetQueueData(*guest));
  if (!QueueData->has_value()) return;
  CurEquipment.Set((*QueueData)->BelongObject);
  guest->specialEquipment = (*QueueData)->BelongObject;
}

// Never returns Running, so a failed attempt files its complaint once and ends.
TaskStatus CheckHasSpecialEquipment::OnUpdate() {
  if (QueueData->has_value()) return TaskStatus::Success;
  if (NewCustomerView* guest = Guest->get()) {
    PassengerComplaintMgr::Instance().RecordSpecialEquipmentInsufficient(CurBuilding->get(), guest);
    guest->SetEmotionZero();
  }
  return TaskStatus::Failure;
}

namespace {
// What DoQueueAction hangs on the passenger's queue event; told apart from other listeners by its task.
struct QueueListener {
  DoQueueAction* task;
  std::function<void(const QueueData&)> call;
  void operator()(const QueueData& slot) const { call(slot); }
};
}  // namespace

void DoQueueAction::OnStart() {
  _isComplete = false;
  _isReach = false;
  NewCustomerView* guest = Guest->get();
  if (!guest || !QueueData->has_value()) return;
  PointPathNode.Set((*QueueData)->Point);
  // Added before the walk starts, so that a queue moving up meanwhile already updates QueueData.
  guest->RefreshQueueData.emplace_back(
      QueueListener{this, [this](const struct QueueData& slot) { OnQueueMoved(slot); }});
  game::PathPointNode* point = (*QueueData)->Point.get();
  if (!point) return;
  walker_.Start(*guest, *point, PathRange::InTrain, engine::vec3(0), [this] {
    if (NewCustomerView* arrived = Guest->get()) arrived->transform().SetLocalEulerAngles(kQueueFacing);
    _isReach = true;
    WalkToSlot();
  });
}

void DoQueueAction::OnQueueMoved(const struct QueueData& slot) {
  // Index 0 is the front: once it is stored, later updates are dropped. A passenger standing at
  // index 2 walks up when 1 arrives; the update to 0 is stored but starts no walk, and
  // OnLateUpdate takes the desk from there.
  if (QueueData->has_value() && (*QueueData)->Index == 0) return;
  QueueData.Set(slot);
  // Still on the way to the first slot: the walk goes on to the newest slot on arrival.
  if (slot.Index > 0 && _isReach) WalkToSlot();
}

// Aims at the stored slot, not at one passed in, so the call made on first arrival also covers the
// moves stored on the way.
void DoQueueAction::WalkToSlot() {
  NewCustomerView* guest = Guest->get();
  if (_isComplete || !guest || !QueueData->has_value()) return;
  game::PathPointNode* point = (*QueueData)->Point.get();
  if (!point) return;
  PointPathNode.Set(point);
  walker_.Start(*guest, *point, PathRange::InTrain, engine::vec3(0), [this] {
    if (NewCustomerView* arrived = Guest->get()) arrived->SetAnimTrigger(CustomerAnim::Idle, false);
  });
}

// Polled, because the desk may still be in use when the passenger becomes first. SetUse comes
// before _isComplete, so the next task starts with the desk already reserved.
void DoQueueAction::OnLateUpdate() {
  if (_isComplete || !_isReach || !QueueData->has_value() || (*QueueData)->Index != 0) return;
  SpecialEquipmentBase* desk = (*QueueData)->BelongObject.get();
  NewCustomerView* guest = Guest->get();
  if (!desk || !guest || desk->IsUsing()) return;
  desk->SetUse(true, *guest);
  _isComplete = true;
}

TaskStatus DoQueueAction::OnUpdate() {
  if (!*Guest || !QueueData->has_value()) return TaskStatus::Failure;
  if (!_isComplete) return TaskStatus::Running;
  _isReach = false;
  return TaskStatus::Success;
}

void DoQueueAction::OnEnd() {
  walker_.Stop();
  if (NewCustomerView* guest = Guest->get())
    std::erase_if(guest->RefreshQueueData, [this](const std::function<void(const struct QueueData&)>& listener) {
      // std::function objects cannot be compared with each other, so the stored type and task
      // pointer identify the listener. For any other callable target gives null, and that listener
      // stays.
      const auto* ours = listener.target<QueueListener>();
      return ours && ours->task == this;
    });
}

// --- the bed and the check-in

TaskStatus CheckFullAction::OnUpdate() {
  NewCustomerView* guest = Guest->get();
  if (!guest) return TaskStatus::Failure;
  auto& layout = NewCarriageViewMgr::Instance();
  // SetBed returns true when no bed is left. The bed itself is read from guest->sleepEquip, so
  // success needs both answers. Exit reverses LogInPreSetBed if the passenger is turned away.
  const bool noBedLeft = layout.SetBed(*guest);
  if (!noBedLeft && guest->sleepEquip) {
    layout.LogInPreSetBed(*guest->sleepEquip);
    return TaskStatus::Success;
  }
  PassengerComplaintMgr::Instance().RecordBedInsufficient(guest);
  guest->SetEmotionZero();
  return TaskStatus::Failure;
}

void DoSpecialEquipmentAction::OnStart() {
  _isComplete = false;
  acting_ = false;
  life_.Renew();
  SpecialBuildingBase* reception = CurBuilding->get();
  PointPathNode.Set(reception ? reception->ExitPos : nullptr);
  NewCustomerView* guest = Guest->get();
  SpecialEquipmentBase* desk = QueueData->has_value() ? (*QueueData)->BelongObject.get() : nullptr;
  if (!guest || !desk || !desk->ActionPos) return;
  // Until the desk's check-in starts, nothing else watches the bed held for this passenger.
  Send::RegisterMsg(SendType::RichManReception,
                    BroadcastCallBack::Of<&DoSpecialEquipmentAction::OnRichManReception>(*this));
  // The callback holds a handle instead of the raw pointer, so a desk that disappears during the
  // walk is noticed on arrival.
  engine::Handle<SpecialEquipmentBase> heldDesk = desk;
  walker_.Start(*guest, *desk->ActionPos, PathRange::InTrain, engine::vec3(0), [this, heldDesk] {
    NewCustomerView* arrived = Guest->get();
    SpecialEquipmentBase* atDesk = heldDesk.get();
    if (!arrived || !atDesk) return;
    // Both steps come before DoAction: the bed watch covers only the walk, and with the walk over
    // OnUpdate would fail the task if acting_ were still false.
    StopWatchingBed();
    acting_ = true;
    atDesk->DoAction(*arrived, life_.Guard([this, heldDesk] {
      _isComplete = true;
      if (SpecialEquipmentBase* done = heldDesk.get())
        Send::SendMsg(SendType::RegistrationOver, {done->Index, done->GetQueueCount()});
    }));
  });
}

void DoSpecialEquipmentAction::OnRichManReception(const framework::Payload& objs) {
  NewCustomerView* guest = Guest->get();
  auto* bed = objs.Get<EquipmentSleep*>(0);
  // The message may concern another passenger's bed; only a match with the guest's own goes
  // further.
  if (!guest || !bed || guest->sleepEquip.get() != bed) return;
  // The VIP took the bed: the passenger gives up as one in the check-in would, unpaid.
  StopWatchingBed();
  walker_.Stop();
  guest->sleepEquip = nullptr;
  // The queue count is read before the desk is released. The isRegist test keeps a desk registered
  // to someone else from being freed.
  if (SpecialEquipmentBase* desk = QueueData->has_value() ? (*QueueData)->BelongObject.get() : nullptr) {
    Send::SendMsg(SendType::RegistrationNoBed, {desk->Index, desk->GetQueueCount()});
    if (desk->isRegist(*guest)) desk->SetUse(false, *guest);
  }
  guest->isInDealAtArrive = true;
  guest->SetForceLeaveBehavior();
}

void DoSpecialEquipmentAction::StopWatchingBed() {
  Send::UnregisterMsg(SendType::RichManReception,
                      BroadcastCallBack::Of<&DoSpecialEquipmentAction::OnRichManReception>(*this));
}

TaskStatus DoSpecialEquipmentAction::OnUpdate() {
  // Also ends the task when OnStart found no guest, desk or ActionPos, since then no walk began.
  if (!walker_.walking() && !acting_) return TaskStatus::Failure;
  return _isComplete ? TaskStatus::Success : TaskStatus::Running;
}

// The task can be cut short during the walk, so the bed watch is removed here too.
void DoSpecialEquipmentAction::OnEnd() {
  StopWatchingBed();
  walker_.Stop();
}

void DoSpecialExitAction::OnStart() {
  _isComplete = false;
  SpecialBuildingBase* reception = CurBuilding->get();
  PointPathNode.Set(reception ? reception->ExitPos : nullptr);
  NewCustomerView* guest = Guest->get();
  SpecialEquipmentBase* desk = QueueData->has_value() ? (*QueueData)->BelongObject.get() : nullptr;
  if (!guest || !desk || !desk->ActionPos) {
    _isComplete = true;  // nobody to tell: straight on to the way out
    return;
  }
  engine::Handle<SpecialEquipmentBase> heldDesk = desk;
  walker_.Start(*guest, *desk->ActionPos, PathRange::InTrain, engine::vec3(0), [this, heldDesk] {
    if (NewCustomerView* arrived = Guest->get()) arrived->SetAnimTrigger(CustomerAnim::Idle, false);
    // The slot is read again on arrival; if it was emptied during the walk, the waiting number
    // sent is 0.
    if (SpecialEquipmentBase* atDesk = heldDesk.get())
      Send::SendMsg(SendType::RegistrationNoBed, {atDesk->Index, (*QueueData) ? (*QueueData)->CurWaitingNum() : 0});
    _isComplete = true;
  });
}

// Failure is the regular end here, with or without a desk to tell; Success is never returned.
TaskStatus DoSpecialExitAction::OnUpdate() { return _isComplete ? TaskStatus::Failure : TaskStatus::Running; }

void DoSpecialExitAction::OnEnd() { walker_.Stop(); }

// --- waiting and leaving

TaskStatus WaitingCleanOver::OnUpdate() {
  NewCustomerView* guest = Customer->get();
  if (!guest) return TaskStatus::Failure;
  engine::Log& log = engine::Engine::Current().log();
  RVOAI* mover = guest->AI();
  // Clearing canMove also marks the stop as done, so later updates do not trigger the idle
  // animation again.
  if (mover && mover->canMove) {
    mover->canMove = false;
    guest->SetAnimTrigger(CustomerAnim::Idle, true);
    log.Info("被我找到了");
  }
  if (CleanerMgr::Instance().InWork()) return TaskStatus::Running;
  // Example: with Speed 0 and MoveSpeed 0, MoveSpeed becomes 4 and is passed to SetMoveSpeed; with
  // MoveSpeed 3, the 3 is passed on unchanged.
  if (mover && mover->Speed > 0) return TaskStatus::Success;
  if (guest->MoveSpeed <= 0) {
    guest->MoveSpeed = kRepairedMoveSpeed;
    log.Warning("被我找到了MoveSpeed==0的情况");
  }
  guest->SetMoveSpeed(guest->MoveSpeed);
  log.Warning("被我找到了Customer.Value.AI.Speed <= 0，重新修改为:MoveSpeed");
  return TaskStatus::Success;
}

void Exit::OnStart() {
  NewCustomerView* guest = Guest->get();
  if (!guest) return;
  if (engine::Object* shadow = guest->Shadow.get()) shadow->SetActive(true);
  SpecialBuildingBase* reception = SpecialBuilding->get();
  if (reception && reception->ExitPos) walker_.Start(*guest, *reception->ExitPos, PathRange::Out, engine::vec3(0));
  guest->ExitSpecialEquipment();
  // Reverses the hold made in CheckFullAction. Without GiveBackHeldBed, sleepEquip is left as it
  // is.
  if (EquipmentSleep* held = GiveBackHeldBed ? guest->sleepEquip.get() : nullptr) {
    NewCarriageViewMgr::Instance().LogOutPreSetBed(*held);
    held->SetUse(false);
    guest->sleepEquip = nullptr;
  }
  guest->ShowFeeling();
  if (guest->isRichMan()) {
    guest->SetEmotionZero();
    Send::SendMsg(SendType::RichManLeave);
  }
}

TaskStatus Exit::OnUpdate() {
  NewCustomerView* guest = Guest->get();
  if (!guest) return TaskStatus::Failure;
  // Without a way out (the reception gone with its train) the passenger leaves where it stands.
  const bool arrived = !walker_.walking() || walker_.Step(engine::Engine::Current().time().deltaTime(), true);
  if (!arrived) return TaskStatus::Running;
  // The walk is stopped while the guest still has its data; ClearData comes last, and the guest is
  // not used after it.
  walker_.Stop();
  guest->ClearData();
  return TaskStatus::Success;
}

void Exit::OnEnd() { walker_.Stop(); }

}  // namespace game
