/*
 * Moves a waiter between being locked, sitting or standing at the desk, and working. Duty and
 * return both run through the behavior component: StartDefaultBeahaviout installs the repeating
 * default tree, while ToOriPos gives back the tidy bookings and switches to the force-leave tree.
 * InTeaWork, HasDringTeaAtHand, TakeTeaTo and the tray together describe one drink service.
 * Tidying is tracked by marks on the rubbish and the carriages, which SetLockedState and ToOriPos
 * release so that they don't outlast the job.
 */
#include "agents/staff/waiter_view.h"

#include <array>
#include <string_view>
#include <utility>

#include "agents/movement/rvo_ai.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/waiter_mgr.h"
#include "engine/bt/behavior_tree.h"
#include "framework/tools/animator_tool.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"

namespace game {

namespace {

constexpr int kCarryLayer = 1;
constexpr std::string_view kModel = "Model";

struct Cup {
  CarryEquipment kind;
  std::string_view child;
};
// OnCreate looks these children up under the tray. A drink without an entry in CupObjects leaves
// the tray with no cup shown, since SetCupModle hides the cups of the other kinds.
constexpr std::array kCups{Cup{CarryEquipment::TeaCup, "Tea_cup"}, Cup{CarryEquipment::Coffee_cup, "Coffee_cup"},
                           Cup{CarryEquipment::Cola_cup, "Cola_cup"}, Cup{CarryEquipment::Juice_cup, "Juice_cup"},
                           Cup{CarryEquipment::Mineral_Cup, "Mineral_Cup"}};

PathPointNode* ReceptionNode() {
  RegisterCarriageView* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView();
  return reception ? reception->WaiterRecepthPos.get() : nullptr;
}

void Show(const engine::Handle<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

bool WaiterView::IsUnlock() const { return WaiterMgr::Instance().isUnlock(BelongWaiterIndex); }

// Parent is recorded before the delayed StandAtReception can move the waiter under the desk's
// parent; ClearData uses it to put the waiter back. CallLink decides between a full set-up and a
// plain return to the waiter's place, and toWork counts only with the full set-up.
void WaiterView::OnEnable() {
  InTeaWork = HasDringTeaAtHand = false;
  TakeTeaTo = nullptr;
  AIComponent::OnEnable();
  Parent = object().parent();
  NeedClearTime = kClearSeconds;
  SetDefaulAnimLayerWeight();

  bool toWork = false;
  const bool newly = WaiterMgr::Instance().CallLink(*this, toWork);
  const bool receptionist = IsFirst() && IsUnlock();
  if (receptionist) {
    // The reception carriage may be placed after the staff carriage in the same frame.
    framework::ToolMgr::DelayCallBack([self = engine::Handle<WaiterView>(this)] {
      // The waiter may be gone or switched off by the time this runs, so both are tested.
      if (self && self->object().activeInHierarchy()) self->StandAtReception();
    });
  } else {
    SitDown();
  }
  // SetData seats the receptionist too; the delayed StandAtReception then takes it to the desk.
  if (newly) {
    SetData();
    if (toWork && IsUnlock()) StartDefaultBeahaviout();
  } else {
    ToOriPos();
  }
  // Set after the branches above because SitDown has already triggered the sitting pose in several
  // of them. The receptionist idles until Recepth starts the talking.
  if (receptionist)
    SetAnimTrigger(CustomerAnim::Idle);
  else
    framework::AnimatorTool::PlayAnimation(Anim(), "Customer_toilet", 0, 0, 0, true);
}

void WaiterView::StandAtReception() {
  // Without a reception carriage the waiter keeps its position and parent. The new parent has to
  // be set before Recepth, which zeroes the local rotation and so turns the waiter relative to
  // that parent.
  if (PathPointNode* node = ReceptionNode()) {
    transform().SetPosition(node->Position());
    object().SetParent(node->object().parent(), true);
  }
  Recepth();
}

// Runs again with each SetData, so the cup map is emptied before it is filled.
void WaiterView::OnCreate() {
  BaseCleanerView::OnCreate();
  engine::Object* root = &object();
  // A model without this child keeps the Smoke it already had, while TeaPlate is overwritten even
  // when nothing is found.
  if (engine::Object* dust = framework::Util::DeepFind(root, "Dust")) Smoke = dust;
  TeaPlate = framework::Util::DeepFind(root, "Plate");
  Show(TeaPlate, false);
  CupObjects.clear();
  if (TeaPlate)
    for (const auto& cup : kCups)
      if (engine::Object* found = TeaPlate->Find(cup.child)) CupObjects[cup.kind] = found;
  Show(Smoke, false);
  SetBehavior(false);
}

void WaiterView::SetData() {
  OnCreate();
  ShowModel(true);
  WorkdTime = 0;
  SitDown();
  if (_ai) _ai->SetEnabled(true);
  SetBehavior(false);
  object().SetActive(true);
  TakeTeaTo = nullptr;
  HasDringTeaAtHand = InTeaWork = false;
  Show(TeaPlate, false);
  // Tested last, since SetLockedState has to undo the shown model and the enabled _ai from above.
  if (!IsUnlock()) SetLockedState();
}

void WaiterView::StartDefaultBeahaviout() {
  if (!IsUnlock()) {
    SetLockedState();
    return;
  }
  if (_ai) _ai->SetEnabled(true);
  Show(TeaPlate, false);
  if (_behavior) {
    // Set on each start because ToOriPos turns it off.
    _behavior->restartWhenComplete = true;
    _behavior->SetTree(defaultBehavior);
  }
  SetBehavior(true);
}

void WaiterView::ToOriPos() {
  if (!IsUnlock()) {
    SetLockedState();
    return;
  }
  if (_ai) _ai->SetEnabled(true);
  if (_behavior) _behavior->restartWhenComplete = false;
  ReleaseTidyBooking();
  SetForceLeaveBehavior();
  SetBehavior(true);
}

void WaiterView::SwitchState(bool InWork) {
  if (!IsUnlock()) {
    SetLockedState();
    return;
  }
  SetData();
  if (InWork)
    StartDefaultBeahaviout();
  else
    ToOriPos();
}

void WaiterView::SetLockedState() {
  // A waiter not yet hired leaves only its stool to be seen.
  ShowModel(false);
  TakeTeaTo = nullptr;
  WorkdTime = 0;
  InTeaWork = HasDringTeaAtHand = false;
  Show(TeaPlate, false);
  ReleaseTidyBooking();
  ClearTargetPos();
  if (_ai) _ai->SetEnabled(false);
  SetBehavior(false);
  SitDown();
}

void WaiterView::SitDown() {
  HasOutPos = false;
  SetAnimTrigger(CustomerAnim::Sit_JustSit);
  // A waiter without a seat takes the pose where it stands.
  if (!pathPointNode) return;
  transform().SetPosition(pathPointNode->Position());
  transform().SetLocalRotation(pathPointNode->transform().localRotation());
}

void WaiterView::Recepth() {
  HasOutPos = false;
  if (PathPointNode* node = ReceptionNode()) transform().SetPosition(node->Position());
  transform().SetLocalEulerAngles(engine::vec3(0));
  SetAnimTrigger(CustomerAnim::Tellers_Talking);
}

void WaiterView::ClearData() {
  WorkdTime = 0;
  tidyRubbish = nullptr;  // its carriage goes with the old world
  // The receptionist may still be under the desk's parent. The sibling index then puts the waiter
  // back at its own place in the order.
  if (Parent) object().SetParent(Parent.get(), true);
  object().SetSiblingIndex(BelongWaiterIndex);
  object().SetActive(false);
  if (_ai) _ai->SetEnabled(false);
  HasDringTeaAtHand = false;
  ClearTargetPos();
}

void WaiterView::ShowModel(bool shown) {
  if (engine::Object* model = object().Find(kModel)) model->SetActive(shown);
}

bool WaiterView::NeedRefindRubbit() { return std::exchange(needRefindRubbit, false); }

// Only raises the flag; NeedRefindRubbit lowers it. With a target of index 3, entering the
// carriage of index 4 raises it, while another view of index 3 does not, nor does walking without
// a target.
void WaiterView::MoveToNewCarriage(NewCarriageView& carriageView) {
  const BuildingBase* target = TargetBuilding.get();
  if (target && target != &carriageView && target->index != carriageView.index) needRefindRubbit = true;
}

// The income belongs to the staff carriage as a whole, so each waiter reports the same figure, or
// 0 when there is no such carriage.
double WaiterView::GetIncome() const {
  const CarriageInfo* staff =
      CarriageMgr::Instance().GetCarriageInfo(framework::CarriageType::Waiter, WaiterMgr::kWaiterCarriageSID);
  return staff ? staff->LogIncome : 0;
}

void WaiterView::SetCup(engine::Object& cup, bool HasContents) {
  cup.SetActive(true);
  if (engine::Object* contents = cup.Find("Contents")) contents->SetActive(HasContents);
}

// The kind is logged even if the tray has no such cup. For Coffee_cup with contents, the coffee
// cup is shown full and the other cups found are hidden.
void WaiterView::SetCupModle(CarryEquipment carryEquipment, bool HasContent) {
  LogCupType = carryEquipment;
  for (const auto& [kind, cup] : CupObjects) {
    if (!cup) continue;
    if (kind == carryEquipment)
      SetCup(*cup, HasContent);
    else
      cup->SetActive(false);
  }
}

void WaiterView::TakeTea() {
  SetAnimTrigger(CustomerAnim::TakeTea);
  SetTakeAnimLayerWeight(kCarryLayer);
  Show(TeaPlate, true);
  // If the passenger has gone, the cups stay as they were last set.
  if (NewCustomerView* passenger = TakeTeaTo.get()) SetCupModle(RequestedDrink(*passenger), true);
  HasDringTeaAtHand = true;
}

CarryEquipment WaiterView::RequestedDrink(const NewCustomerView& passenger) {
  // A passenger without a bubble gets tea.
  return passenger.teaBubbles ? passenger.teaBubbles->TeaType : CarryEquipment::TeaCup;
}

// The passenger is told only while it is still linked to this waiter, so a service taken over by
// another waiter is left alone.
void WaiterView::AbandonTea() {
  if (NewCustomerView* passenger = TakeTeaTo.get(); passenger && passenger->TeaLink_waiterView == this)
    passenger->BackCupToWaiter();
  InTeaWork = HasDringTeaAtHand = false;
  TakeTeaTo = nullptr;
  Show(TeaPlate, false);
  SetDefaulAnimLayerWeight();
  // A tree that is switched off stays off, and outside working time the current one is not
  // replaced.
  if (_behavior && _behavior->running() && WaiterMgr::Instance().InWork()) StartDefaultBeahaviout();
}

// Replaces the remembered rubbish without giving it back, so ReleaseTidyRubbish has to come first
// when one is held.
void WaiterView::BookTidy(RubbishProxy& rubbish) {
  rubbish.BeClearingBook = true;
  tidyRubbish = &rubbish;
}

// The mark stays on rubbish whose clearing has begun and on rubbish no longer in use; the waiter
// forgets it in either case.
void WaiterView::ReleaseTidyRubbish() {
  if (RubbishProxy* rubbish = tidyRubbish.get(); rubbish && rubbish->IsUse && !rubbish->isCleanerClearing())
    rubbish->BeClearingBook = false;
  tidyRubbish = nullptr;
}

void WaiterView::ReleaseTidyBooking() {
  ReleaseTidyRubbish();
  if (clearingBuildingBase) clearingBuildingBase->ClearCleaner();
  if (TargetBuilding) TargetBuilding->ClearCleaner();
}

}  // namespace game
