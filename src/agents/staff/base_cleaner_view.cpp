/*
 * Carries one clearing job from start to payment. ClearRubbish stores the carriage, the piece and
 * the callback and loads WorkdTime; UpdateClearView lowers it step by step, and ClearOver settles
 * the job when it runs out. A WorkdTime above zero is what marks a job as running. The carriage
 * and the piece are held by handle, so each is checked again at the end.
 */
#include "agents/staff/base_cleaner_view.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "engine/core/engine.h"
#include "framework/bus/send.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/recycle_fx.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "progression/guide/guide_chain_mgr.h"
#include "train/economy/currency_mgr.h"
#include "train/equipment/building_base.h"

namespace game {

namespace {

// Taken off on each call, whatever time has really passed, so UpdateClearView has to be called at
// the manager's step rate. A NeedClearTime of 1 takes about 50 steps.
constexpr float kStep = CleanerMgr::ClearUpdateGap;
// A long sweep gets the bigger cloud of dust.
constexpr float kBigDustAbove = 1;
constexpr float kDustLinger = 0.5f;
constexpr float kDustScale = 0.8f;

}  // namespace

void BaseCleanerView::OnCreate() {
  AIComponent::OnCreate();
  engine::Object* root = &object();
  if (engine::Object* dust = framework::Util::DeepFind(root, "Dust")) {
    Smoke = dust;
    dust->SetActive(false);
  }
  if (engine::Object* found = framework::Util::DeepFind(root, "Broom")) {
    broom = found;
    found->SetActive(false);
  }
}

double BaseCleanerView::GetIncome() const { return CleanerMgr::ClearRubbishIncome; }

// Call it only between jobs: a second call replaces the target and drops the first callback
// without running it.
void BaseCleanerView::ClearRubbish(BuildingBase& buildingBase, RubbishProxy& rubbish,
                                   std::function<void()> onCompleteAction) {
  framework::Send::SendMsg(framework::SendType::BuildingStartClear, {&buildingBase});
  rubbish.BeginCleanerClear();
  SetAnimTrigger(CustomerAnim::Clear, false);
  // Set before the dust is made, because both the choice of puff and its lifetime read it. At the
  // default of 1 the small puff is chosen, as the test below is strict, and it is given 1.5 s.
  WorkdTime = NeedClearTime;
  const engine::vec3 at = rubbish.transform().position();
  if (Smoke) Smoke->transform().SetPosition(at);
  const char* puff = WorkdTime > kBigDustAbove ? "Dust2" : "Dust";
  if (engine::Object* dust = framework::ObjectPool::Instance().Get("Particles", puff, nullptr, false)) {
    SetDust(*dust);
    dust->transform().SetPosition(at);
    dust->transform().SetLocalScale(engine::vec3(kDustScale));
    if (Smoke) dust->transform().SetRotation(Smoke->transform().rotation());
  }
  onComplete = std::move(onCompleteAction);
  clearingBuildingBase = &buildingBase;
  rubbishProxy = &rubbish;
}

void BaseCleanerView::SetDust(engine::Object& dust) {
  dust.SetParent(object().parent(), true);
  if (auto* recycle = dust.Get<framework::RecycleProxy>()) {
    recycle->waitTime = WorkdTime + kDustLinger;
    // A pooled puff may still carry the time of its last use.
    recycle->curTime = 0;
  }
}

void BaseCleanerView::UpdateClearView() {
  if (NeedPauseClearProgress() || GuideChainMgr::Instance().InForceGuide()) return;
  // Zero or less means no job is running; without this test an idle agent would be paid on every
  // step.
  if (WorkdTime <= 0) return;
  WorkdTime -= kStep;
  if (WorkdTime <= 0) ClearOver();
}

void BaseCleanerView::ClearOver() {
  GetIncomeCTR(1);
  if (BuildingBase* building = clearingBuildingBase.get(); building && rubbishProxy)
    building->RemoveRubbish(rubbishProxy.get());
  // The member is emptied before the call, so a callback that starts the next piece can store its
  // own callback here without losing it.
  if (onComplete) std::exchange(onComplete, nullptr)();
}

void BaseCleanerView::GetIncomeCTR(float mul) {
  const double income = GetIncome();
  CurrencyMgr::Instance().AddCoin(income * mul);
  framework::ToolMgr::ShowIncome(income, transform(), mul, 1, true);
}

void BaseCleanerView::LookAt(engine::vec3 goal) {
  const engine::vec3 from = transform().position();
  const engine::vec3 towards{goal.x - from.x, 0, goal.z - from.z};
  // On the same spot there is no direction to face, so the agent keeps its heading. Height is
  // ignored; a goal straight along +x gives a yaw of 90 degrees.
  if (towards.x == 0 && towards.z == 0) return;
  const float yaw = glm::degrees(std::atan2(towards.x, towards.z));
  transform().SetEulerAngles({0, yaw, 0});
}

}  // namespace game
