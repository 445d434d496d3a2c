/*
 * Scrolls the station platform past the standing train and announces its arrival. SetData places
 * and starts it, Update moves it until it is far behind, and Clear ends its use. The speed comes
 * from WorldMgr, which in turn derives it from this platform's pos, so the two work in a loop.
 */
#include "train/world/rail_view.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "train/world/world_mgr.h"

namespace game {

using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;

RailView::RailView(engine::Object& item, bool isPlatform) : ItemGO(&item), isPlatform(isPlatform) {
  if (engine::Object* sign = item.Find(kSignTextPath)) m_passengerCountText = sign->Get<engine::Text>();
  SetSign(0);
  Send::RegisterMsg(SendType::PlatformPassengerCountChanged,
                    BroadcastCallBack::Of<&RailView::OnPassengerCountChanged>(*this));
  // Clear can run twice, once by call and once from the destructor; this flag makes it unregister
  // only once.
  listening_ = true;
}

RailView::~RailView() { Clear(); }

void RailView::SetData(bool isInit) {
  ArriveOnce = isInit;
  pos.z = isInit ? 0 : kApproachZ;
  Place();
  railState = RailState::Use;
  if (ItemGO) ItemGO->SetActive(true);
}

void RailView::Hidden(bool) {
  railState = RailState::None;
  if (ItemGO) ItemGO->SetActive(false);
}

void RailView::Update() {
  if (railState == RailState::None) return;
  // At z = 205 the speed is 20, so a frame of 0.05 s moves the platform by 1 unit.
  pos.z -= engine::Engine::Current().time().deltaTime() * WorldMgr::Instance().GetSpeed();
  Place();
  if (pos.z <= kHideZ) {
    Hidden(false);
    return;
  }
  // The first frame at or behind 0 counts as the arrival, since a step rarely lands on 0 exactly.
  if (pos.z > 0 || ArriveOnce) return;
  ArriveOnce = true;
  Send::SendMsg(SendType::TrainArrival);
  Send::SendMsg(SendType::LeaveTrainEvent);
  Send::SendMsg(SendType::ForceEquipmentBeNoInuse);
}

void RailView::Clear() {
  if (listening_) {
    Send::UnregisterMsg(SendType::PlatformPassengerCountChanged,
                        BroadcastCallBack::Of<&RailView::OnPassengerCountChanged>(*this));
    listening_ = false;
  }
  if (ItemGO) framework::ObjectPool::Instance().Recycle(ItemGO.get(), true);
  ItemGO = {};
}

void RailView::OnPassengerCountChanged(const framework::Payload& objs) { SetSign(objs.Get<int>(0)); }

void RailView::SetSign(int passengers) {
  if (engine::Text* sign = m_passengerCountText.get()) sign->text = fmt::format("{}", passengers);
}

void RailView::Place() {
  if (ItemGO) ItemGO->transform().SetPosition(pos);
}

}  // namespace game
