// Registers content templates by resource path: windows ("ui/Win_" + class name), UI pieces ("ui/Prefab/" +
// name) and scene pieces ("Prefab/" + name). Each builder runs when the template is first loaded.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "content/kit/widget.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/type_name.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/window/window_info.h"

namespace content::kit {

// A window's settings as content gives them.
struct WindowStyle {
  framework::WindowType type = framework::WindowType::Normal;
  framework::OpenAnimType open = framework::OpenAnimType::None;
  framework::OpenAnimType close = framework::OpenAnimType::None;
  bool mask = false;
  bool closeOnEmpty = false;
  int group = 0;
};

// A dimmed pop-up that grows in and closes on a tap outside.
inline constexpr WindowStyle kPopup{framework::WindowType::Modal,
                                    framework::OpenAnimType::ScaleAndAlpha,
                                    framework::OpenAnimType::ScaleAndAlpha,
                                    true,
                                    true,
                                    0};
// A full screen that fades.
inline constexpr WindowStyle kScreen{
    framework::WindowType::Normal, framework::OpenAnimType::Alpha, framework::OpenAnimType::Alpha, false, false, 0};

class Catalogue {
 public:
  explicit Catalogue(engine::Engine& engine) : engine_(&engine) {}

  template <class T>
  void AddWindow(WindowStyle style, std::function<void(Widget)> build);
  void AddUIPrefab(std::string_view name, std::function<void(Widget)> build);
  void AddPrefab(std::string_view name, std::function<void(engine::Object&)> build);

 private:
  engine::Engine* engine_;
};

template <class T>
void Catalogue::AddWindow(WindowStyle style, std::function<void(Widget)> build) {
  engine_->resources().AddTemplate("ui/Win_" + std::string(engine::TypeName<T>()),
                                   [style, build = std::move(build)](engine::Object& root) {
                                     Widget widget(root);
                                     widget.Stretch();
                                     auto& info = root.Add<framework::WindowInfo>();
                                     info.windowType = style.type;
                                     info.openAnimType = style.open;
                                     info.closeAnimType = style.close;
                                     info.mask = style.mask;
                                     info.closeOnEmpty = style.closeOnEmpty;
                                     info.group = style.group;
                                     root.Add<T>();
                                     // The labels of one size in a window shrink together.
                                     root.Add<engine::TextSizeGroup>();
                                     build(widget);
                                   });
}

}  // namespace content::kit
