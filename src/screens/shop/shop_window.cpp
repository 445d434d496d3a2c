/*
 * Passes the window's life cycle on to the ShopItemPanels found under the groups object. They are
 * collected and initialised in InitCtrl, given their data in OnPreOpen and cleared in OnClose, so
 * that each opening starts from fresh data.
 */
#include "screens/shop/shop_window.h"

#include "engine/core/bind.h"
#include "framework/tools/util.h"
#include "progression/shop/shop_item_panel.h"

namespace game {
namespace {
using framework::Util;
}  // namespace

void ShopWindow::InitCtrl() {
  engine::Object& root = object();
  scrollRect = Util::FindHandle<engine::ScrollRect>(root, "Root/Scroll");
  btnClose = Util::FindHandle<engine::Button>(root, "Root/Scroll/btnClose");
  gropTR = Util::FindHandle(root, "Root/Scroll/groups");
  if (engine::Object* groups = gropTR.get()) {
    std::vector<ShopItemPanel*> panels;
    groups->GetAllInChildren(panels, true);
    // Kept as handles, which can read as empty once a panel is gone, hence the check in each loop.
    for (ShopItemPanel* panel : panels) shopItemPanelList.emplace_back(panel);
  }
  for (auto& panel : shopItemPanelList)
    if (panel) panel->Init();
}

void ShopWindow::OnPreOpen() {
  for (auto& panel : shopItemPanelList)
    if (panel) panel->SetData();
}

void ShopWindow::InitMsg() {
  if (btnClose) closeClick_ = btnClose->onClick.Add(engine::Bind(*this, &ShopWindow::OnBtnCloseClick));
}

void ShopWindow::ClearMsg() {
  if (btnClose) btnClose->onClick.Remove(closeClick_);
}

void ShopWindow::OnClose() {
  BaseWindow::OnClose();
  for (auto& panel : shopItemPanelList)
    if (panel) panel->ClearData();
}

void ShopWindow::OnBtnCloseClick() { framework::WindowMgr::Instance().CloseWindow<ShopWindow>(); }

void ShopWindow::SetYScroll(float setValue) {
  // Only the vertical position changes; the horizontal one is read back and set again.
  if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition().x, setValue});
}

}  // namespace game
