// What the train earned while the game was closed, taken once: as it is, doubled for a rewarded ad, or tripled
// for 30 diamonds. It also offers the offline managers of the shop, which lengthen the time that counts.
//
// The reward is taken once an opening: a second tap while the window closes pays nothing more.
#pragma once

#include <array>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/window/window_mgr.h"
#include "screens/price_tone.h"

namespace game {

class OfflineWindow : public framework::BaseWindowWrapper<OfflineWindow> {
 public:
  static constexpr const char* OfflineTimeDesc = "Your train has been running automatically for {0}.";
  static constexpr int DiamondCost = 30;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  // Called by the offline earnings right after they opened the window.
  void SetData(double reward, double AllTime);
  void RefreshADPush();
  void CloseWin() { GetReward(1); }
  void UseAD();
  void UseDiamond();
  void OpenSHow();
  // Closes the window, then pays `mul` times the reward; nothing once this opening's reward is taken.
  void GetReward(int mul);
  void OnOfflineManagerAdded(const framework::Payload& objs);
  // The diamond button's locked look; diamonds bought in the shop opened from the offer unlock it at once.
  void RefreshDiamond();
  void OnDiamondChange(const framework::Payload& objs);

  engine::Handle<engine::Button> Close;
  engine::Handle<engine::Button> btnAD;
  engine::Handle<engine::Button> btnDiamond;
  engine::Handle<engine::Object> NoDiamond;
  engine::Handle<engine::Text> txtDiamondCOst;
  engine::Handle<engine::Text> txtReward;
  double LogReward = 0;
  engine::Handle<engine::Text> SHowOffilineTime;
  engine::Handle<engine::Text> SHowOffilineTime_Hiden;
  engine::Handle<engine::Button> HireBtn;
  double logAllTime = 0;
  engine::Handle<engine::Object> ADPush;
  bool rewardTaken = false;

 private:
  [[nodiscard]] std::array<framework::Subscription, 2> Subscriptions();

  PriceTone diamondTone_;
};

}  // namespace game
