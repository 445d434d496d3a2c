/*
 * Takes a window from hidden to shown and back. DoOpen and DoClose flip hasOpen, run the virtual
 * steps and hand over to PlayOpen or PlayClose, which either finish at once or start tweens whose
 * completion calls FinishOpen or FinishClose. Both directions share the two tween members, so each
 * animation first stops the one in progress. Settings come from the WindowInfo on the same object.
 */
#include "framework/window/base_window.h"

#include "engine/core/bind.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/pool/object_pool.h"
#include "framework/window/window_mgr.h"

namespace framework {
namespace {
engine::Tweens& Tweens() { return engine::Engine::Current().tweens(); }
}  // namespace

// The lookup is repeated on each call until a WindowInfo is found; until then the reference
// returned is to this window's own defaults.
const WindowInfo& BaseWindow::windowInfo() {
  if (!m_windowInfo) m_windowInfo = Get<WindowInfo>();
  return m_windowInfo ? *m_windowInfo : defaults_;
}

// The click catcher is added before InitCtrl, so overrides can already find it; canvasGroup is set
// after InitCtrl, so SetAlpha does nothing during that step.
void BaseWindow::Awake() {
  if (windowInfo().closeOnEmpty && !emptyClose) AddEmptyClose();
  InitCtrl();
  canvasGroup = Get<engine::CanvasGroup>();
  if (!canvasGroup) canvasGroup = &object().Add<engine::CanvasGroup>();
}

void BaseWindow::AddEmptyClose() {
  engine::Object* original = LocalAssetMgr::Instance().Load_UIPrefab(kEmptyCloseTemplate);
  if (!original) return;
  engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, &object());
  made.SetLayerRecursively(object().layer());
  made.SetName(std::string(kEmptyCloseName));
  made.SetAsFirstSibling();
  if (auto* button = made.Get<engine::Button>()) {
    // Listeners copied from the template are dropped, so one click leads to one CloseWindow call.
    button->onClick.Clear();
    button->onClick.Add(engine::Bind(*this, &BaseWindow::CloseWindow));
  }
  emptyClose = made.handle();
}

void BaseWindow::CloseWindow() {
  WindowMgr::Instance().CloseWindow(windowName_.empty() ? std::string(typeName()) : windowName_);
}

// The pointer must be forgotten: WindowMgr may lend the freed mask to another window, and a second
// close here would hide it there.
void BaseWindow::OnClose() {
  if (mask) mask->ClearData();
  mask = nullptr;
  object().SetActive(false);
}

float BaseWindow::alpha() { return canvasGroup ? canvasGroup->alpha : 1; }

void BaseWindow::SetAlpha(float value) {
  if (canvasGroup) canvasGroup->alpha = value;
}

void BaseWindow::StopAnim() {
  tweener.Kill();
  fade_.Kill();
  tweener = {};
  fade_ = {};
}

void BaseWindow::DoOpen() {
  if (hasOpen) return;
  hasOpen = true;
  const WindowInfo& info = windowInfo();
  transform().SetLocalPosition(info.openAnimType == OpenAnimType::Position ? info.openPos : engine::vec3{0});
  // A scale or fade close leaves the scale or alpha at 0, so both are reset before any kind of
  // opening.
  transform().SetLocalScale(engine::vec3{1});
  SetAlpha(1);
  OnPreOpen();
  InitMsg();
  object().SetActive(true);
  PlayOpen();
  if (info.mask) {
    // A window reopened while closing still holds its mask, as OnClose has not run; it is freed
    // first so that GetMaskView can hand it out again.
    if (mask) mask->ClearData();
    mask = WindowMgr::Instance().GetMaskView(object());
  }
}

void BaseWindow::DoClose(bool anim) {
  if (!hasOpen) return;
  // Cleared first, so a CloseWindow call made from ClearMsg or OnPreClose finds the window closed
  // and returns.
  hasOpen = false;
  ClearMsg();
  OnPreClose();
  if (anim)
    PlayClose();
  else
    FinishClose();
}

void BaseWindow::FinishOpen() {
  // The tweens are reset before OnOpen: if OnOpen closes the window, the closing tweens that
  // PlayClose stores are kept.
  tweener = {};
  fade_ = {};
  OnOpen();
}

void BaseWindow::FinishClose() {
  tweener = {};
  fade_ = {};
  OnClose();
}

void BaseWindow::PlayOpen() {
  StopAnim();
  const WindowInfo& info = windowInfo();
  const float time = info.animTime;
  const engine::Handle<BaseWindow> self(this);
  auto done = [self] {
    if (self) self->FinishOpen();
  };
  auto setAlpha = [self](float value) {
    if (self) self->SetAlpha(value);
  };
  auto getAlpha = [self] { return self ? self->alpha() : 1.0f; };
  switch (info.openAnimType) {
    case OpenAnimType::None:
      FinishOpen();
      return;
    case OpenAnimType::Custom:
      FinishOpen();
      engine::Engine::Current().log().Error("未实现");
      return;
    case OpenAnimType::Position:
      transform().SetLocalPosition(info.defaultPos);
      tweener = Tweens().Move(object(), info.openPos, time, engine::Space::Local);
      break;
    case OpenAnimType::Scale:
      transform().SetLocalScale(engine::vec3{0});
      tweener = Tweens().Scale(object(), 1.0f, time);
      break;
    case OpenAnimType::Alpha:
      SetAlpha(0);
      tweener = Tweens().Fade(self, getAlpha, setAlpha, 1, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      transform().SetLocalScale(engine::vec3{0});
      SetAlpha(0);
      // Both tweens last animTime, but the completion is attached to tweener alone, so FinishOpen
      // runs once.
      fade_ = Tweens().Fade(self, getAlpha, setAlpha, 1, time);
      fade_.SetUnscaled();
      tweener = Tweens().Scale(object(), 1.0f, time);
      break;
  }
  tweener.SetUnscaled().OnComplete(done);
}

void BaseWindow::PlayClose() {
  StopAnim();
  const WindowInfo& info = windowInfo();
  const float time = info.animTime;
  const engine::Handle<BaseWindow> self(this);
  auto done = [self] {
    if (self) self->FinishClose();
  };
  auto setAlpha = [self](float value) {
    if (self) self->SetAlpha(value);
  };
  auto getAlpha = [self] { return self ? self->alpha() : 1.0f; };
  switch (info.closeAnimType) {
    case OpenAnimType::None:
      FinishClose();
      return;
    case OpenAnimType::Custom:
      FinishClose();
      engine::Engine::Current().log().Error("未实现");
      return;
    case OpenAnimType::Position:
      transform().SetLocalPosition(info.openPos);
      tweener = Tweens().Move(object(), info.defaultPos, time, engine::Space::Local);
      break;
    case OpenAnimType::Scale:
      // Unlike PlayOpen, no start value is set, so closing at scale 0.4 shrinks from 0.4 to 0 over
      // the full animTime.
      tweener = Tweens().Scale(object(), 0.0f, time);
      break;
    case OpenAnimType::Alpha:
      tweener = Tweens().Fade(self, getAlpha, setAlpha, 0, time);
      break;
    case OpenAnimType::ScaleAndAlpha:
      fade_ = Tweens().Fade(self, getAlpha, setAlpha, 0, time);
      fade_.SetUnscaled();
      tweener = Tweens().Scale(object(), 0.0f, time);
      break;
  }
  tweener.SetUnscaled().OnComplete(done);
}

}  // namespace framework
