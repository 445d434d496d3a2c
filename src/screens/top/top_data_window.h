// The top bar: the current world's coins and the diamonds as counting labels, a "+" by each that opens the shop,
// and the settings button. Its two currency icons are where reward icons fly to.
#pragma once

#include <array>

#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/view/view_helpers.h"
#include "framework/window/window_mgr.h"

namespace game {

class TopDataWindow : public framework::BaseWindowWrapper<TopDataWindow> {
 public:
  static constexpr float kGoldScroll = 0.2f;
  static constexpr float kDiamondScroll = 0;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void OnGoldChange(const framework::Payload& objs);
  void OnDiamondChange(const framework::Payload& objs);
  void OnWindowOpen(const framework::Payload& objs);
  void OnWindowClose(const framework::Payload& objs);
  void OpenShop(float scroll);
  void OpenSetting();

  engine::Handle<framework::AnimText> txtGold;
  engine::Handle<framework::AnimIntText> txtDiamond;
  engine::Handle<engine::Button> btnAddGold;
  engine::Handle<engine::Button> btnAddDiamond;
  engine::Handle<engine::Image> Img_Gold;
  engine::Handle<engine::Image> Img_Diamond;
  engine::Handle<engine::Button> btnSetting;

 private:
  [[nodiscard]] std::array<framework::Subscription, 5> Subscriptions();

  engine::Listeners<>::Id goldClick_ = 0, diamondClick_ = 0, settingClick_ = 0;
};

}  // namespace game
