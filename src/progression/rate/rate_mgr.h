// The rate prompt: asked once per install, at the first departure with more than one bed. The flag is saved
// before the window opens, so the prompt never returns whatever the answer.
#pragma once

#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"
#include "framework/window/window_mgr.h"

namespace game {

class RateMgr : public framework::Singleton<RateMgr> {
 public:
  static constexpr std::string_view HasShowRate_SAVE_KEY = "HasShowRate_SAVE_KEY";

  void Init();
  // The store's review prompt.
  static void ShowRate();
  [[nodiscard]] static bool CanShowRate();
  void Clear() { ClearMsg(); }
  void ClearMsg();
  void InitHasShowRate();

  [[nodiscard]] bool HasShowRate() const { return hasShowRate_; }
  void SetHasShowRate(bool shown);

 private:
  void OnTrackDriveOut(const framework::Payload& objs);

  bool hasShowRate_ = false;
};

class RateWindow : public framework::BaseWindowWrapper<RateWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void OnPreClose() override;

  engine::Handle<engine::Button> btnYes, btnNo;

 private:
  void OnYes();
  void OnNo();
  engine::Listeners<>::Id yesId_ = 0, noId_ = 0;
};

}  // namespace game
