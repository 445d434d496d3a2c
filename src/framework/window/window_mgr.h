// Opens and closes windows by class name, one window a class. A window is made on first use from the template
// "ui/Win_" + class name, which carries the window's component (a BaseWindowWrapper<T>) and its WindowInfo; it
// wakes (and runs InitCtrl) as soon as it is made, and is then hidden until opened. A template that is missing
// is logged once and remembered: every later open or close of that class logs and does nothing.
//
// Opening sends WindowOPen [name] and closing WindowClose [name]; the open list follows hasOpen.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "framework/core/singleton.h"
#include "framework/window/base_window.h"

namespace framework {

// A dimming mask drawn right behind a window while it is open. Masks are made on demand and never destroyed.
class MaskItemView {
 public:
  explicit MaskItemView(engine::Object& item) : ItemGO(item.handle()) {}

  void SetData(engine::Object& window);
  void ClearData();

  engine::Handle<engine::Object> ItemGO;
  UIMaskState State = UIMaskState::None;
};

class WindowMgr : public Singleton<WindowMgr> {
 public:
  static constexpr std::string_view kMaskTemplate = "WindowMask";

  void Init() {}

  template <class T>
  void OpenWindow() {
    OpenWindow(engine::TypeName<T>());
  }
  template <class T>
  void CloseWindow() {
    CloseWindow(engine::TypeName<T>());
  }
  void OpenWindow(std::string_view name);
  void CloseWindow(std::string_view name);
  // Closes every open window of the group (0 included), in the order they were opened.
  void CloseGroupWindow(int group);
  // The window of that class, made (not opened) on first use; null when its template is missing.
  BaseWindow* GetWindow(std::string_view name);
  // A free mask, placed behind the window.
  MaskItemView* GetMaskView(engine::Object& window);

  [[nodiscard]] const std::vector<std::string>& openList() const { return openList_; }
  [[nodiscard]] bool IsOpen(std::string_view name) const;
  // Where a part of an open window lies on the screen, from the last layout; none while the window is closed or
  // the part is missing.
  [[nodiscard]] std::optional<engine::Rect> ScreenRectOf(std::string_view window, std::string_view part);

 private:
  BaseWindow* Make(const std::string& name);

  std::unordered_map<std::string, engine::Handle<BaseWindow>> allList;
  std::vector<std::string> openList_;
  std::vector<std::unique_ptr<MaskItemView>> maskItemViewList;
};

// Gives a window class its single window, reached by type (MainWindow::Instance()); made through WindowMgr on
// first use and not opened by it.
template <class T>
class BaseWindowWrapper : public BaseWindow {
 public:
  static T* Instance() {
    auto& held = engine::Engine::Current().services().template Get<Held>();
    if (T* current = held.instance.get(); current && !current->removed()) return current;
    held.instance = dynamic_cast<T*>(WindowMgr::Instance().GetWindow(engine::TypeName<T>()));
    return held.instance.get();
  }

 private:
  struct Held {
    engine::Handle<T> instance;
  };
};

}  // namespace framework
