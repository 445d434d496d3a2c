/*
 * Gives empty bodies to update and lifecycle methods of the overhead widgets and the payment
 * schedule; a program can't link this together with the sources that define the same methods, or
 * they would be defined twice.
 */
#include "agents/passengers/head_tips.h"
#include "agents/passengers/overhead_widgets.h"
#include "agents/passengers/rich_man_proxy.h"

namespace game {
void HeadTips::Update() {}
void HeadTips::ForceClear() {}
void HeadTips::ShowEmoji(EmojiType) {}
void HeadTips::ClearMsg() {}
void FeelingModle::Update() {}
void TeaBubbles::Awake() {}
void TeaBubbles::OnEnable() {}
void TeaBubbles::OnDisable() {}
void TeaBubbles::Update() {}
void CustomerComplaintText::Init() {}
void CustomerComplaintText::Update() {}
void NeedMoreWaiter::Awake() {}
void NeedMoreWaiter::Update() {}
void RichManProxy::Awake() {}
void RichManProxy::Update() {}
void RichManProxy::OnDestroy() {}
}  // namespace game
