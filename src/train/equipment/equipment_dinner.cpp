/*
 * Runs a meal as a chain of steps that hand over to each other through member state. DoAction
 * starts the timed order and prepares the walk; when the order ends, StartWalkToTable starts that
 * walk and inMove lets KeepPosUpdate advance it frame by frame. Arrival sets HasMoveOver and calls
 * LastAction, which seats the passenger and starts the timed meal that ends in the payment. The
 * completion callback waits in LogOnComplete until LastAction takes it, so until then
 * OnMealInterrupted can still call it with false.
 */
#include "train/equipment/equipment_dinner.h"

#include <algorithm>
#include <utility>

#include "agents/passengers/new_customer_view.h"
#include "agents/tasks/go2_equipment.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "progression/complaints/passenger_complaint_mgr.h"
#include "train/equipment/building_base.h"
#include "train/equipment/path_point_node.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_upgrade_info.h"

namespace game {
namespace {
constexpr std::string_view kFood = "Food";
// One pick-up point opens for every this many food levels.
constexpr int kFoodLevelsPerPoint = 2;
// The animator layer that holds the carrying pose.
constexpr int kCarryLayer = 1;
// Ordering, the passenger faces the counter.
constexpr engine::vec3 kFacingCounter{0, -90, 0};
}  // namespace

void EquipmentDinner::Init(BuildingBase& building) {
  EquipmentBase::Init(building);
  sitTR = object().childCount() > 0 ? &object().child(0) : nullptr;
  foodGO = object().Find(kFood);
  if (foodGO) foodGO->SetActive(false);
  PeekFoodPathNodes.clear();
  // The order of the markers among the parent's components becomes their index in
  // PeekFoodPathNodes, the number that GetActionPos picks by.
  if (engine::Object* counter = object().parent())
    for (const auto& component : counter->components())
      if (auto* marker = dynamic_cast<PathPointNode*>(component.get())) PeekFoodPathNodes.emplace_back(marker);
  tokens.AllBack();
  for (auto type : {framework::SendType::ForceEquipmentBeNoInuse, framework::SendType::WorldChange_Info})
    framework::Send::RegisterMsg(type, framework::BroadcastCallBack::Of<&EquipmentDinner::OnMealInterrupted>(*this));
  CheckUnlock();
}

// Once LastAction has taken LogOnComplete there is nothing left to call here, so an interruption
// during the eating only resets the table's state. The callback is emptied before it runs, so it
// cannot run twice from here, and it may order again and store a new one.
void EquipmentDinner::OnMealInterrupted(const framework::Payload& /*objs*/) {
  tokens.AllBack();
  if (foodGO) foodGO->SetActive(false);
  EndWalk();
  inMove = false;
  HasMoveOver = false;
  LogGuest = nullptr;
  // A passenger still waiting on the meal goes on without it.
  if (Done done = std::exchange(LogOnComplete, nullptr)) done(false);
}

PathPointNode* EquipmentDinner::GetActionPos() {
  const int points = static_cast<int>(PeekFoodPathNodes.size());
  // With three markers, food level 5 gives 5 / 2 = 2 usable points, and level 9 gives 4, clamped
  // to 3. Level 1 gives 0; without a booking the first marker is then returned.
  const int usable = std::clamp(FoodLevel() / kFoodLevelsPerPoint, 0, points);
  tokens.SetTokenNum(usable);
  const auto booked = tokens.CallTokenOrder();
  Succes = booked.has_value();
  bookPOs = booked.value_or(-1);
  // A counter without markers sends the passenger to the table's own marker, since there is no
  // list to index below.
  if (points == 0) return ActionPos.get();
  const int chosen = Succes ? bookPOs : (usable > 0 ? framework::RandomTool::Range(0, usable) : 0);
  return PeekFoodPathNodes[static_cast<size_t>(chosen)].get();
}

void EquipmentDinner::DoAction(NewCustomerView& guest, Done onComplete) {
  const int dining = BelongBuilding && BelongBuilding->Data ? BelongBuilding->Data->InSameTypeIndex : 0;
  framework::Send::SendMsg(framework::SendType::CallChefAnim, {dining});
  LogGuest = guest;
  LogOnComplete = std::move(onComplete);
  // A walk left over from an earlier order gets its OnEnd before the new one takes its place.
  EndWalk();
  go2Equip = std::make_shared<Go2Equipment>();
  go2Equip->CurEquipment.Set(*this);
  go2Equip->Guest = guest;
  guest.SetTrigger("Tellers_Talking");
  inMove = false;
  HasMoveOver = false;
  guest.transform().SetLocalEulerAngles(kFacingCounter);
  // The order ends seconds later, when the table or the passenger may be gone, so the callback
  // holds handles and checks both.
  engine::Handle<EquipmentDinner> self = *this;
  engine::Handle<NewCustomerView> held = guest;
  guest.DoEquipmentAction(
      *this,
      [self, held](bool) {
        if (!self || !held) return;
        held->SetTakeAnimLayerWeight(kCarryLayer);
        self->StartWalkToTable();
        held->SetCarry("Food");
        held->ThrowRubiish();
        self->inMove = true;
      },
      kOrderSeconds);
}

void EquipmentDinner::StartWalkToTable() {
  // Null when an interruption or EndUse has ended the walk while the order was still running.
  if (!go2Equip) return;
  // Starting asks for the action point once more, as any walk to equipment does; the table's marker replaces it.
  go2Equip->OnStart();
  if (ActionPos) go2Equip->SetPathPointNode(*ActionPos);
}

void EquipmentDinner::EndWalk() {
  // The member is emptied before OnEnd runs, so a second call does nothing, while the local
  // pointer keeps the walk alive until OnEnd returns.
  if (auto walk = std::exchange(go2Equip, nullptr)) walk->OnEnd();
}

void EquipmentDinner::KeepPosUpdate(NewCustomerView& guest) {
  // inMove is cleared before LastAction, which calls this method again: the inner call skips the
  // walk and just puts the passenger on the seat.
  if (inMove && go2Equip && go2Equip->OnUpdate() == engine::bt::TaskStatus::Success) {
    inMove = false;
    HasMoveOver = true;
    LastAction(guest);
  }
  if (HasMoveOver && sitTR) {
    guest.transform().SetPosition(sitTR->transform().position());
    guest.transform().SetRotation(sitTR->transform().rotation());
  }
}

void EquipmentDinner::LastAction(NewCustomerView& guest) {
  if (Succes) tokens.BackToken(bookPOs);
  EndWalk();
  if (foodGO) foodGO->SetActive(true);
  inMove = false;
  // The base offsets matter for a table without a seat child; with one, KeepPosUpdate replaces the
  // position and rotation by the seat's. The null callback leaves completion to the timed step
  // below.
  EquipmentBase::DoAction(guest, nullptr);
  KeepPosUpdate(guest);
  guest.SetDefaulAnimLayerWeight();
  guest.SetTrigger("Eat");
  PassengerComplaintMgr::Instance().RecordDiningUpgradeInsufficient(BelongBuilding.get(), &guest);
  guest.SetCarry("None");
  engine::Handle<EquipmentDinner> self = *this;
  engine::Handle<NewCustomerView> held = guest;
  // IsComplete is set before the callback, which may read it. With the passenger gone nothing is
  // paid but the callback still runs; with the table gone neither happens. Without Data the meal
  // is given zero seconds.
  guest.DoEquipmentAction(
      *this,
      [self, held, onComplete = std::exchange(LogOnComplete, nullptr)](bool ok) {
        if (!self) return;
        if (held) {
          self->FinishTaskUse(*held);
          self->GetIncome(*held);
        }
        self->IsComplete = true;
        if (onComplete) onComplete(ok);
      },
      Data ? Data->Duration() : 0);
}

void EquipmentDinner::StartPostTaskStay(NewCustomerView& guest) { guest.SetTrigger("Eat"); }

void EquipmentDinner::EndUse(NewCustomerView& guest) {
  EndWalk();
  if (foodGO) foodGO->SetActive(false);
  EquipmentBase::EndUse(guest);
}

// Reads the first Food line only. Without a building, model or line the level is 0, which leaves
// no pick-up point usable.
int EquipmentDinner::FoodLevel() const {
  if (!BelongBuilding || !BelongBuilding->Data) return 0;
  const auto food = BelongBuilding->Data->GetCarriageUpgradeInfo(framework::CarriageUpgradeType::Food);
  return food.empty() ? 0 : food[0]->Level();
}

}  // namespace game
