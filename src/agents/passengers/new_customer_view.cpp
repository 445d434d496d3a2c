#include "agents/passengers/new_customer_view.h"

#include <utility>

#include "engine/core/engine.h"
#include "train/equipment/equipment_base.h"
#include "train/model/carriage_upgrade_info.h"
#include "train/reception/special_equipment_base.h"

namespace game {

bool NewCustomerView::TryStayAtLastEquipment(EquipmentBase& /*equipment*/) { return stayAtLastEquipment; }

void NewCustomerView::DoEquipmentAction(EquipmentBase& /*equipment*/, std::function<void(bool)> done, float duration) {
  StartRoutine(AfterSeconds(duration, [done = std::move(done)] { done(true); }));
}

void NewCustomerView::DoSpecailEquiomentAction(EquipmentBase& equipment, bool isSkipTime, bool /*isLast*/,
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

void NewCustomerView::DoSpecialAction(SpecialEquipmentBase& desk, std::function<void()> onComplete) {
  const float duration = desk.Data ? desk.Data->Duration() / RegisterDurationMul : 0;
  engine::Handle<SpecialEquipmentBase> held = desk;
  StartRoutine(AfterSeconds(duration, [this, held, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    if (!held) return;
    held->EquipGetIncome(*this);
    held->SetUse(false, *this);
  }));
}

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

engine::Routine NewCustomerView::AfterSeconds(float seconds, std::function<void()> then) {
  co_await engine::WaitSeconds{seconds};
  then();
}

}  // namespace game
