/*
 * Shows the current world's missions in rows and plays the change from a finished mission to the
 * next. RefreshList gets the slots from MissionMgr and hands slot i to row i, cloning rows when
 * there are too few. A collect tap starts the flying icons and completes the mission; the
 * MissionComplete message then sets inAnim and sends the matching row out. When that slide ends,
 * inAnim is cleared and RefreshList runs again, which brings the row back in from the other side.
 * While inAnim is set, the list is not refreshed and the window does not close.
 */
#include "screens/mission/mission_window.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/bind.h"
#include "engine/core/scene.h"
#include "framework/bus/send.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/ui_root.h"
#include "progression/missions/mission_mgr.h"
#include "progression/rewards/show_fly_effect_mgr.h"
#include "screens/top/top_data_window.h"
#include "train/model/carriage_upgrade_focus_helper.h"
#include "train/world/world_mgr.h"

namespace game {
namespace {
using framework::BroadcastCallBack;
using framework::Send;
using framework::SendType;
using framework::Util;

constexpr float kFlyStartSize = 0.8f;
constexpr float kFlyEndSize = 0.5f;
// Digits of the progress numbers, as in the description.
constexpr int kDescUnitCount = 3;

// Reward icons from the collect button to the top bar: one per diamond, ten for coins whatever the amount.
void FlyReward(const MissionInfo& mission, engine::Object& from) {
  engine::Object* canvas = framework::UIRootTwoD::Instance().tipCanvas.get();
  TopDataWindow* top = TopDataWindow::Instance();
  // Without a canvas only the icons are lost; the mission is completed by the caller either way.
  if (!canvas) return;
  engine::Transform& tips = canvas->transform();
  // Start and target are both worked out against the tip canvas, on which the icons fly.
  const engine::vec3 start = ShowFlyEffectMgr::UIPosition(from, tips);
  engine::vec3 target{0};
  int count = 1;
  const char* icon = "money";
  if (mission.GetRewardType() == RewardType::Diamond) {
    if (top && top->Img_Diamond) target = ShowFlyEffectMgr::UIPosition(top->Img_Diamond->object(), tips);
    count = mission.Reward();
    icon = "diamond_4001";
  } else if (mission.GetRewardType() == RewardType::Coin) {
    if (top && top->Img_Gold) target = ShowFlyEffectMgr::UIPosition(top->Img_Gold->object(), tips);
    count = MissionView::kCoinIcons;
  }
  ShowFlyEffectMgr::Instance().ShowFlyEffect(tips, start, target, count, icon, nullptr, kFlyStartSize, kFlyEndSize);
}

}  // namespace

// Adds no listeners; SetData does that. imgBtnLock and btnGo share one path: the overlay that
// covers the collect button is itself the go-to button, so hiding it for a finished mission also
// takes the go-to button away.
MissionView::MissionView(engine::Object& row, MissionWindow& window)
    : ItemGO(row.handle()),
      bg(Util::FindHandle(row, "BG")),
      txtDesc(Util::FindHandle<engine::Text>(row, "BG/Text")),
      txtCoinReward(Util::FindHandle<engine::Text>(row, "BG/Award/layer/Money")),
      txtDiamondReward(Util::FindHandle<engine::Text>(row, "BG/Award/layer/Diamond")),
      imgBtnLock(Util::FindHandle(row, "BG/btnCollect/btnCollectUnactive")),
      btnComplete(Util::FindHandle<engine::Button>(row, "BG/btnCollect")),
      btnGo(Util::FindHandle<engine::Button>(row, "BG/btnCollect/btnCollectUnactive")),
      imgProgress(Util::FindHandle<engine::Image>(row, "BG/Progress/Fill")),
      txtProgress(Util::FindHandle<engine::Text>(row, "BG/Progress/txt")),
      window_(&window) {}

void MissionView::SetData(MissionInfo* info) {
  engine::Object* slide = bg.get();
  // Only a row sent out by CheckComplete has refreshX set. It jumps to -750 and slides to 0; other
  // rows are put straight at 0.
  if (slide && refreshX) {
    refreshX = false;
    slide->transform().SetLocalPosition({-offsetBgX, 0, 0});
    tweener.Kill();
    tweener = engine::Engine::Current().tweens().MoveX(*slide, 0, kSlideSeconds, engine::Space::Local);
    tweener.OnComplete(engine::Bind(*this, [](MissionView& view) { view.tweener = {}; }));
  } else if (slide) {
    slide->transform().SetLocalPosition(engine::vec3{0});
  }
  missionInfo = info;
  Refresh();
  // SetData runs at each refresh, so the stored id guards against a second listener, with which
  // one tap would run the handler twice.
  if (btnComplete && !completeClick_)
    completeClick_ = btnComplete->onClick.Add(engine::Bind(*this, &MissionView::OnCompleteClick));
  if (btnGo && !goClick_) goClick_ = btnGo->onClick.Add(engine::Bind(*this, &MissionView::OnGO));
  // A slot may be null or hold the Null type; its row stays in the list but is hidden.
  Util::SetExActive(ItemGO.get(), info && info->Type() != MissionType::Null);
}

// Resetting the ids lets a later SetData add the listeners again, so the row can be reused when
// the list grows.
void MissionView::ClearData() {
  if (btnComplete && completeClick_) btnComplete->onClick.Remove(*completeClick_);
  if (btnGo && goClick_) btnGo->onClick.Remove(*goClick_);
  completeClick_.reset();
  goClick_.reset();
  Util::SetExActive(ItemGO.get(), false);
}

void MissionView::Refresh() {
  if (!missionInfo) return;
  missionInfo->GetDesc_HasValue(txtDesc.get());
  // Both texts get the same amount, and the reward type decides which one is seen; a type other
  // than coin or diamond shows neither.
  Util::SetText(txtCoinReward.get(), static_cast<double>(missionInfo->Reward()));
  Util::SetText(txtDiamondReward.get(), static_cast<double>(missionInfo->Reward()));
  if (txtCoinReward) Util::SetExActive(&txtCoinReward->object(), missionInfo->GetRewardType() == RewardType::Coin);
  if (txtDiamondReward)
    Util::SetExActive(&txtDiamondReward->object(), missionInfo->GetRewardType() == RewardType::Diamond);
  Util::SetExActive(imgBtnLock.get(), !missionInfo->CanComplete());
  ShowProgress(*missionInfo);
}

// Progress past the target counts as the target: 130 of 100 gives a full bar and the same number
// on both sides. A target of 0 leaves the bar empty instead of dividing by zero. The target must
// not be negative, because std::clamp needs its lower bound to be no greater than its upper one.
void MissionView::ShowProgress(const MissionInfo& mission) {
  const double target = mission.TargetValue();
  const double done = std::clamp(mission.CurValue(), 0.0, target);
  if (imgProgress) imgProgress->fillAmount = target > 0 ? static_cast<float>(done / target) : 0;
  if (txtProgress)
    txtProgress->text = fmt::format("{} / {}", framework::ToolMgr::ACNumToRound(done, kDescUnitCount),
                                    framework::ToolMgr::ACNumToRound(target, kDescUnitCount));
}

void MissionView::CheckComplete(int index) {
  if (!missionInfo || missionInfo->MissionIndex != index) return;
  engine::Object* slide = bg.get();
  if (!slide) return;
  // Tells the SetData call at the end of this slide to bring the row in from the left.
  refreshX = true;
  tweener.Kill();
  tweener = engine::Engine::Current().tweens().MoveX(*slide, offsetBgX, kSlideSeconds, engine::Space::Local);
  tweener.OnComplete(engine::Bind(*this, [](MissionView& view) {
    // Cleared before the refresh, since RefreshList returns at once while it is set and the next
    // mission would not appear.
    view.window_->inAnim = false;
    view.window_->RefreshList();
    view.tweener = {};
  }));
}

// Taps are ignored while the row slides out, and CanComplete is asked again at the moment of the
// tap. The icons start first because they read the reward from the mission about to be completed.
void MissionView::OnCompleteClick() {
  if (tweener.active() || !missionInfo || !missionInfo->CanComplete()) return;
  if (btnComplete) FlyReward(*missionInfo, btnComplete->object());
  missionInfo->CompleteMission();
}

// The window closes even when the mission has no table row to lead the player to.
void MissionView::OnGO() {
  if (tweener.active() || !missionInfo) return;
  if (missionInfo->missionData && missionInfo->missionData->refMission)
    CarriageUpgradeFocusHelper::Go(*missionInfo->missionData->refMission);
  framework::WindowMgr::Instance().CloseWindow<MissionWindow>();
}

MissionWindow::~MissionWindow() = default;

void MissionWindow::InitCtrl() {
  btnClose = Util::FindHandle<engine::Button>(object(), "Root/BG/TitleBg/btnClose");
  viewTemplate = Util::FindHandle(object(), "Root/BG/missions/mission_Bluemap");
  Util::SetExActive(viewTemplate.get(), false);
}

void MissionWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add(engine::Bind(*this, &MissionWindow::OnCloseClick));
  Send::RegisterMsg(SendType::MissionComplete, BroadcastCallBack::Of<&MissionWindow::MissionComplete>(*this));
}

void MissionWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
  Send::UnregisterMsg(SendType::MissionComplete, BroadcastCallBack::Of<&MissionWindow::MissionComplete>(*this));
}

void MissionWindow::RefreshList() {
  // A refresh during the slide would make the leaving row jump to its entry position too early.
  if (inAnim) return;
  auto& missions = MissionMgr::Instance();
  missions.RefreshMission(WorldMgr::Instance().CurWorldIndex);
  const std::vector<MissionInfo*> slots = missions.CurMissionList();
  engine::Object* original = viewTemplate.get();
  for (size_t i = 0; i < slots.size(); ++i) {
    if (i >= viewList.size()) {
      if (!original) return;
      engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, original->parent());
      viewList.emplace_back(std::make_unique<MissionView>(made, *this));
    }
    viewList[i]->SetData(slots[i]);
  }
  // Rows beyond the slots are cleared, not destroyed, and serve again when more slots come.
  for (size_t i = slots.size(); i < viewList.size(); ++i) viewList[i]->ClearData();
}

void MissionWindow::MissionComplete(const framework::Payload& objs) {
  inAnim = true;
  // The first value of the message is compared with each row's MissionIndex, not with its place in
  // the list.
  const int index = objs.Get<int>(0);
  for (auto& view : viewList) view->CheckComplete(index);
}

void MissionWindow::CloseWindow() {
  if (!inAnim) BaseWindow::CloseWindow();
}

void MissionWindow::OnCloseClick() {
  if (!inAnim) framework::WindowMgr::Instance().CloseWindow<MissionWindow>();
}

}  // namespace game
