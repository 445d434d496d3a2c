// The ad-reward window: one face per offer (collect money, double speed, double income, accept a VIP, hire a
// waiter). Its caller opens it and then calls SetData with the face. A face pays only when its rewarded ad is
// granted; an ad that is not ready or fails leaves the window open and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/window/window_mgr.h"
#include "progression/rewards/reward_mgr.h"

namespace game {

class ADRewardWindow : public framework::BaseWindowWrapper<ADRewardWindow> {
 public:
  static constexpr int kMoneyFlyCount = 20;
  static constexpr float kMoneyFlyStartSize = 0.8f;
  static constexpr float kMoneyFlyEndSize = 0.5f;

  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;

  void SetData(RewardItemType _rewardItemType, double _gold, std::function<void()> SucceesAction);
  [[nodiscard]] RewardItemType CurRewardItemType() const { return rewardItemType; }

  engine::Handle<engine::Object> moneyGO, speedGO, incomeGO, richManGo, ShowUnlockWaiter;
  engine::Handle<engine::Button> btnCollect, btnSpeed, btnIncome, btnAcceptRichMan, btnUnlockWaiterAD,
      btnUnlockWaiterDiamond, btnClose;
  engine::Handle<engine::Text> txtGold, txtUnlockWaiterDiamond, txtUnlockWaiterDiamond_Block, txtWaiterNumTip,
      txtWaiterNumHas;
  engine::Handle<engine::Object> BLock_btnUnlockWaiterDiamond;
  double gold = 0;
  std::function<void()> SucceesAction;
  RewardItemType rewardItemType = RewardItemType::MoneyUp;

 private:
  void ShowFace();
  void RefreshWaiterFace();
  void OnCollectClick();
  void OnSpeedClick();
  void OnIncomeClick();
  void OnAcceptRichManClick();
  void OnUnlockWaiterADClick();
  void OnUnlockWaiterDiamondClick();
  void OnCloseClick();
  void OnRichManLeave(const framework::Payload& objs);
  // A granted money, speed or income ad: the offer button hides, the boost starts.
  static void GrantBoost(RewardItemType type);
};

// One offer button of the bottom panel: shown when the rotation offers its type, draining over 60 s, then gone.
// A tap opens the ad-reward window on its face.
class BottomAdItemVeiw : public engine::Component {
 public:
  static constexpr float kCutDownTime = 60;
  static constexpr std::string_view kProgressPath = "schedule/schedule (1)";

  void Init();
  void SetData();
  void ClearData();
  void OnUpdate(float deltaTime);
  void OnDestroy() override;

  RewardItemType rewardItemType = RewardItemType::MoneyUp;  // set on the template
  engine::Handle<engine::Button> btnClick;
  engine::Handle<engine::Image> imgProgress;
  bool isShow = false;
  float curTime = 0;
  float cutDownTime = kCutDownTime;

 private:
  void Show(bool shown);
  void OnClick();
  void OnShowRewardBtn(const framework::Payload& objs);
  void OnHideRewardBtn(const framework::Payload& objs);
};

// One boost timer of the left panel: visible while its boost runs, with the time left; pops when it appears.
class LeftItemView : public engine::Component {
 public:
  static constexpr float kPopExpend = 0.5f;
  static constexpr float kPopSeconds = 1;

  void Init();
  void SetData();
  void ClearData();
  void Refresh();
  // "1h2m", "2m5s", "59s": whole hours and minutes, minutes and seconds, or seconds.
  [[nodiscard]] static std::string TimeText(float seconds);

  RewardItemType rewardItemType = RewardItemType::IncomeUp;  // set on the template
  engine::Handle<engine::Text> txtTime;
  engine::Handle<engine::Object> imgObj;

 private:
  void OnRewardTimeChange(const framework::Payload& objs);
};

}  // namespace game
