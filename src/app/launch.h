// The game's composition root: the one scene component that starts the game, initialises every manager in a
// fixed order, and drives them every frame in a fixed order. Managers have no frame callbacks of their own, so
// the order here is the order of the whole simulation. It outlives scene loads.
//
// Start-up: when made, it adds the routine runner and the sound manager beside itself; at its first frame it
// opens the loading window, loads the tables and runs InitLogic. Every frame it advances the eased animations,
// then either only the delayed calls and the tutorial (while the game flow is paused for the first tutorial) or
// the whole order. The saved keys are flushed when focus is lost, on quit after the quit steps, and every 30 s
// at the end of a frame, so a crash loses at most that much.
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "framework/core/singleton.h"

namespace app {

class Launch : public engine::Component {
 public:
  static constexpr std::string_view GuideFirstCustomerSaveKey = "GuideFirstCustomer";
  static constexpr double kFlushSeconds = 30;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focus) override;

  static void InitClient();
  static void InitLogic();

  static bool PauseGameFlow();
  static void SetPauseGameFlow(bool paused);

 private:
  bool initialised_ = false;
  double lastFlush_ = 0;  // unscaled seconds
};

}  // namespace app
