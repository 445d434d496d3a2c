// The scrolling window of the diamond shop. It holds no item logic: its layout carries one ShopItemPanel per
// kind of shop item, which the window builds, refreshes and releases with its own life cycle.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "framework/window/window_mgr.h"

namespace game {

class ShopItemPanel;

class ShopWindow : public framework::BaseWindowWrapper<ShopWindow> {
 public:
  void InitCtrl() override;
  void OnPreOpen() override;
  void InitMsg() override;
  void ClearMsg() override;
  void OnClose() override;

  void OnBtnCloseClick();
  // 1 is the top of the list, 0 the bottom.
  void SetYScroll(float setValue);

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Button> btnClose;
  std::vector<engine::Handle<ShopItemPanel>> shopItemPanelList;
  engine::Handle<engine::Object> gropTR;

 private:
  engine::Listeners<>::Id closeClick_ = 0;
};

}  // namespace game
