/*
 * Runs the tip as a countdown in Update followed by a delayed close. While coDelay is empty the
 * time adds up; once closeTime is reached the card shrinks, and coDelay holds the pending close
 * until it fires or a new opening stops it.
 */
#include "screens/tips/bv_msg_tip_window.h"

#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "framework/core/co_delegator.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace game {
namespace {
using framework::Util;

framework::WindowMgr& Windows() { return framework::WindowMgr::Instance(); }

}  // namespace

void BVMsgTipWindow::ShowTip(std::string_view titleStr, std::span<const framework::Value> objs) {
  BVMsgTipWindow* tip = Instance();
  if (!tip) return;
  Util::SetTextFormat(tip->txtTitle.get(), titleStr, objs);
  Windows().OpenWindow<BVMsgTipWindow>();
}

void BVMsgTipWindow::InitCtrl() {
  txtTitle = Util::FindHandle<engine::Text>(object(), "Root/imgBG/txtTitle");
  imgBG = Util::FindHandle(object(), "Root/imgBG");
  btnClose = Util::FindHandle<engine::Button>(object(), "Root/btnClose");
}

void BVMsgTipWindow::OnPreOpen() { curTime = 0; }

void BVMsgTipWindow::OnOpen() {
  // The last closing left the card at 0.6 of its size, and a delayed close still pending would
  // shut the new opening.
  if (engine::Object* card = imgBG.get()) card->transform().SetLocalScale(engine::vec3{1});
  if (coDelay) framework::CoDelegator::StopCoroutineEx(coDelay);
  coDelay = {};
}

void BVMsgTipWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add(engine::Bind(*this, &BVMsgTipWindow::OnCloseClick));
}

void BVMsgTipWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
}

void BVMsgTipWindow::Update() {
  if (coDelay) return;
  // Unscaled, so a paused or slowed game does not hold the tip up.
  curTime += engine::Engine::Current().time().unscaledDeltaTime();
  if (curTime < closeTime) return;
  curTime = 0;
  // The card shrinks away, then the window closes.
  Util::DoScaleToAnim(imgBG.get(), engine::vec3{0.6f}, kCloseAnimSeconds, framework::EaseType::InCubic);
  coDelay = framework::ToolMgr::DelayCallBack(
      [window = engine::Handle<BVMsgTipWindow>(this)] {
        if (!window) return;
        window->coDelay = {};
        Windows().CloseWindow<BVMsgTipWindow>();
      },
      kCloseAnimSeconds);
}

void BVMsgTipWindow::OnCloseClick() {
  // Only moves the countdown to its end, so that Update starts the one closing path; during the
  // closing a tap changes nothing.
  if (!coDelay) curTime = closeTime;
}

}  // namespace game
