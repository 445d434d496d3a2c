// The widgets' costs: a steady frame of a full screen of widgets (and what it allocates), and laying out a
// new paragraph.
#include <benchmark/benchmark.h>

#include <string>

#include "allocations.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// A window with a scrolling list of `rows` rows, each a card with an icon, two labels and a buy button.
void BuildList(Scene& scene, int rows) {
  Object& root = scene.Create("Canvas");
  root.Add<RectTransform>();
  root.Add<Canvas>();
  Object& view = scene.Create("View", &root);
  view.Add<RectTransform>().Stretch(40);
  view.Add<Image>();
  view.Add<RectMask>();
  auto& scroll = view.Add<ScrollRect>();
  Object& content = scene.Create("Content", &view);
  auto& contentRect = content.Add<RectTransform>();
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  content.Add<VerticalLayoutGroup>().spacing = 10;
  content.Add<ContentSizeFitter>();
  scroll.content = &contentRect;
  for (int i = 0; i < rows; ++i) {
    Object& card = scene.Create("Card", &content);
    card.Add<RectTransform>().sizeDelta = {660, 120};
    card.Add<Image>().type = Image::Type::Sliced;
    card.Add<ShadowEffect>();
    const auto label = [&](const std::string& text, vec2 position, float size) {
      Object& object = scene.Create("Label", &card);
      auto& rect = object.Add<RectTransform>();
      rect.anchoredPosition = position;
      rect.sizeDelta = {300, 50};
      auto& widget = object.Add<Text>();
      widget.text = text;
      widget.size = size;
    };
    label("Sleeper carriage " + std::to_string(i), {-80, 25}, 32);
    label("<color=#f75f00>+12.5K</color> a minute", {-80, -25}, 26);
    Object& buy = scene.Create("Buy", &card);
    buy.Add<RectTransform>().anchoredPosition = {250, 0};
    buy.Add<Image>();
    buy.Add<Button>();
  }
}

void BM_UiSteadyFrame(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  BuildList(engine.scene(), static_cast<int>(state.range(0)));
  engine.Frame();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine.Frame(false);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
  size_t vertices = 0;
  for (const UiDrawList& list : engine.ui().drawLists()) vertices += list.vertices.size();
  state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_UiSteadyFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_LayOutNewParagraph(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Fonts& fonts = engine.ui().fonts();
  const std::string text = "Welcome aboard! Добро пожаловать! ยินดีต้อนรับ 欢迎乘坐 🚂 The dining car opens at noon.";
  TextSettings settings;
  settings.bestFit = state.range(0) != 0;
  for (auto _ : state) benchmark::DoNotOptimize(LayOutText(fonts, text, settings, {400, 300}));
}
BENCHMARK(BM_LayOutNewParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
