// The current world's three mission slots, one row each, with a collect button for a finished mission and a
// go-to button for an unfinished one. Collecting flies the reward to the top bar and slides the row out and in
// again with the next mission; the window cannot close while a row slides out.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/bus/payload.h"
#include "framework/window/window_mgr.h"
#include "screens/built.h"

namespace game {

class MissionInfo;
class MissionWindow;

class MissionView : public engine::Live {
 public:
  static constexpr float offsetBgX = 750;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr int kCoinIcons = 10;

  MissionView(engine::Object& row, MissionWindow& window);

  void SetData(MissionInfo* info);
  void ClearData();
  void Refresh();
  void CheckComplete(int index);
  void OnCompleteClick();
  void OnGO();

  engine::Handle<engine::Object> ItemGO;
  engine::Handle<engine::Object> bg;
  engine::Handle<engine::Text> txtDesc;
  engine::Handle<engine::Text> txtCoinReward;
  engine::Handle<engine::Text> txtDiamondReward;
  engine::Handle<engine::Object> imgBtnLock;
  engine::Handle<engine::Button> btnComplete;
  engine::Handle<engine::Button> btnGo;
  // How far the mission has come: a bar and "done / target", in the description's own units.
  engine::Handle<engine::Image> imgProgress;
  engine::Handle<engine::Text> txtProgress;
  engine::Handle<MissionInfo> missionInfo;
  engine::Tween tweener;
  bool refreshX = false;

 private:
  void ShowProgress(const MissionInfo& mission);

  MissionWindow* window_;
  std::optional<engine::Listeners<>::Id> completeClick_, goClick_;
};

class MissionWindow : public framework::BaseWindowWrapper<MissionWindow> {
 public:
  ~MissionWindow() override;

  void InitCtrl() override;
  void OnPreOpen() override { RefreshList(); }
  void InitMsg() override;
  void ClearMsg() override;

  // A tap beside the card closes the window too, but not while a row slides out.
  void CloseWindow() override;

  void RefreshList();
  void MissionComplete(const framework::Payload& objs);
  void OnCloseClick();

  bool inAnim = false;
  engine::Handle<engine::Button> btnClose;
  engine::Handle<engine::Object> viewTemplate;
  std::vector<Built<MissionView>> viewList;

 private:
  engine::Listeners<>::Id closeClick_ = 0;
};

}  // namespace game
