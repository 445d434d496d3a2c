/*
 * Keeps a button for the next carriage in step with the coins, the unlock panel and the camera.
 * RefreshContent picks the carriage and fills the labels; after that OnUpdate runs a timed
 * visibility check, and a change of its answer starts a slide that UpdateAnimation carries out.
 * Opening the window and changing the world skip the slide and put the button straight in its
 * place. shouldShow is the state shown or being slid to, while pendingShouldShow and
 * consecutiveChangeChecks hold back a change to shown until it has lasted.
 */
#include "screens/main/main_go_to_new_carriage_button.h"

#include <algorithm>

#include "engine/core/bind.h"
#include "framework/anim/anim_components.h"
#include "framework/bus/send.h"
#include "framework/tables/ref_rows.h"
#include "framework/time/ease.h"
#include "framework/tools/util.h"
#include "train/economy/currency_mgr.h"
#include "train/model/carriage_info.h"
#include "train/unlock/unlock_ui_ctr.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

UnlockUICTR* UnlockPanel() { return WorldMgr::Instance().unlockUICTR.get(); }

}  // namespace

MainGoToNewCarriageButton::MainGoToNewCarriageButton(engine::Object& window) {
  engine::Object* object = window.Find(ButtonPath);
  // Without the button object the handles stay null, and the methods below test them before use.
  if (!object) return;
  button = object->Get<engine::Button>();
  rectTransform = object->Get<engine::RectTransform>();
  icon = Util::FindHandle<engine::Image>(*object, IconPath);
  nameText = Util::FindHandle<engine::Text>(*object, NamePath);
  costText = Util::FindHandle<engine::Text>(*object, CostPath);
  tipImage = Util::FindHandle<engine::Image>(*object, TipPath);
  missionIconImage = Util::FindHandle<engine::Image>(*object, MissionIconPath);
  if (tipImage) tipScaleAnim = &Util::AddMissingComponent<framework::LoopScaleAnim>(tipImage->object());
  tipColorConfig = object->Get<MainGoToNewCarriageTipColorConfig>();
  if (rectTransform) {
    // The position in the layout counts as the shown one, so it must be read before anything moves
    // the button.
    showPosition = rectTransform->anchoredPosition;
    // Takes the larger of the two widths, so that a zero in one does not cut the slide short. With
    // a width of 200 and a shown x of 30, the hidden x is 30 - (200 + 20) = -190.
    const float width = std::max(rectTransform->size().x, rectTransform->sizeDelta.x);
    hidePosition = showPosition - engine::vec2{width + HideExtraOffsetX, 0};
  }
  if (button) button->onClick.Add(engine::Bind(*this, &MainGoToNewCarriageButton::OnClick));
}

void MainGoToNewCarriageButton::SetData() {
  RefreshContent();
  RefreshUnlockAffordabilityColor();
  ApplyVisibilityImmediately();
}

std::array<framework::Subscription, 2> MainGoToNewCarriageButton::Subscriptions() {
  // InitMsg and ClearMsg both build their list here, so what is registered and what is removed
  // stay the same.
  return {{{SendType::CarriageUnlcok, BroadcastCallBack::Of<&MainGoToNewCarriageButton::OnCarriageUnlock>(*this)},
           {SendType::WorldChange_View, BroadcastCallBack::Of<&MainGoToNewCarriageButton::OnWorldChange>(*this)}}};
}

void MainGoToNewCarriageButton::InitMsg() { Send::RegisterMsgs(Subscriptions()); }

void MainGoToNewCarriageButton::ClearMsg() { Send::UnregisterMsgs(Subscriptions()); }

void MainGoToNewCarriageButton::ClearData() {
  isAnimating = false;
  StopTipScaleAnimation();
  ResetVisibilityCheck();
  // Leaves the button at its shown position, not part-way through a slide; the next SetData places
  // it again.
  Place(showPosition);
}

void MainGoToNewCarriageButton::OnUpdate(float deltaTime) {
  if (!hasNextCarriage) return;
  // The check runs before the animation, so a slide it starts already moves in the same frame.
  UpdateVisibilityCheck(deltaTime);
  UpdateAnimation(deltaTime);
}

void MainGoToNewCarriageButton::OnCarriageUnlock(const framework::Payload& /*objs*/) {
  RefreshContent();
  // Does not move the button at once: it stays as it is until the coming checks judge the new
  // carriage by its own price.
  ResetVisibilityCheck();
}

void MainGoToNewCarriageButton::OnWorldChange(const framework::Payload& /*objs*/) {
  RefreshContent();
  ApplyVisibilityImmediately();
}

void MainGoToNewCarriageButton::OnClick() {
  if (UnlockUICTR* panel = UnlockPanel()) panel->FocusUnlockUI();
}

void MainGoToNewCarriageButton::ResetVisibilityCheck() {
  visibilityCheckTimer = 0;
  consecutiveChangeChecks = 0;
}

void MainGoToNewCarriageButton::RefreshContent() {
  UnlockUICTR* panel = UnlockPanel();
  // Null both when there is no unlock panel and when the panel has no further carriage to offer.
  nextUnlockInfo = panel ? panel->GetNextUnlockInfo() : nullptr;
  hasNextCarriage = nextUnlockInfo != nullptr;
  if (button) Util::SetExActive(&button->object(), hasNextCarriage);
  if (!hasNextCarriage) {
    // OnUpdate does nothing without a next carriage, so a running slide and the pulse have to be
    // ended here.
    isAnimating = false;
    StopTipScaleAnimation();
    return;
  }
  if (const auto* row = framework::RefManageWindowData::GetRef(nextUnlockInfo->carriageType)) {
    Util::SetSprite(icon.get(), row->Icon, "UI");
    Util::SetText(nameText.get(), row->Title);
  }
  // The price comes from the unlock info, not from the table row, so it is written even if the row
  // is missing.
  Util::SetText(costText.get(), nextUnlockInfo->GetCost());
}

void MainGoToNewCarriageButton::RefreshUnlockAffordabilityColor() {
  if (!hasNextCarriage) {
    StopTipScaleAnimation();
    return;
  }
  // Coins equal to the price are enough: 500 coins for a price of 500 count as affordable.
  const bool affordable = CurrencyMgr::Instance().GetCoin() >= nextUnlockInfo->GetCost();
  if (const auto* colors = tipColorConfig.get()) {
    if (tipImage) tipImage->color = affordable ? colors->enoughTipColor : colors->insufficientTipColor;
    if (missionIconImage)
      missionIconImage->color = affordable ? colors->enoughMissionIconColor : colors->insufficientMissionIconColor;
  }
  SetTipScaleAnimation(affordable);
}

void MainGoToNewCarriageButton::SetTipScaleAnimation(bool shouldAnimate) {
  if (!shouldAnimate) {
    StopTipScaleAnimation();
    return;
  }
  framework::LoopScaleAnim* pulse = tipScaleAnim.get();
  // Each visibility check comes through here while the carriage is affordable, so a pulse already
  // running is left alone and not started again.
  if (!pulse || (isTipScaleAnimating && pulse->enabled())) return;
  isTipScaleAnimating = true;
  pulse->SetEnabled(true);
  pulse->SetAnim(true);
}

void MainGoToNewCarriageButton::StopTipScaleAnimation() {
  framework::LoopScaleAnim* pulse = tipScaleAnim.get();
  // Also goes on when the component is enabled although the flag is false, as it can be before the
  // first call; otherwise such a pulse would keep running.
  if (!pulse || (!isTipScaleAnimating && !pulse->enabled())) return;
  isTipScaleAnimating = false;
  pulse->SetAnim(false);
  pulse->ToDefault();
  pulse->SetEnabled(false);
}

bool MainGoToNewCarriageButton::ShouldShowButton() const {
  UnlockUICTR* panel = UnlockPanel();
  // No button while the guide runs or while the unlock panel itself is in the camera's view, where
  // a tap would have nothing new to show.
  if (!panel || !nextUnlockInfo || panel->inGuideMode || panel->IsUnlockUIInCameraView()) return false;
  return CurrencyMgr::Instance().GetCoin() >= nextUnlockInfo->GetCost();
}

void MainGoToNewCarriageButton::ApplyVisibilityImmediately() {
  if (!hasNextCarriage) return;
  // Both flags get the same value, so no half-counted change is left over from before.
  shouldShow = pendingShouldShow = ShouldShowButton();
  isAnimating = false;
  ResetVisibilityCheck();
  Place(shouldShow ? showPosition : hidePosition);
  if (button) button->interactable = shouldShow;
}

void MainGoToNewCarriageButton::UpdateVisibilityCheck(float deltaTime) {
  visibilityCheckTimer += deltaTime;
  if (visibilityCheckTimer < VisibilityCheckInterval) return;
  // Reset to zero, not lowered by the interval: a single frame of 1 s leads to one check, not
  // four.
  visibilityCheckTimer = 0;
  RefreshUnlockAffordabilityColor();
  const bool wanted = ShouldShowButton();
  if (wanted == shouldShow) {
    consecutiveChangeChecks = 0;
    return;
  }
  // Hiding needs no second check, so the button goes as soon as the coins fall short or the panel
  // comes into view.
  if (!wanted) {
    StartVisibilityAnimation(false);
    consecutiveChangeChecks = 0;
    return;
  }
  // The first check in favour counts as 1. For the answers yes, no, yes, yes the count runs 1, 0,
  // 1, 2, and the slide starts at the fourth check.
  if (wanted != pendingShouldShow) {
    pendingShouldShow = true;
    consecutiveChangeChecks = 1;
    return;
  }
  if (++consecutiveChangeChecks < RequiredConsecutiveShowChecks) return;
  StartVisibilityAnimation(true);
  consecutiveChangeChecks = 0;
}

void MainGoToNewCarriageButton::StartVisibilityAnimation(bool show) {
  shouldShow = show;
  if (!show) pendingShouldShow = false;
  isAnimating = true;
  animationTimer = 0;
  // Starts from where the button stands now, so a slide turned round half-way does not jump.
  animationStartPosition = rectTransform ? rectTransform->anchoredPosition : showPosition;
  animationTargetPosition = show ? showPosition : hidePosition;
  if (button) button->interactable = show;
}

void MainGoToNewCarriageButton::UpdateAnimation(float deltaTime) {
  if (!isAnimating) return;
  animationTimer += deltaTime;
  const float t = std::clamp(animationTimer / SlideDuration, 0.0f, 1.0f);
  // Sliding in slows down towards the end and sliding out speeds up. Half-way through, at 0.15 s,
  // the usual cubic curves give 0.875 of the way in but 0.125 of the way out.
  const auto curve = shouldShow ? framework::EaseType::OutCubic : framework::EaseType::InCubic;
  const float eased = std::clamp(framework::EaseTool::GetEase(curve, t), 0.0f, 1.0f);
  Place(animationStartPosition + (animationTargetPosition - animationStartPosition) * eased);
  if (t >= 1) {
    isAnimating = false;
    // Ends exactly on the target, free of rounding in the interpolation.
    Place(animationTargetPosition);
  }
}

void MainGoToNewCarriageButton::Place(engine::vec2 position) {
  if (rectTransform) rectTransform->anchoredPosition = position;
}

}  // namespace game
