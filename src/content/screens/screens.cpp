#include "content/screens/screens.h"

#include "content/kit/catalogue.h"
#include "content/screens/placeholder_windows.h"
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
constexpr engine::vec2 kTopBarSize{710, 96};
constexpr engine::vec2 kCoinPillSize{300, 72};

void AddUiRoot(engine::Engine& engine) {
  engine.resources().AddTemplate(kUiRootTemplate, [](engine::Object& root) {
    root.Add<framework::UIRootTwoD>();
    int order = 0;
    for (std::string_view name : framework::UIRootTwoD::kCanvasNames) {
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
    catcher.color = engine::Color{0, 0, 0, 0};
    root.object().Add<engine::Button>().pressedScale = 1;
  });
  catalogue.AddUIPrefab(framework::WindowMgr::kMaskTemplate, [](Widget root) {
    root.Stretch(-200);
    root.object().Add<engine::Image>().color = palette::kDim;
  });
}

void AddLoadingWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<LoadingWindow>(kit::kScreen, [](Widget root) {
    root.Panel("BG", {0, 0}, palette::kSky).Stretch(-200);
    auto card = root.Card("Card", {560, 300}).At(kit::Center({0, 80}));
    card.Icon("Icon", "🚂", 96).At(kit::Top(30));
    card.Label("Title", "Zirar Ezera", 56).At(kit::Top(150));
    root.Label("Tip", "Loading...", 36, palette::kInk).At(kit::Bottom(220));
  });
}

void AddMainWindow(kit::Catalogue& catalogue) {
  // Nothing on it yet: the train is seen through it.
  catalogue.AddWindow<MainWindow>({}, [](Widget) {});
}

void AddTopDataWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<TopDataWindow>({}, [](Widget root) {
    auto bar = root.Panel("Top", kTopBarSize, engine::Color{0, 0, 0, 0}).At(kit::Top(20));
    bar.object().Get<engine::Image>()->raycastTarget = false;
    auto pill = bar.Panel("Gold", kCoinPillSize, palette::kCream, 36).At(kit::Left(0));
    pill.Icon("Img_Gold", "🪙", 44).At(kit::Left(8));
    pill.Number("Txt_Gold", "0", 36).At(kit::Center({24, 0})).Size({200, 60});
  });
}

void AddBlackFocusWindow(kit::Catalogue& catalogue) {
  kit::WindowStyle style;
  style.type = framework::WindowType::System;
  catalogue.AddWindow<framework::BlackFocusWindow>(style, [](Widget root) {
    engine::Object& image =
        engine::Engine::Current().scene().Create(std::string(framework::BlackFocusWindow::kImageName), &root.object());
    Widget(image).Stretch(-200);
    image.Add<framework::CircleCutImage>();
  });
}

}  // namespace

void TopDataWindow::InitCtrl() {
  if (engine::Object* label = object().Find("Top/Gold/Txt_Gold")) coins = label->Get<engine::Text>();
}

void TopDataWindow::OnPreOpen() {
  if (coins) coins->text = framework::ToolMgr::ACNum(framework::LocalSave::GetFloat(kCoinKey, 0));
}

void AddScreens(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  AddUiRoot(engine);
  AddWindowPieces(catalogue);
  AddLoadingWindow(catalogue);
  AddMainWindow(catalogue);
  AddTopDataWindow(catalogue);
  AddBlackFocusWindow(catalogue);
}

}  // namespace content
