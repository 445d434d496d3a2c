// The screens the start-up opens, in their first, plain form: the loading screen, an empty main screen and the
// top bar with the coins. The main screen and the top bar grow into the game's own with the screens.
#pragma once

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/window/window_mgr.h"

namespace content {

class LoadingWindow : public framework::BaseWindowWrapper<LoadingWindow> {};

class MainWindow : public framework::BaseWindowWrapper<MainWindow> {};

class TopDataWindow : public framework::BaseWindowWrapper<TopDataWindow> {
 public:
  static constexpr const char* kCoinKey = "Gold";

  void InitCtrl() override;
  void OnPreOpen() override;

  engine::Handle<engine::Text> coins;
};

}  // namespace content
