/*
 * Keeps a passenger in bed or on a lobby seat from DoAction until the train's next arrival, using
 * a routine instead of a timed use. DoAction picks MainSleepAnim, GoSleep plays it and SleepAnim
 * turns it into offsets, which KeepPosUpdate adds to the resting place every frame. Tea is a
 * countdown inside KeepPosUpdate that interrupts the pose and then restores it from MainSleepAnim
 * and logCarryEquipmen. The lobby seat replaces the choice of pose and its offsets and keeps the
 * rest.
 */
#include "train/equipment/equipment_sleep.h"

#include <array>
#include <utility>
#include <vector>

#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "framework/random/random_tool.h"
#include "framework/time/delay_call_back_mgr.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/equipment_luggage.h"
#include "train/equipment/luggage_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using MoveState = WorldMgr::TrainMoveState;

// Each name must match a branch in SleepAnim, which gives the pose its hand item or offsets.
constexpr std::array<std::string_view, 4> kBedtimeActivities{"SCall", "SListen", "SReading", "SThinking"};
// The pose trigger is given again after this delay, so that it takes after the walk's last transition.
constexpr float kRetriggerSeconds = 0.5f;
// The desert model's sleepers are built mirrored.
constexpr int kMirroredModel = 2;
constexpr int kFourBedSleeper = 4;
// The drops, rises and shifts below are added to the resting place's world position, so they run
// along the world axes and not the bed's own.
constexpr float kSitUpDrop = -0.6f;
constexpr float kReadingDrop = -0.4f;
constexpr float kLobbyReadingRise = 0.3f;
constexpr float kMirroredShift = 0.5f;
constexpr float kEvenBedShift = 0.3f;
constexpr float kOddBedShift = -0.4f;
constexpr float kSideways = 90;
// The animator layer that holds the drinking pose.
constexpr int kDrinkLayer = 2;
}  // namespace

void EquipmentSleep::Init(BuildingBase& building) {
  EquipmentBase::Init(building);
  // A tea cut short in an earlier use would otherwise go on counting down for the next passenger.
  CalDownDrinkAnim = 0;
  sleepTR = object().childCount() > 0 ? &object().child(0) : nullptr;
  if (putEquip) putEquip->Init(building);
  CheckUnlock();
}

void EquipmentSleep::DoAction(NewCustomerView& guest, Done onComplete) {
  EquipmentBase::DoAction(guest, nullptr);
  // Chosen before GoSleep, which reads MainSleepAnim for the trigger and the offsets.
  MainSleepAnim = GetAnimType(guest);
  GoSleep(guest);
  PassengerComplaintMgr::Instance().RecordSleepUpgradeInsufficient(BelongBuilding.get(), &guest);
  StartRoutine(SleepUntilNextStation(guest, std::move(onComplete)));
}

// Polls the train once per frame. A passenger may lie down while the train still stands at a
// station, so Arrive counts only after some other state has been seen: Arrive, Arrive, moving,
// Arrive ends at the fourth. The handle is tested again at each step after the wait, as the
// passenger may be gone by then.
engine::Routine EquipmentSleep::SleepUntilNextStation(engine::Handle<NewCustomerView> guest, Done onComplete) {
  bool moved = false;
  for (;;) {
    const MoveState state = WorldMgr::Instance().moveState;
    if (state != MoveState::Arrive) moved = true;
    if (moved && state == MoveState::Arrive) break;
    co_await engine::NextFrame{};
  }
  if (guest) GetIncome(*guest);
  if (onComplete) onComplete(true);
  if (guest) guest->WakeUp();
  IsComplete = true;
  // The rack is freed together with the bed, and both without asking whether the passenger stays.
  if (putEquip) putEquip->SetUse(false);
  SetUse(false);
  if (guest) {
    guest->SetDefaulAnimLayerWeight();
    guest->SetCarry("None");
  }
}

void EquipmentSleep::GoSleep(NewCustomerView& guest) {
  guest.ThrowRubiish();
  guest.SetTrigger(MainSleepAnim);
  engine::Handle<NewCustomerView> held = guest;
  engine::Handle<EquipmentSleep> self = *this;
  // MainSleepAnim is read when the delay ends, so a pose changed in the meantime, as by
  // JustSitDown, is the one repeated.
  framework::DelayCallBackMgr::Instance().DelayCallBack(
      [held, self] {
        if (held && self) held->SetTrigger(self->MainSleepAnim);
      },
      kRetriggerSeconds);
  // The blob would lie on the mattress under a passenger who lies or sits up in bed.
  guest.ShowShadow(false);
  SleepAnim(MainSleepAnim, guest);
}

// Starts no routine, so this use brings no payment and no waking by itself.
void EquipmentSleep::JustSitDown(NewCustomerView& guest) {
  MainSleepAnim = SitUpPose();
  GoSleep(guest);
}

// A lower bunk with an unlocked bunk above it gets only Sleep; a bed that counts as upper gets one
// of the four activities and never Sleep.
std::string EquipmentSleep::GetAnimType(const NewCustomerView& /*guest*/) const {
  if (!SelfIsUpperBunk()) return "Sleep";
  const auto pick = framework::RandomTool::Range(0, static_cast<int>(kBedtimeActivities.size()));
  return std::string(kBedtimeActivities[static_cast<size_t>(pick)]);
}

void EquipmentSleep::SleepAnim(std::string_view anim, NewCustomerView& guest) {
  // Poses without offsets of their own rely on this reset, or they would keep the shift of the
  // pose before.
  OffsetPositon = engine::vec3(0);
  OffsetRotate = engine::vec3(0);
  const bool mirrored = WorldMgr::Instance().ModelIndex() == kMirroredModel;
  const float s = mirrored ? -1.f : 1.f;
  const int place = Data ? Data->InSameTypeIndex : 0;
  const bool even = place % PerLayerHasBed == 0;
  if (anim == "SReading") {
    guest.SetCarry("Book");
    OffsetPositon = {0, kReadingDrop, 0};
  } else if (anim == "SListen") {
    guest.SetCarry("Earphone");
  } else if (anim == "SCall") {
    guest.SetCarry("Phone");
  } else if (anim == "SThinking") {
    // Sitting up faces the aisle, which lies on the other side of the bed in a four-bed sleeper.
    if (BedLineCount() == kFourBedSleeper) {
      // Bed 2 is even and gets z 0.3 and a turn of -90 in an ordinary model. Bed 1 in the mirrored
      // model gets z -1 * -0.4 = 0.4, a turn of -90 and x 0.5.
      OffsetPositon = {0, kSitUpDrop, s * (even ? kEvenBedShift : kOddBedShift)};
      OffsetRotate = {0, s * (even ? -kSideways : kSideways), 0};
      if (mirrored) OffsetPositon.x += kMirroredShift;
    } else {
      // Here the shift runs along x. Bed 0 gets x 0.3 and a turn of 90; in the mirrored model it
      // gets -0.3 + 0.5 = 0.2 and -90.
      OffsetPositon = {s * kEvenBedShift, kSitUpDrop, 0};
      if (even && mirrored) OffsetPositon.x += kMirroredShift;
      OffsetRotate = {0, s * (even ? kSideways : -kSideways), 0};
    }
  }
  guest.ShowSleepFX(anim == "Sleep");
}

void EquipmentSleep::KeepPosUpdate(NewCustomerView& guest) {
  if (sleepTR) {
    guest.transform().SetPosition(sleepTR->transform().position() + OffsetPositon);
    guest.transform().SetEulerAngles(sleepTR->transform().eulerAngles() + OffsetRotate);
  }
  // The end of the tea runs once, on the frame that takes the countdown to zero or below; later
  // frames return here.
  if (CalDownDrinkAnim <= 0) return;
  CalDownDrinkAnim -= engine::Engine::Current().time().deltaTime();
  if (CalDownDrinkAnim > 0) return;
  guest.ShowShadow(true);
  guest.SetTrigger(MainSleepAnim);
  guest.SetDefaulAnimLayerWeight();
  guest.SetCarry(logCarryEquipmen);
  guest.BackCupToWaiter();
  // Emptied before the call, so the action may register the next one through SetDrinkOverAction.
  if (auto stop = std::exchange(StopDrinkAction, nullptr)) stop();
}

void EquipmentSleep::DoDrinkTea(NewCustomerView& guest, std::string_view cup) {
  guest.SetTrigger("DrinkingTea");
  guest.SetTakeAnimLayerWeight(kDrinkLayer);
  // Saved before the cup takes its place, so that KeepPosUpdate can give the item back.
  logCarryEquipmen = guest.handItem;
  guest.SetCarry(cup);
  // Counts down only while KeepPosUpdate is called for this bed.
  CalDownDrinkAnim = kTeaSeconds;
  if (auto start = std::exchange(StartDrinkAction, nullptr)) start();
  LogGuest = guest;
}

void EquipmentSleep::SetDrinkOverAction(std::function<void()> stop, std::function<void()> start) {
  StopDrinkAction = std::move(stop);
  StartDrinkAction = std::move(start);
}

bool EquipmentSleep::SelfIsUpperBunk() const {
  if (!Data || !Data->belongCarriageInfo || Data->belongCarriageInfo->carriageType != framework::CarriageType::Sleeper)
    return true;
  const int place = Data->InSameTypeIndex;
  if (place >= PerLayerHasBed) return true;
  const auto beds = Data->belongCarriageInfo->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed);
  const auto above = static_cast<size_t>(place) + static_cast<size_t>(PerLayerHasBed);
  return above >= beds.size() || !beds[above]->IsUnlock();
}

// Counts locked lines as well, so the four-bed offsets apply before all four beds are bought.
int EquipmentSleep::BedLineCount() const {
  if (!Data || !Data->belongCarriageInfo) return 0;
  return static_cast<int>(Data->belongCarriageInfo->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Bed).size());
}

void EquipmentLobby::OnEnable() {
  if (!putEquip) LuggageMgr::Instance().CallLuggage(*this);
}

std::string EquipmentLobby::GetAnimType(const NewCustomerView& guest) const {
  std::vector<std::string_view> poses{"Sit_Listen", "Sit_Sleep", "Sit_Reading", "Sit_JustSit"};
  // Sit_Listen has to stay first in the list, as the first entry is the one removed. A passenger
  // without a skin name loses it too.
  if (guest.GetSkinName().value_or("").find("Female") == std::string::npos) poses.erase(poses.begin());
  return std::string(framework::RandomTool::RandomGet(poses, false));
}

// Sets no rotation, so the passenger faces as the seat does. Sit_JustSit leaves the hand item as
// it is.
void EquipmentLobby::SleepAnim(std::string_view anim, NewCustomerView& guest) {
  OffsetPositon = engine::vec3(0);
  if (anim == "Sit_Listen") {
    guest.SetCarry("Earphone");
  } else if (anim == "Sit_Reading") {
    OffsetPositon = {0, kLobbyReadingRise, 0};
    guest.SetCarry("Book");
  } else if (anim == "Sit_Sleep") {
    guest.SetCarry("None");
  }
  guest.ShowSleepFX(anim == "Sit_Sleep");
}

}  // namespace game
