/*
 * Shared behaviour of the equipment passengers use: linking to a carriage, placing the guest,
 * ending a use, unlocking, and paying. A piece takes its unlocked state from an upgrade line of
 * its carriage, which FollowLine looks up by Index, so Init must have set BelongBuilding first.
 * Recycle drops that link and locks the piece again.
 */
#include "train/equipment/equipment_base.h"

#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/economy/upgrade_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
// One use pays this many seconds of the carriage's income.
constexpr double kUseIncomeSeconds = 10;
}  // namespace

// The wallet applies the boosts and satisfaction itself, so it gets the plain value; the
// multiplier is asked for again only for the display. An income of 5 makes a value of 50, and with
// boosts of 2 and a satisfaction factor of 1.1 the wallet gains 110.
void PayForUse(const CarriageUpgradeInfo* line, NewCustomerView& guest) {
  if (!line || !line->belongCarriageInfo) return;
  const double value =
      line->belongCarriageInfo->GetMoneyIncome() * kUseIncomeSeconds * UpgradeMgr::Instance().GetRewardMul();
  const int world = WorldMgr::Instance().CurWorldIndex;
  auto& wallet = CurrencyMgr::Instance();
  wallet.AddPassengerCoin(value, world);
  float showMultiplier = 1;
  const float multiplier = wallet.GetPassengerIncomeMultiplier(world, showMultiplier);
  framework::ToolMgr::ShowIncome(value, guest.transform(), multiplier, showMultiplier, true);
}

PathPointNode* EquipmentBase::GetActionPos() { return ActionPos.get(); }

void EquipmentBase::Init(BuildingBase& building) {
  BelongBuilding = building;
  PathPointNode* marker = Get<PathPointNode>();
  // A marker already on the object is reused, so a repeated Init does not add a second one.
  ActionPos = marker ? marker : &object().Add<PathPointNode>();
  framework::Send::RegisterMsg(framework::SendType::ForceEquipmentBeNoInuse,
                               framework::BroadcastCallBack::Of<&EquipmentBase::ForceEquipmentBeNoInuse>(*this));
}

// The callback comes by value, as the overrides that keep it take it.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void EquipmentBase::DoAction(NewCustomerView& guest, Done /*onComplete*/) {
  engine::Transform& body = guest.transform();
  // The offset is added to where the guest stands now, so a second call would shift the guest
  // again, whereas the angles are set outright.
  body.SetPosition(body.position() + Offset);
  body.SetLocalEulerAngles(EulerAngle);
}

void EquipmentBase::FinishTaskUse(NewCustomerView& guest) {
  // The use ends here only when the guest does not stay on; a guest who stays keeps the piece.
  if (!guest.TryStayAtLastEquipment(*this)) EndUse(guest);
}

bool EquipmentBase::TryStartPostTaskStay(NewCustomerView& guest) { return guest.TryStayAtLastEquipment(*this); }

void GrowIntoView(engine::Object& piece) {
  piece.SetActive(true);
  // The animation component is added once and reused at later unlocks.
  auto* grow = piece.Get<framework::ScaleToAnim>();
  if (!grow) grow = &piece.Add<framework::ScaleToAnim>();
  grow->AnimEaseType = framework::EaseType::OutBack;
  grow->AnimTime = EquipmentBase::kUnlockGrowSeconds;
  grow->CallAnim(engine::vec3{0}, engine::vec3{1}, 0, nullptr);
}

void EquipmentBase::DoUnlock() {
  IsUnlock = true;
  isUsing = false;
  GrowIntoView(object());
}

// Clears the in-use flag alone; the lock state, line and carriage stay as they are.
void EquipmentBase::ForceEquipmentBeNoInuse(const framework::Payload& /*objs*/) { isUsing = false; }

void EquipmentBase::Recycle() {
  IsUnlock = false;
  BelongBuilding.reset();
  Data = nullptr;
  isUsing = false;
  IsComplete = false;
}

void EquipmentBase::FollowLine(framework::CarriageUpgradeType upgradeType, std::string_view missingBuilding) {
  if (!BelongBuilding || !BelongBuilding->Data) {
    // Returns with Data and IsUnlock untouched, unlike a bad Index below, which clears both.
    engine::Engine::Current().log().Error("{}", missingBuilding);
    return;
  }
  const auto lines = BelongBuilding->Data->GetCarriageUpgradeInfo(upgradeType);
  // With three lines, Index 0 to 2 is valid; 3 or -1 leaves the piece locked and without a line.
  if (Index < 0 || static_cast<size_t>(Index) >= lines.size()) {
    engine::Engine::Current().log().Error("{}: no {} line {} in its carriage", object().name(),
                                          framework::EnumName(upgradeType), Index);
    Data = nullptr;
    IsUnlock = false;
    return;
  }
  Data = lines[static_cast<size_t>(Index)];
  // A copy taken now: if the line unlocks later, the piece learns of it only through another call
  // or DoUnlock.
  IsUnlock = Data->IsUnlock();
}

}  // namespace game
