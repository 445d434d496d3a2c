/*
 * Finds parts of the main window by path and the top bar through the window manager, and turns
 * them into screen rectangles. Absence is passed along as null or an empty optional, so a closed
 * window or a widget without a rectangle adds nothing to the result. Nothing is kept between
 * calls: the layout is read anew each time.
 */
#include "screens/main/hud_cover.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"
#include "engine/ui/ui.h"
#include "framework/window/base_window.h"
#include "framework/window/window_mgr.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "screens/main/main_window.h"
#include "screens/top/top_data_window.h"

namespace game {
namespace {
constexpr std::string_view kBottomBar = "Root/Bottom";
constexpr std::string_view kAdOffers = "Root/Bottom/ADS";
constexpr std::string_view kTopBar = "Root";

// A part of the main screen while it is open.
const engine::Object* OnMainWindow(std::string_view part) {
  auto& windows = framework::WindowMgr::Instance();
  const std::string_view name = engine::TypeName<MainWindow>();
  // Asks for the window only when it is open, so a closed main screen gives null here and its
  // widgets are not searched.
  const framework::BaseWindow* window = windows.IsOpen(name) ? windows.GetWindow(name) : nullptr;
  return window ? window->object().Find(part) : nullptr;
}

std::optional<engine::Rect> ScreenRectOf(const engine::Object* widget) {
  return widget ? engine::Engine::Current().ui().ScreenRect(*widget) : std::nullopt;
}

std::optional<engine::Rect> TopBar() {
  return framework::WindowMgr::Instance().ScreenRectOf(engine::TypeName<TopDataWindow>(), kTopBar);
}
}  // namespace

std::optional<float> BottomBarTop() {
  const auto area = ScreenRectOf(OnMainWindow(kBottomBar));
  // With y counted upwards, max().y is the upper edge: a bar from y 0 to y 180 gives 180.
  return area ? std::optional(area->max().y) : std::nullopt;
}

std::optional<float> TopBarBottom() {
  const auto area = TopBar();
  // The rectangle's own y is its lower edge, so no height is added.
  return area ? std::optional(area->y) : std::nullopt;
}

std::vector<engine::Rect> HudCover() {
  std::vector<engine::Rect> areas;
  const auto add = [&areas](std::optional<engine::Rect> area) {
    if (area) areas.push_back(*area);
  };
  add(TopBar());
  add(ScreenRectOf(OnMainWindow(kBottomBar)));
  if (const engine::Object* button = OnMainWindow(MainGoToNewCarriageButton::ButtonPath)) {
    add(ScreenRectOf(button));
    // Its tip stands out over the button's top right corner.
    add(ScreenRectOf(button->Find(MainGoToNewCarriageButton::TipPath)));
  }
  // The offers are hidden until an ad is ready: only those shown have a rectangle.
  if (const engine::Object* offers = OnMainWindow(kAdOffers))
    for (size_t i = 0; i < offers->childCount(); ++i) add(ScreenRectOf(&offers->child(i)));
  return areas;
}

}  // namespace game
