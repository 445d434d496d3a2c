#include "screens/tips/bv_msg_tip_window.h"

#include "engine/core/engine.h"
#include "framework/core/co_delegator.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace game {
namespace {
using framework::Util;

template <class T>
engine::Handle<T> Part(engine::Object& root, std::string_view path) {
  engine::Object* found = root.Find(path);
  return found ? engine::Handle<T>(found->Get<T>()) : engine::Handle<T>();
}

framework::WindowMgr& Windows() { return framework::WindowMgr::Instance(); }

}  // namespace

void BVMsgTipWindow::ShowTip(std::string_view titleStr, std::span<const framework::Value> objs) {
  BVMsgTipWindow* tip = Instance();
  if (!tip) return;
  Util::SetTextFormat(tip->txtTitle.get(), titleStr, objs);
  Windows().OpenWindow<BVMsgTipWindow>();
}

void BVMsgTipWindow::InitCtrl() {
  txtTitle = Part<engine::Text>(object(), "Root/imgBG/txtTitle");
  if (engine::Object* card = object().Find("Root/imgBG")) imgBG = card->handle();
  btnClose = Part<engine::Button>(object(), "Root/btnClose");
}

void BVMsgTipWindow::OnPreOpen() { curTime = 0; }

void BVMsgTipWindow::OnOpen() {
  if (engine::Object* card = imgBG.get()) card->transform().SetLocalScale(engine::vec3{1});
  if (coDelay) framework::CoDelegator::StopCoroutineEx(coDelay);
  coDelay = {};
}

void BVMsgTipWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add([this] { OnCloseClick(); });
}

void BVMsgTipWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
}

void BVMsgTipWindow::Update() {
  if (coDelay) return;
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
  if (!coDelay) curTime = closeTime;
}

}  // namespace game
