#include "screens/main/hud_cover.h"

#include <string>
#include <string_view>

#include "engine/core/type_name.h"
#include "framework/window/window_mgr.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "screens/main/main_window.h"
#include "screens/top/top_data_window.h"

namespace game {
namespace {
constexpr std::string_view kBottomBar = "Root/Bottom";
constexpr std::string_view kTopBar = "Root";
// The offers are hidden until an ad is ready: only those shown have a rectangle.
constexpr std::string_view kAdOffers[] = {"Root/Bottom/ADS/MoneyUp", "Root/Bottom/ADS/SpeedUp",
                                          "Root/Bottom/ADS/IncomeUp"};

std::optional<engine::Rect> OnMainWindow(std::string_view part) {
  return framework::WindowMgr::Instance().ScreenRectOf(engine::TypeName<MainWindow>(), part);
}
std::optional<engine::Rect> TopBar() {
  return framework::WindowMgr::Instance().ScreenRectOf(engine::TypeName<TopDataWindow>(), kTopBar);
}
}  // namespace

std::optional<float> BottomBarTop() {
  const auto area = OnMainWindow(kBottomBar);
  return area ? std::optional(area->max().y) : std::nullopt;
}

std::optional<float> TopBarBottom() {
  const auto area = TopBar();
  return area ? std::optional(area->y) : std::nullopt;
}

std::vector<engine::Rect> HudCover() {
  std::vector<engine::Rect> areas;
  const auto add = [&areas](std::optional<engine::Rect> area) {
    if (area) areas.push_back(*area);
  };
  add(TopBar());
  add(OnMainWindow(kBottomBar));
  const std::string carriageButton = MainGoToNewCarriageButton::ButtonPath;
  add(OnMainWindow(carriageButton));
  // Its tip stands out over the button's top right corner.
  add(OnMainWindow(carriageButton + "/" + MainGoToNewCarriageButton::TipPath));
  for (const std::string_view offer : kAdOffers) add(OnMainWindow(offer));
  return areas;
}

}  // namespace game
