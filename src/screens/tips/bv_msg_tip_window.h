// A short message toast ("AD not ready", "Not Enough Gems!") that closes itself 1.5 s after it opens, with a
// 0.5 s closing animation; a tap on it starts the close at once.
#pragma once

#include <span>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/window/window_mgr.h"

namespace game {

class BVMsgTipWindow : public framework::BaseWindowWrapper<BVMsgTipWindow> {
 public:
  static constexpr float kCloseAnimSeconds = 0.5f;

  // Sets the text (a language key formatted with `objs`) on the one tip and opens it; an open tip keeps its
  // countdown.
  static void ShowTip(std::string_view titleStr, std::span<const framework::Value> objs = {});

  void InitCtrl() override;
  void OnPreOpen() override;
  void OnOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void Update() override;
  void OnCloseClick();

  engine::Handle<engine::Text> txtTitle;
  engine::Handle<engine::Object> imgBG;
  engine::Handle<engine::Button> btnClose;
  float curTime = 0;
  float closeTime = 1.5f;
  engine::RoutineHandle coDelay;

 private:
  engine::Listeners<>::Id closeClick_ = 0;
};

}  // namespace game
