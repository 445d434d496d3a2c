/*
 * Runs a timed progress bar for a passenger and calls back when the time is up. ShowProgress arms
 * the timer, Update advances it, Over and ForceClear deliver the callback, and Clear drops it
 * unrun. After SetInRegister the timer also stands for a check-in at a desk, and three VIP
 * messages can pause, resume or cut it short. ClearInRegister undoes that link; Over reaches it
 * twice, so its InRegister flag makes the second pass harmless.
 */
#include "agents/passengers/head_tips.h"

#include <utility>

#include "agents/passengers/carry_equipment.h"
#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "framework/bus/send.h"
#include "framework/core/enum_names.h"
#include "framework/pool/particle_mgr.h"
#include "train/equipment/equipment_sleep.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/reception/equipment_register.h"

namespace game {
namespace {

using framework::SendType;

constexpr engine::vec3 kEmojiRise{0, 4, 0};

template <auto Method>
framework::BroadcastCallBack Handler(HeadTips& tips) {
  return framework::BroadcastCallBack::Of<Method>(tips);
}

}  // namespace

void HeadTips::ShowProgress(float time, NewCustomerView* passenger, std::function<void()> onEnd) {
  newCustomerView = passenger;
  InPause = false;
  ShowBar(true);
  if (engine::Image* fill = _imgProgress.get()) fill->fillAmount = 0;
  callback = std::move(onEnd);
  filltimer = time;
  CurTimer = 0;
  InWork = true;
}

void HeadTips::Update() {
  if (!InWork || InPause) return;
  CurTimer += engine::Engine::Current().time().deltaTime();
  // With 4 s asked and 1 s elapsed the fill is 0.25; a time of zero or less shows a full bar and
  // ends on this same update.
  if (engine::Image* fill = _imgProgress.get()) fill->fillAmount = filltimer > 0 ? CurTimer / filltimer : 1;
  if (filltimer <= CurTimer) Over();
}

// The callback is moved out before it runs, so it cannot fire twice. Clear comes last, so a bar
// started inside the callback is wiped too.
void HeadTips::Over() {
  ClearInRegister();
  if (auto done = std::exchange(callback, nullptr)) done();
  Clear();
}

void HeadTips::Clear() {
  InWork = false;
  ShowBar(false);
  callback = nullptr;
  InPause = false;
  ClearInRegister();
}

void HeadTips::ClearInRegister() {
  EquipmentRegister* desk = equipmentRegister.get();
  NewCustomerView* passenger = newCustomerView.get();
  // Needs the flag that OnRichManReception raises; an ordinary finish skips this call.
  if (isForceStop && InRegister && desk && passenger) desk->SetUse(false, *passenger);
  if (InRegister) {
    equipmentRegister = {};
    // The VIP path empties sleepEquip beforehand, so a bed the VIP has taken is not logged out
    // here.
    if (passenger && passenger->sleepEquip) NewCarriageViewMgr::Instance().LogOutPreSetBed(*passenger->sleepEquip);
    ClearMsg();
  }
  InRegister = false;
  isForceStop = false;
}

void HeadTips::SetInRegister(EquipmentRegister& equipment) {
  equipmentRegister = equipment;
  InRegister = true;
  InitMsg();
}

void HeadTips::InitMsg() {
  framework::Send::RegisterMsg(SendType::RichManPreReception, Handler<&HeadTips::OnRichManPreReception>(*this));
  framework::Send::RegisterMsg(SendType::RichManLeave, Handler<&HeadTips::OnRichManLeave>(*this));
  framework::Send::RegisterMsg(SendType::RichManReception, Handler<&HeadTips::OnRichManReception>(*this));
}

void HeadTips::ClearMsg() {
  framework::Send::UnregisterMsg(SendType::RichManPreReception, Handler<&HeadTips::OnRichManPreReception>(*this));
  framework::Send::UnregisterMsg(SendType::RichManLeave, Handler<&HeadTips::OnRichManLeave>(*this));
  framework::Send::UnregisterMsg(SendType::RichManReception, Handler<&HeadTips::OnRichManReception>(*this));
}

void HeadTips::OnRichManPreReception(const framework::Payload& /*objs*/) { InPause = true; }

void HeadTips::OnRichManLeave(const framework::Payload& /*objs*/) { InPause = false; }

// The VIP took this passenger's held bed: the check-in ends unpaid and the passenger leaves.
void HeadTips::OnRichManReception(const framework::Payload& objs) {
  NewCustomerView* passenger = newCustomerView.get();
  const auto* bed = objs.size() > 0 ? objs.Get<EquipmentSleep*>(0) : nullptr;
  // If the VIP took some other bed, this check-in simply resumes.
  if (!passenger || !bed || passenger->sleepEquip.get() != bed) {
    InPause = false;
    return;
  }
  // The flag and the emptied bed must be set before Clear, because ClearInRegister reads both. The
  // desk's message also goes first, as Clear drops the desk handle.
  isForceStop = true;
  passenger->sleepEquip = {};
  if (EquipmentRegister* desk = equipmentRegister.get())
    framework::Send::SendMsg(SendType::RegistrationNoBed, {desk->Index, static_cast<int>(desk->queue.size())});
  Clear();
  passenger->isInDealAtArrive = true;
  passenger->SetForceLeaveBehavior();
}

// Unlike Over, this runs the callback while the desk link still stands; Over then finds no
// callback and just tears down.
void HeadTips::ForceClear() {
  if (auto done = std::exchange(callback, nullptr)) done();
  InPause = false;
  Over();
}

void HeadTips::ShowEmoji(EmojiType emoji) {
  engine::Object* anchor = _Emoji.get();
  framework::ParticleMgr::Instance().CreateParticle(framework::EnumName(emoji), anchor ? anchor : &object(),
                                                    kEmojiRise);
}

void HeadTips::ShowBar(bool shown) {
  // The bar is the fill image's parent, so both hide together; without an image or parent nothing
  // happens.
  engine::Image* fill = _imgProgress.get();
  engine::Object* bar = fill ? fill->object().parent() : nullptr;
  if (bar) bar->SetActive(shown);
}

}  // namespace game
