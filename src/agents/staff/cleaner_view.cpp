/*
 * Switches a pooled cleaner between duty and rest: SetData places, equips and wakes it, ClearData
 * hides it and drops its target. Both set inWork, which the cleaner's tree tasks read.
 */
#include "agents/staff/cleaner_view.h"

#include "agents/movement/rvo_ai.h"
#include "engine/bt/behavior_tree.h"

namespace game {

namespace {

constexpr engine::vec3 kFacing{0, 90, 0};

}  // namespace

void CleanerView::SetData(const CleanerInfo& slot, bool enable) {
  WorkdTime = 0;
  cleanerInfo = slot;
  // A slot at z 10 puts the cleaner at z 7, since the offset is -3.
  transform().SetPosition(slot.Position + kSpawnOffset);
  transform().SetLocalEulerAngles(kFacing);
  OnCreate();
  // The broom goes away with every reuse; a cleaner on duty carries it.
  if (broom) broom->SetActive(true);
  if (_ai) _ai->SetEnabled(true);
  SetBehavior(enable);
  object().SetActive(true);
  inWork = true;
}

void CleanerView::ClearData() {
  WorkdTime = 0;
  object().SetActive(false);
  if (_ai) _ai->SetEnabled(false);
  ClearTargetPos();
  inWork = false;
}

bool CleanerView::NeedPauseClearProgress() const { return CleanerMgr::Instance().PauseClearProgress(); }

void CleanerView::SetLeaveBehavior() {
  AIComponent::SetLeaveBehavior();
  inWork = false;
}

}  // namespace game
