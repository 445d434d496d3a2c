// The base of every window: one object made from its template on first use and kept for the run, shown and
// hidden by WindowMgr with its open and close animations, which run on real time so a paused game still
// animates its windows. A window class fills in the virtual steps; OnClose overrides call this one, which hands
// back the mask and hides the window.
//
// States: closed -> opening (hasOpen, active, animating) -> open (OnOpen done) -> closing (not hasOpen,
// animating) -> closed (OnClose done). Closing during the opening stops it, so that OnOpen never runs; opening
// during the closing stops that, so OnClose never runs and the window stays shown.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "framework/window/window_info.h"

namespace framework {

class MaskItemView;

class BaseWindow : public engine::Component {
 public:
  static constexpr std::string_view kEmptyCloseTemplate = "WindowClose";
  static constexpr std::string_view kEmptyCloseName = "EmptyClose";

  void Awake() override;

  // The window's steps, in the order a window meets them.
  virtual void InitCtrl() {}
  virtual void DestroyUI() {}
  virtual void OnPreOpen() {}
  virtual void OnOpen() {}
  virtual void OnPreClose() {}
  virtual void OnClose();
  virtual void InitMsg() {}
  virtual void ClearMsg() {}
  virtual void InitBtn() {}
  // Closes this window through WindowMgr.
  virtual void CloseWindow();

  // Called by WindowMgr only.
  void DoOpen();
  void DoClose(bool anim);

  // The WindowInfo on the same object (defaults when the template has none).
  [[nodiscard]] const WindowInfo& windowInfo();
  // The name WindowMgr knows the window by: its class name.
  [[nodiscard]] const std::string& windowName() const { return windowName_; }

  bool hasOpen = false;
  engine::Handle<engine::Object> emptyClose;
  MaskItemView* mask = nullptr;                     // owned by WindowMgr, which keeps every mask for the run
  engine::Handle<engine::CanvasGroup> canvasGroup;  // the alpha the open and close animations fade

 private:
  friend class WindowMgr;
  void PlayOpen();
  void PlayClose();
  void StopAnim();
  void FinishOpen();
  void FinishClose();
  void AddEmptyClose();
  void SetAlpha(float alpha);
  [[nodiscard]] float alpha();

  engine::Handle<WindowInfo> m_windowInfo;
  WindowInfo defaults_;
  engine::Tween tweener;
  engine::Tween fade_;  // the alpha half of a scale-and-alpha animation
  std::string windowName_;
};

}  // namespace framework
