// The widgets' costs: a steady frame of a full screen of widgets (and what it allocates), laying out a new
// paragraph, a virtual list scrolled through 100 items or 20,000, and drawing the HUD's icons at start-up.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "allocations.h"
#include "content/icons/hud_icons.h"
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
#include "screens/list/virtual_grid_scroll_list.h"

namespace engine {
namespace {

// A window with a scroll view: its viewport fills the screen but for a margin, its content spans the width.
struct Scroller {
  ScrollRect& scroll;
  RectTransform& viewport;
  RectTransform& content;
};
Scroller BuildScroller(Scene& scene) {
  Object& root = scene.Create("Canvas");
  root.Add<RectTransform>();
  root.Add<Canvas>();
  Object& view = scene.Create("View", &root);
  auto& viewport = view.Add<RectTransform>();
  viewport.Stretch(40);
  view.Add<Image>();
  view.Add<RectMask>();
  auto& scroll = view.Add<ScrollRect>();
  Object& content = scene.Create("Content", &view);
  auto& contentRect = content.Add<RectTransform>();
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  scroll.content = &contentRect;
  return {scroll, viewport, contentRect};
}

// A scrolling list of `rows` rows, each a card with an icon, two labels and a buy button.
void BuildList(Scene& scene, int rows) {
  Object& content = BuildScroller(scene).content.object();
  content.Add<VerticalLayoutGroup>().spacing = 10;
  content.Add<ContentSizeFitter>();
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

// The same list with every label fitted to its box and sized with its family, as in a window.
void BM_UiSteadyFrameInASizeGroup(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  BuildList(engine.scene(), static_cast<int>(state.range(0)));
  std::vector<Text*> labels;
  for (size_t i = 0; i < engine.scene().rootCount(); ++i) engine.scene().root(i).GetAllInChildren(labels, true);
  labels.front()->object().parent()->parent()->Add<TextSizeGroup>();  // on the list: label, card, list
  for (Text* label : labels) {
    label->bestFit = true;
    label->maxSize = label->size;
  }
  engine.Frame();
  const uint64_t before = bench::AllocationCount();
  for (auto _ : state) engine.Frame(false);
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiSteadyFrameInASizeGroup)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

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

// A row of the list: a label that shows its item, always five digits, so that both lists lay out the same text.
class RowView : public screens::VirtualGridView<int> {
 public:
  explicit RowView(Object& row) : VirtualGridView(row), label_(row.GetInChildren<Text>(true)) {}

 protected:
  void OnBind(const int& data, int /*index*/) override {
    if (label_) label_->text = fmt::format("Item {:05}", data);
  }

 private:
  Handle<Text> label_;
};

// One step of a finger scrolling a virtual list: the content moves 37 pixels (wrapping at the end), the list
// rebinds and places the rows in view, and the frame lays out and draws the widgets. The cost must not grow
// with the number of items.
void BM_VirtualListScroll(benchmark::State& state) {
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Scene& scene = engine.scene();
  const Scroller scroller = BuildScroller(scene);
  RectTransform& contentRect = scroller.content;
  Object& row = scene.Create("Row", &contentRect.object());
  row.Add<RectTransform>();
  row.Add<Image>().type = Image::Type::Sliced;
  Object& label = scene.Create("Label", &row);
  label.Add<RectTransform>().Stretch(10);
  label.Add<Text>().size = 32;

  constexpr vec2 kRow{660, 120};
  constexpr float kSpacing = 10;
  constexpr float kStep = 37;
  screens::VirtualGridScrollList<RowView, int> list(
      &scroller.scroll, scroller.viewport, contentRect, row, 1, kRow, {0, kSpacing}, std::nullopt,
      [](Object& made) { return std::make_unique<RowView>(made); }, false);
  std::vector<int> items(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < items.size(); ++i) items[i] = static_cast<int>(i);
  list.SetData(items);
  engine.Frame();
  const float limit = static_cast<float>(items.size()) * (kRow.y + kSpacing) - 1000;
  float y = 0;
  for (auto _ : state) {
    y = y + kStep > limit ? 0 : y + kStep;
    contentRect.anchoredPosition.y = y;
    list.RefreshVisible();
    engine.Frame(false);
  }
  state.counters["views"] = list.CreatedViewCount();
}
BENCHMARK(BM_VirtualListScroll)->Arg(100)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Every drawn HUD icon at the atlas's 160 pixels, as each start of the game does once.
void BM_DrawHudIcons(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::DrawHudIcons(160));
}
BENCHMARK(BM_DrawHudIcons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
