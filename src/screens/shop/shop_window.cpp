#include "screens/shop/shop_window.h"

#include "progression/shop/shop_item_panel.h"

namespace game {

void ShopWindow::InitCtrl() {
  engine::Object& root = object();
  if (engine::Object* scroll = root.Find("Root/Scroll")) scrollRect = scroll->Get<engine::ScrollRect>();
  if (engine::Object* close = root.Find("Root/BG/TitleBg/btnClose")) btnClose = close->Get<engine::Button>();
  if (engine::Object* groups = root.Find("Root/Scroll/groups")) {
    gropTR = groups->handle();
    std::vector<ShopItemPanel*> panels;
    groups->GetAllInChildren(panels, true);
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
  if (btnClose) closeClick_ = btnClose->onClick.Add([this] { OnBtnCloseClick(); });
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
  if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->normalizedPosition().x, setValue});
}

}  // namespace game
