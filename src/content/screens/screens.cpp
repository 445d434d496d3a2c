/*
 * Registers builders for the UI with the engine rather than building anything at once: the UI root
 * goes straight into the resources as a template, the rest through one catalogue that AddScreens
 * hands to each group in turn. Every builder here is a lambda that receives the object to fill.
 * These lambdas capture nothing and reach the scene through Engine::Current(), so they do not
 * depend on the catalogue, a local that is gone when AddScreens returns.
 */
#include "content/screens/screens.h"

#include "content/icons/icons.h"
#include "content/kit/catalogue.h"
#include "content/screens/buy_windows.h"
#include "content/screens/hud.h"
#include "content/screens/reward_windows.h"
#include "content/screens/small_windows.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "framework/lang/text.h"
#include "framework/save/local_save.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"
#include "framework/window/black_focus_window.h"
#include "framework/window/ui_root.h"

namespace content {
namespace {
using kit::Place;
using kit::Widget;
namespace palette = kit::palette;

// Canvases by window type, drawn in that order.
constexpr int kCanvasSortStep = 10;

void AddUiRoot(engine::Engine& engine) {
  engine.resources().AddTemplate(kUiRootTemplate, [](engine::Object& root) {
    root.Add<framework::UIRootTwoD>();
    int order = 0;
    for (std::string_view name : framework::UIRootTwoD::kCanvasNames) {
      // The order of kCanvasNames decides what covers what: the first canvas gets sort order 0,
      // the next 10, then 20, so reordering the names restacks the windows.
      engine::Object& panel = engine::Engine::Current().scene().Create(std::string(name), &root);
      auto& canvas = panel.Add<engine::Canvas>();
      canvas.sortOrder = order;
      order += kCanvasSortStep;
      Widget(panel).Stretch();
      panel.Add<framework::BVGraphicRaycaster>();
    }
  });
}

void AddWindowPieces(kit::Catalogue& catalogue) {
  // Behind a window's content: a tap that misses the content lands here and closes the window.
  catalogue.AddUIPrefab(framework::BaseWindow::kEmptyCloseTemplate, [](Widget root) {
    root.Stretch(-200);  // beyond the screen's edges, whatever the window's shape
    auto& catcher = root.object().Add<engine::Image>();
    // Fully transparent, yet the image has to be there: it is the surface the button takes its
    // taps on.
    catcher.color = engine::Color{0, 0, 0, 0};
    root.object().Add<engine::Button>().pressedScale = 1;
  });
  catalogue.AddUIPrefab(framework::WindowMgr::kMaskTemplate, [](Widget root) {
    root.Stretch(-200);
    root.object().Add<engine::Image>().color = palette::kDim;
  });
}

void AddBlackFocusWindow(kit::Catalogue& catalogue) {
  kit::WindowStyle style;
  style.type = framework::WindowType::System;
  catalogue.AddWindow<framework::BlackFocusWindow>(style, [](Widget root) {
    // The name comes from the window class's own constant, so the builder and the class cannot
    // drift apart.
    engine::Object& image =
        engine::Engine::Current().scene().Create(std::string(framework::BlackFocusWindow::kImageName), &root.object());
    Widget(image).Stretch(-200);
    image.Add<framework::CircleCutImage>();
  });
}

}  // namespace

void AddScreens(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  AddUiRoot(engine);
  AddWindowPieces(catalogue);
  AddIcons(engine);
  AddHud(catalogue);
  AddBuyWindows(catalogue);
  AddRewardWindows(catalogue);
  AddSmallWindows(catalogue);
  AddBlackFocusWindow(catalogue);
}

}  // namespace content
