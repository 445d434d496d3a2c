#include "agents/passengers/new_customer_view.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "framework/random/random_tool.h"
#include "train/equipment/building_base.h"
#include "train/model/carriage_info.h"
#include "train/model/carriage_mgr.h"
#include "train/world/world_mgr.h"

#include "agents/staff/waiter_view.h"
#include "engine/core/engine.h"
#include "train/equipment/equipment_base.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/equipment_register.h"

namespace game {

bool NewCustomerView::TryStayAtLastEquipment(EquipmentBase& equipment) {
  const BuildingBase* building = equipment.BelongBuilding.get();
  if (tasks.empty() || !building || !building->Data || tasks.front() != building->Data->carriageType) return false;
  if (WorldMgr::Instance().moveState != WorldMgr::TrainMoveState::Move) return false;
  const CarriageMgr& carriages = CarriageMgr::Instance();
  const bool othersLocked = std::ranges::none_of(
      tasks | std::views::drop(1), [&](framework::CarriageType type) { return carriages.CheckCarriageIsUnlock(type); });
  if (!othersLocked || !framework::RandomTool::TossCoin(POST_TASK_STAY_CHANCE)) return false;
  m_stayingEquipment = equipment;
  return true;
}

void NewCustomerView::ReleaseStayedEquipment() {
  if (EquipmentBase* staying = m_stayingEquipment.get()) staying->EndUse(*this);
  m_stayingEquipment = {};
}

void NewCustomerView::SetLeaveBehavior() { AIComponent::SetLeaveBehavior(); }

void NewCustomerView::SetCarry(std::string_view item) { handItem = item; }

bool NewCustomerView::StepTowards(engine::vec3 target) {
  engine::Transform& body = transform();
  const engine::vec3 away = target - body.position();
  const float distance = glm::length(away);
  const float step = MoveSpeed * engine::Engine::Current().time().deltaTime();
  if (distance <= step) {
    body.SetPosition(target);
    return true;
  }
  body.SetPosition(body.position() + away * (step / distance));
  return false;
}

}  // namespace game

namespace game {
namespace {
engine::Routine AfterSeconds(float seconds, std::function<void()> then) {
  co_await engine::WaitSeconds{seconds};
  then();
}
}  // namespace

std::optional<std::string> NewCustomerView::GetSkinName() const { return customerInfo.SkinName; }

void NewCustomerView::DoEquipmentAction(EquipmentBase& /*equipment*/, std::function<void(bool)> done, float duration) {
  StartRoutine(AfterSeconds(duration, [done = std::move(done)] { done(true); }));
}

void NewCustomerView::DoSpecailEquiomentAction(EquipmentBase& equipment, bool isSkipTime, bool /*isComplete*/,
                                               std::function<void(bool)> done) {
  if (isSkipTime) {
    done(true);
    return;
  }
  engine::Handle<EquipmentBase> held = equipment;
  const float duration = equipment.Data ? equipment.Data->Duration() : 0;
  StartRoutine(AfterSeconds(duration, [this, held, done = std::move(done)] {
    done(true);
    if (held) held->EquipGetIncome(*this);
  }));
}

void NewCustomerView::DoSpecialAction(EquipmentRegister& desk, std::function<void()> onComplete) {
  const float duration = desk.Data ? desk.Data->Duration() / RegisterDurationMul : 0;
  engine::Handle<SpecialEquipmentBase> held = desk;
  StartRoutine(AfterSeconds(duration, [this, held, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    if (!held) return;
    held->EquipGetIncome(*this);
    held->SetUse(false, *this);
  }));
}

}  // namespace game

namespace game {
void NewCustomerView::SetRegister(SpecialEquipmentBase* equipment) { specialEquipment = equipment; }
bool NewCustomerView::InWaiterServe() const { return static_cast<bool>(TeaLink_waiterView); }
void NewCustomerView::BackCupToWaiter() { TeaLink_waiterView = {}; }
EquipmentBase* NewCustomerView::StayingEquipment() const { return m_stayingEquipment.get(); }
}  // namespace game

namespace game {
void NewCustomerView::SetQueueData(const QueueData& slot) {
  queueData = slot;
  for (const auto& listener : std::vector(RefreshQueueData)) listener(slot);
}
}  // namespace game
