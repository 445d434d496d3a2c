/*
 * Makes windows by name on first use, keeps them in allList and opens and closes them. openList_
 * holds the names of open windows in opening order and changes together with each window's
 * hasOpen. Opening first closes the window's group, then raises the window, runs DoOpen and sends
 * a message. Masks come from a list that is reused, each placed directly behind its window.
 */
#include "framework/window/window_mgr.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/bus/send.h"
#include "framework/window/ui_root.h"

namespace framework {
namespace {
engine::Log& Log() { return engine::Engine::Current().log(); }
}  // namespace

void MaskItemView::SetData(engine::Object& window) {
  engine::Object* item = ItemGO.get();
  if (!item) return;
  item->SetLayerRecursively(window.layer());
  item->SetName("Mask");
  item->SetParent(window.parent(), false);
  // Read after the mask has joined the parent. With the window at 3, the mask takes 3 and the
  // window goes to 4, directly above it.
  const int index = window.siblingIndex();
  item->SetSiblingIndex(index);
  window.SetSiblingIndex(index + 1);
  State = UIMaskState::Use;
  item->SetActive(true);
}

void MaskItemView::ClearData() {
  State = UIMaskState::None;
  if (engine::Object* item = ItemGO.get()) item->SetActive(false);
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
  const std::string key(name);
  // A failed Make is stored as null too, so later calls return null without loading again.
  if (auto found = allList.find(key); found != allList.end()) return found->second.get();
  BaseWindow* window = Make(key);
  allList[key] = window;
  return window;
}

BaseWindow* WindowMgr::Make(const std::string& name) {
  engine::Object* original = LocalAssetMgr::Instance().Load_UI(name);
  if (!original) {
    Log().Error("无法获得窗口{0}资源！", name);
    return nullptr;
  }
  // Read from the template, as the canvas must be known before the window is made.
  const auto* info = original->Get<WindowInfo>();
  const WindowType type = info ? info->windowType : WindowType::Normal;
  // Made right under its canvas, so it wakes there; hidden until it is opened.
  engine::Object* canvas = UIRootTwoD::Instance().CanvasOf(type);
  engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, canvas);
  made.SetName("Win_" + name);
  made.SetActive(false);
  auto* window = made.Get<BaseWindow>();
  if (!window) {
    Log().Error("预制上没有挂对应的脚本:{}", name);
    return nullptr;
  }
  window->windowName_ = name;
  return window;
}

// A window leaves the list before its closing animation starts, so it counts as closed while still
// fading out.
bool WindowMgr::IsOpen(std::string_view name) const { return std::ranges::find(openList_, name) != openList_.end(); }

std::optional<engine::Rect> WindowMgr::ScreenRectOf(std::string_view window, std::string_view part) {
  // Tested first, so that asking about a window does not make it.
  if (!IsOpen(window)) return std::nullopt;
  const BaseWindow* open = GetWindow(window);
  const engine::Object* found = open ? open->object().Find(part) : nullptr;
  return found ? engine::Engine::Current().ui().ScreenRect(*found) : std::nullopt;
}

void WindowMgr::OpenWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log().Error("open window fail window is null {}", name);
    return;
  }
  if (window->hasOpen) return;
  if (const int group = window->windowInfo().group; group != 0) CloseGroupWindow(group);
  // Listed before DoOpen, so a window that closes itself in OnOpen finds its entry to remove.
  openList_.emplace_back(name);
  window->object().SetAsLastSibling();
  window->DoOpen();
  Send::SendMsg(SendType::WindowOPen, {std::string(name)});
}

void WindowMgr::CloseWindow(std::string_view name) {
  BaseWindow* window = GetWindow(name);
  if (!window) {
    Log().Error("open window fail window is null {}", name);
    return;
  }
  if (!window->hasOpen) return;
  if (auto found = std::ranges::find(openList_, name); found != openList_.end()) openList_.erase(found);
  window->DoClose(true);
  Send::SendMsg(SendType::WindowClose, {std::string(name)});
}

void WindowMgr::CloseGroupWindow(int group) {
  // A copy, because CloseWindow erases names from openList_ during the walk.
  const std::vector<std::string> open = openList_;
  for (const std::string& name : open) {
    BaseWindow* window = GetWindow(name);
    // Goes through the window's virtual CloseWindow, so overrides take part.
    if (window && window->windowInfo().group == group) window->CloseWindow();
  }
}

// Reuses the first free mask whose object still exists, else makes one. The pointer stays valid as
// the list grows, since the list holds unique_ptrs. Null when the template is not found; the
// window then opens without a mask.
MaskItemView* WindowMgr::GetMaskView(engine::Object& window) {
  MaskItemView* free = nullptr;
  for (auto& view : maskItemViewList)
    if (view->State == UIMaskState::None && view->ItemGO) {
      free = view.get();
      break;
    }
  if (!free) {
    engine::Object* original = LocalAssetMgr::Instance().Load_UIPrefab(kMaskTemplate);
    if (!original) return nullptr;
    engine::Object& made = engine::Engine::Current().scene().Instantiate(*original, window.parent());
    maskItemViewList.push_back(std::make_unique<MaskItemView>(made));
    free = maskItemViewList.back().get();
  }
  free->SetData(window);
  return free;
}

}  // namespace framework
