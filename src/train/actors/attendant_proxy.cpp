/*
 * Moves a receptionist between standing and sitting, with the matching animation, as broadcast
 * messages arrive. While enabled it listens through kListeners. The end of a check-in leads to
 * RegistrationOver, which plays the talking state and schedules the two sit-down steps held in
 * pending_; a new check-in or a train arrival cancels those and stands the figure up again.
 */
#include "train/actors/attendant_proxy.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/reception/special_equipment_base.h"
#include "train/views/register_carriage_view.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

// Pairs a message with a function that binds its handler to a given proxy, so OnEnable and
// OnDisable walk one table and register and unregister the same set.
struct Listener {
  SendType type;
  BroadcastCallBack (*make)(AttendantProxy&);
};
template <auto Method>
BroadcastCallBack Make(AttendantProxy& proxy) {
  return BroadcastCallBack::Of<Method>(proxy);
}
constexpr Listener kListeners[] = {
    {SendType::DoRegister, &Make<&AttendantProxy::DoRegister>},
    {SendType::RegistrationOver, &Make<&AttendantProxy::OnRegistrationOver>},
    {SendType::RegistrationNoBed, &Make<&AttendantProxy::OnRegistrationNoBed>},
    {SendType::TrainArrival, &Make<&AttendantProxy::OnTrainArrival>},
    {SendType::StopReception, &Make<&AttendantProxy::OnStopReception>},
};
}  // namespace

void AttendantProxy::Awake() {
  animator = Get<engine::Animator>();
  if (!animator) animator = object().GetInChildren<engine::Animator>(true);
  // The standing place is the local position at the time of Awake, and the seat follows from it:
  // standing at (2, 0, 0) puts the seat at (3, 0, 0).
  StandPos = transform().localPosition();
  SitPos = StandPos + kSitOffset;
}

void AttendantProxy::OnEnable() {
  for (const auto& listener : kListeners) Send::RegisterMsg(listener.type, listener.make(*this));
  StartRoutine(SitOrStandNextFrame());
}

void AttendantProxy::OnDisable() {
  for (const auto& listener : kListeners) Send::UnregisterMsg(listener.type, listener.make(*this));
  equipmentRegister.reset();
  pending_.clear();
}

engine::Routine AttendantProxy::SitOrStandNextFrame() {
  // The train's state is read one frame after enabling, not during OnEnable.
  co_await engine::NextFrame{};
  if (WorldMgr::Instance().moveState == WorldMgr::TrainMoveState::Move) {
    PosMove(SitPos);
    AnimPlay(AtendantAnimState::Sit);
  } else {
    PosMove(StandPos);
    AnimPlay(AtendantAnimState::General_idle);
  }
}

void AttendantProxy::DoRegister(const framework::Payload& objs) {
  if (objs.Get<int32_t>(0) != ThisIndex) return;
  CancelSitDown();
  PosMove(StandPos);
  AnimPlay(AtendantAnimState::Tellers_Talking);
}

void AttendantProxy::OnRegistrationOver(const framework::Payload& objs) {
  RegistrationOver(objs.Get<int32_t>(0), objs.Get<int32_t>(1), kRegistrationOverDelay);
}

void AttendantProxy::OnRegistrationNoBed(const framework::Payload& objs) {
  RegistrationOver(objs.Get<int32_t>(0), objs.Get<int32_t>(1), kNoBedDelay);
}

void AttendantProxy::OnTrainArrival(const framework::Payload& /*objs*/) {
  CancelSitDown();
  PosMove(StandPos);
  AnimPlay(AtendantAnimState::General_idle);
}

void AttendantProxy::OnStopReception(const framework::Payload& /*objs*/) {
  // The desk found is kept until OnDisable, and looked up again only while the handle is empty.
  if (!equipmentRegister) equipmentRegister = OwnDesk();
  // A remaining count of 1 passes the check in RegistrationOver, so an empty queue seats the
  // attendant after the usual delay.
  if (equipmentRegister && equipmentRegister->GetQueueCount() == 0)
    RegistrationOver(ThisIndex, 1, kRegistrationOverDelay);
}

SpecialEquipmentBase* AttendantProxy::OwnDesk() const {
  const RegisterCarriageView* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView();
  if (!reception || reception->Equipments.empty()) return nullptr;
  // The desk this receptionist serves, as every other message ties them; the first desk when none matches.
  auto own = std::ranges::find_if(reception->Equipments,
                                  [this](const auto& desk) { return desk && desk->Index == ThisIndex; });
  // The result can be null even when the list has entries, since an entry itself may be empty.
  return own != reception->Equipments.end() ? own->get() : reception->Equipments.front().get();
}

void AttendantProxy::RegistrationOver(int desk, int remaining, float delay) {
  // A count of 2 changes nothing here; 1 or 0 goes on to the sit-down.
  if (desk != ThisIndex || remaining > 1) return;
  AnimPlay(AtendantAnimState::Tellers_Talking);
  // Steps left from an earlier check-in would otherwise seat the figure before this delay is over.
  CancelSitDown();
  pending_.push_back(StartRoutine(After(delay, [this] { AnimPlay(AtendantAnimState::Sit); })));
  // The move starts half a fade after the sitting animation. With a delay of 0.2 the animation
  // changes at 0.2 s and the move runs from 0.375 s to about 0.725 s.
  pending_.push_back(StartRoutine(After(delay + FadeTime * 0.5f, [this] { PosMove(SitPos); })));
}

void AttendantProxy::CancelSitDown() {
  for (const auto& routine : pending_) StopRoutine(routine);
  pending_.clear();
}

// `then` is taken by value so that the coroutine keeps its own copy across the wait.
engine::Routine AttendantProxy::After(float seconds, std::function<void()> then) {
  co_await engine::WaitSeconds{seconds};
  then();
}

void AttendantProxy::AnimPlay(AtendantAnimState state) {
  // Without an active animator the state change is dropped, not saved for later; PosMove still
  // moves the figure.
  if (engine::Animator* model = animator.get(); model && model->isActiveAndEnabled())
    model->CrossFade(framework::EnumName(state), kCrossFade);
}

void AttendantProxy::PosMove(engine::vec3 target) {
  // The earlier tween must end first, or two would pull the same object towards different places.
  move_.Kill();
  move_ = engine::Engine::Current().tweens().Move(object(), target, FadeTime, engine::Space::Local);
  move_.SetEase(engine::Ease::Linear);
}

}  // namespace game
