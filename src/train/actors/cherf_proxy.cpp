/*
 * Plays the chefs' animations. CherfProxy picks a random state each time it is enabled;
 * CherfProxy2 listens on the bus while enabled and cross-fades to talking when a message carries
 * the index of its own carriage. That index is looked up when a message arrives, then kept.
 */
#include "train/actors/cherf_proxy.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "framework/bus/send.h"
#include "framework/random/random_tool.h"
#include "train/model/carriage_info.h"
#include "train/views/new_carriage_view.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
}  // namespace

void CherfProxy::Awake() {
  if (!animator) animator = Get<engine::Animator>();
  // The fallback search covers the children; an animator set on the template wins over both
  // lookups.
  if (!animator) animator = object().GetInChildren<engine::Animator>(true);
}

void CherfProxy::OnEnable() {
  engine::Animator* model = animator.get();
  if (!model || AnimNum.empty()) return;
  model->Play(framework::RandomTool::RandomGet(AnimNum, false));
}

void CherfProxy2::Start() {
  if (!animator) animator = Get<engine::Animator>();
  if (!animator) animator = object().GetInChildren<engine::Animator>(true);
  ThitBelongDiningIndex = -1;
}

void CherfProxy2::OnEnable() {
  Send::RegisterMsg(SendType::CallChefAnim, BroadcastCallBack::Of<&CherfProxy2::OnCallChefAnim>(*this));
}

void CherfProxy2::OnDisable() {
  Send::UnregisterMsg(SendType::CallChefAnim, BroadcastCallBack::Of<&CherfProxy2::OnCallChefAnim>(*this));
}

void CherfProxy2::OnCallChefAnim(const framework::Payload& objs) {
  // While no parent view with data is found, the index stays -1 and the next message tries again.
  if (ThitBelongDiningIndex == -1) {
    const auto* view = object().GetInParent<NewCarriageView>();
    if (view && view->Data) ThitBelongDiningIndex = view->Data->InSameTypeIndex;
  }
  if (objs.Get<int32_t>(0) != ThitBelongDiningIndex) return;
  if (engine::Animator* model = animator.get(); model && model->isActiveAndEnabled())
    model->CrossFade(kTalkState, kTalkFade);
}

}  // namespace game
