/*
 * Runs two virtual lists over the same number of made-up items and shows how many view objects
 * they needed. The scene builder makes the parts, hands them to the controller while its object is
 * inactive and then activates it. Awake builds the lists and binds the buttons, Start loads the
 * first data, and each button press goes through LoadData, which rebuilds both data sets, passes
 * them to the lists and refreshes the counters. The item views find their labels by child name, so
 * the template builders and the view constructors have to agree on those names.
 */
#include "devpanel/scroll_demo.h"

#include <fmt/format.h>

#include <cmath>

#include "devpanel/dev_widgets.h"
#include "engine/core/bind.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"

namespace devpanel {

using engine::Object;
using engine::vec2;

namespace {

// Paired by position with the button array in InitButtons, so the two must keep the same order and
// length.
constexpr int kCounts[] = {100, 1000, 5000, 20000};
// The hue moves this far from one cell to the next and comes round at cell 59: 58 * 0.017 is
// 0.986, while 59 * 0.017 is 1.003 and wraps to 0.003.
constexpr float kHueStep = 0.017f;
constexpr float kCellSaturation = 0.45f;
constexpr float kCellValue = 0.95f;
constexpr int kPriceStep = 25;
constexpr engine::Color kInk{0.25f, 0.18f, 0.14f, 1};
constexpr engine::Color kBackdrop{0.93f, 0.88f, 0.78f, 1};

// Gives an empty handle when the child is missing. SetText skips empty handles, so a template
// without one of the labels still works, with that text left out.
template <class T>
engine::Handle<T> ChildPart(Object& object, std::string_view path) {
  Object* found = object.Find(path);
  return found ? engine::Handle<T>(found->Get<T>()) : engine::Handle<T>();
}

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
  if (engine::Text* shown = label.get()) shown->text = std::move(text);
}

}  // namespace

// The whole part of hue * 6 picks one of six sectors and the fraction f blends within it. For hue
// 0.25, saturation 0.45 and value 0.95, h is 1.5, so sector 1 with f 0.5 gives p 0.5225 and q
// 0.736, and the colour is (0.736, 0.95, 0.5225), a light green. Hue 1 wraps to 0. The hue must
// not be negative, as fmod keeps the sign.
engine::Color HsvToRgb(float hue, float saturation, float value) {
  const float h = std::fmod(hue, 1.0f) * 6;
  const int sector = static_cast<int>(std::floor(h)) % 6;
  const float f = h - std::floor(h);
  const float p = value * (1 - saturation);
  const float q = value * (1 - saturation * f);
  const float t = value * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {value, t, p, 1};
    case 1:
      return {q, value, p, 1};
    case 2:
      return {p, value, t, 1};
    case 3:
      return {p, q, value, 1};
    case 4:
      return {t, p, value, 1};
    default:
      return {value, p, q, 1};
  }
}

DemoGridItemView::DemoGridItemView(Object& cell)
    : VirtualGridView(cell),
      bg_(cell.Get<engine::Image>()),
      titleText_(ChildPart<engine::Text>(cell, "Title")),
      indexText_(ChildPart<engine::Text>(cell, "Index")) {}

// Writes each part that differs between items, so a view bound to a second item keeps nothing of
// the first.
void DemoGridItemView::OnBind(const DemoGridItemData& data, int /*index*/) {
  if (engine::Image* bg = bg_.get()) bg->color = data.color;
  SetText(titleText_, data.title);
  SetText(indexText_, fmt::format("#{}", data.index));
}

DemoVerticalItemView::DemoVerticalItemView(Object& row)
    : VirtualGridView(row),
      titleText_(ChildPart<engine::Text>(row, "Title")),
      descText_(ChildPart<engine::Text>(row, "Desc")),
      badgeText_(ChildPart<engine::Text>(row, "BadgeBg/Badge")),
      rootImage_(row.Get<engine::Image>()) {}

void DemoVerticalItemView::OnBind(const DemoListItemData& data, int index) {
  SetText(titleText_, data.title);
  SetText(descText_, data.desc);
  SetText(badgeText_, fmt::format("Cost {}", data.price));
  // Striped by the position the list passes in, not by the number stored in the item; position 0
  // gets kEvenRow.
  if (engine::Image* image = rootImage_.get()) image->color = index % 2 == 0 ? kEvenRow : kOddRow;
}

// Copies only the parts the scene sets. The lists, data, clicks and counters start out at their
// defaults. A handle added to the class has to be added here too, or it is empty in a copy.
VirtualGridScrollListDemoController::VirtualGridScrollListDemoController(
    const VirtualGridScrollListDemoController& other)
    : engine::Component(other),
      gridScroll(other.gridScroll),
      listScroll(other.listScroll),
      gridViewport(other.gridViewport),
      gridContent(other.gridContent),
      listViewport(other.listViewport),
      listContent(other.listContent),
      gridTemplate(other.gridTemplate),
      listTemplate(other.listTemplate),
      gridStats(other.gridStats),
      listStats(other.listStats),
      summaryText(other.summaryText),
      button100(other.button100),
      button1000(other.button1000),
      button5000(other.button5000),
      button20000(other.button20000) {}

void VirtualGridScrollListDemoController::Awake() {
  InitLists();
  InitButtons();
}

void VirtualGridScrollListDemoController::Start() { LoadData(kStartCount); }

void VirtualGridScrollListDemoController::Update() {
  // Unscaled time keeps the counters going when game time is slowed or stopped. Scrolling can
  // change the view counts without a call to this class, so they are polled, about five times a
  // second.
  const double now = engine::Engine::Current().time().unscaledTime();
  if (now < nextRefreshTime_) return;
  nextRefreshTime_ = now + kStatsInterval;
  RefreshStats();
}

// Removes by id only the listeners this controller added; a button may be gone already.
void VirtualGridScrollListDemoController::OnDestroy() {
  for (auto& [button, id] : clicks_)
    if (button) button->onClick.Remove(id);
  clicks_.clear();
}

void VirtualGridScrollListDemoController::InitLists() {
  // Without one of these three parts the grid is not built, and the rest of the class runs on with
  // gridList_ null.
  if (gridViewport && gridContent && gridTemplate) {
    int columns = 1;
    vec2 cell{100}, spacing{0};
    engine::Padding padding;
    engine::Object& content = gridContent->object();
    // The layout group on the content is the source of the measures; the values above hold only
    // when there is no group. At least one column is kept, even if the group says 0.
    if (auto* grid = content.Get<engine::GridLayoutGroup>()) {
      columns = std::max(1, grid->columns);
      cell = grid->cellSize;
      spacing = grid->spacing;
      padding = grid->padding;
    }
    gridList_ = std::make_unique<GridList>(
        gridScroll.get(), *gridViewport, *gridContent, *gridTemplate, columns, cell, spacing, padding,
        [](Object& made) { return std::make_unique<DemoGridItemView>(made); }, true, 1);
  }
  if (listViewport && listContent && listTemplate) {
    float spacing = 0;
    engine::Padding padding;
    if (auto* column = listContent->object().Get<engine::VerticalLayoutGroup>()) {
      spacing = column->spacing;
      padding = column->padding;
    }
    // The list is a grid of one column: its cell size is the template's own size, and the group's
    // single spacing becomes the vertical one.
    vec2 size{100};
    if (auto* rect = listTemplate->Get<engine::RectTransform>()) size = rect->sizeDelta;
    verticalList_ = std::make_unique<VerticalList>(
        listScroll.get(), *listViewport, *listContent, *listTemplate, 1, size, vec2(0, spacing), padding,
        [](Object& made) { return std::make_unique<DemoVerticalItemView>(made); }, false, 1);
  }
}

void VirtualGridScrollListDemoController::InitButtons() {
  const engine::Handle<engine::Button>* buttons[] = {&button100, &button1000, &button5000, &button20000};
  for (size_t i = 0; i < std::size(kCounts); ++i) {
    engine::Button* button = buttons[i]->get();
    if (!button) continue;
    const int count = kCounts[i];
    // The count is captured by value, so each button keeps its own number; the id is kept for
    // OnDestroy.
    clicks_.emplace_back(
        button, button->onClick.Add(
                    engine::Bind(*this, [count](VirtualGridScrollListDemoController& demo) { demo.LoadData(count); })));
  }
}

void VirtualGridScrollListDemoController::LoadData(int count) {
  currentCount_ = count;
  BuildGridData(count);
  BuildListData(count);
  if (gridList_) gridList_->SetData(gridDatas_, true);
  if (verticalList_) verticalList_->SetData(listDatas_, true);
  // Called last, so that the counters describe the data just set and need not wait for the next
  // timed refresh.
  RefreshStats();
}

void VirtualGridScrollListDemoController::BuildGridData(int count) {
  gridDatas_.clear();
  for (int i = 0; i < count; ++i) {
    const float hue = std::fmod(static_cast<float>(i) * kHueStep, 1.0f);
    gridDatas_.push_back({i, fmt::format("Cell {}", i), HsvToRgb(hue, kCellSaturation, kCellValue)});
  }
}

// Prices start at one step, not at zero: row 0 costs 25 and row 3 costs 25 * 4 = 100.
void VirtualGridScrollListDemoController::BuildListData(int count) {
  listDatas_.clear();
  for (int i = 0; i < count; ++i)
    listDatas_.push_back({i, fmt::format("Virtual Item {}", i),
                          fmt::format("Only visible rows create view instances. This row is #{}.", i),
                          kPriceStep * (i + 1)});
}

// A list that was not built leaves its label as it is.
void VirtualGridScrollListDemoController::RefreshStats() {
  SetText(summaryText, fmt::format("Current Data Count: {}", currentCount_));
  if (gridList_)
    SetText(gridStats, fmt::format("Grid Demo  Data:{}  Active:{}  Created:{}", gridList_->Count(),
                                   gridList_->ActiveViewCount(), gridList_->CreatedViewCount()));
  if (verticalList_)
    SetText(listStats, fmt::format("List Demo  Data:{}  Active:{}  Created:{}", verticalList_->Count(),
                                   verticalList_->ActiveViewCount(), verticalList_->CreatedViewCount()));
}

// --- the scene

namespace {

constexpr vec2 kAreaSize{350, 1010};
constexpr float kAreaTop = -290;
constexpr float kSide = 17;
constexpr vec2 kCellSize{102, 102};
constexpr vec2 kRowSize{330, 130};

// The view sets the colour on an Image of the cell object itself and looks up Title and Index
// directly under it.
Object& MakeCellTemplate(Object& content) {
  Object& cell = MakeRect("Instance", content, {0, 1}, {0, 0}, kCellSize);
  MakeBoard(cell, kWhite);
  MakeLabelAt("Title", cell, {0.5f, 1}, {0, -12}, {96, 40}, "Cell", 22, kInk);
  MakeLabelAt("Index", cell, {0.5f, 0}, {0, 12}, {96, 36}, "#0", 24, kInk);
  return cell;
}

Object& MakeRowTemplate(Object& content) {
  Object& row = MakeRect("Instance", content, {0, 1}, {0, 0}, kRowSize);
  MakeBoard(row, DemoVerticalItemView::kEvenRow);
  MakeLabelAt("Title", row, {0, 1}, {14, -10}, {200, 40}, "Virtual Item", 28, kInk).alignment =
      engine::Alignment::MiddleLeft;
  auto& desc = MakeLabelAt("Desc", row, {0, 0}, {14, 10}, {kRowSize.x - 28, 66}, "", 20, kInk);
  desc.alignment = engine::Alignment::UpperLeft;
  desc.wrap = true;
  Object& badge = MakeRect("BadgeBg", row, {1, 1}, {-10, -12}, {110, 36});
  MakeBoard(badge, {0.97f, 0.37f, 0.0f, 1});
  MakeLabel(badge, "Cost", 22, kWhite, "Badge");
  return row;
}

struct Area {
  ScrollArea scroll;
  Object* itemTemplate;
};

Area MakeGridArea(Object& canvas) {
  ScrollArea area = MakeScrollArea("Grid", canvas, {0, 1}, {kSide, kAreaTop}, kAreaSize);
  // InitLists reads these values back, so a change here also changes the virtual list. Three
  // columns need 3 * 102 + 2 * 10 + 16 = 342 of the area's width of 350.
  auto& grid = area.content->object().Add<engine::GridLayoutGroup>();
  grid.columns = 3;
  grid.cellSize = kCellSize;
  grid.spacing = {10, 10};
  grid.padding = {.left = 8, .right = 8, .top = 8, .bottom = 8};
  grid.childAlignment = engine::Alignment::UpperCenter;
  return {area, &MakeCellTemplate(area.content->object())};
}

Area MakeListArea(Object& canvas) {
  ScrollArea area = MakeScrollArea("List", canvas, {1, 1}, {-kSide, kAreaTop}, kAreaSize);
  auto& column = area.content->object().Add<engine::VerticalLayoutGroup>();
  column.spacing = 8;
  column.padding = {.left = 6, .right = 6, .top = 6, .bottom = 6};
  return {area, &MakeRowTemplate(area.content->object())};
}

}  // namespace

void BuildScrollDemoScene(engine::Engine& engine) {
  Object& canvas = MakeCanvas("ScrollDemo", 0);
  Object& backdrop = MakeRect("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.Get<engine::RectTransform>()->Stretch();
  MakeBoard(backdrop, kBackdrop);
  auto& demo = engine.scene().Create("VirtualGridScrollListDemo", &canvas);
  demo.Add<engine::RectTransform>().Stretch();
  // The controller reads its parts when it wakes: they are set while the object is still inactive.
  demo.SetActive(false);
  Object& root = demo;
  engine::Text& summary = MakeLabelAt("Summary", root, {0.5f, 1}, {0, -30}, {700, 60}, "", 40, kInk);
  const std::string_view captions[] = {"100", "1000", "5000", "20000"};
  engine::Button* buttons[4];
  for (size_t i = 0; i < 4; ++i) {
    // Gives -270, -90, 90 and 270, so the buttons, 160 wide, stand 20 apart and are centred as a
    // row.
    const float x = -270 + 180 * static_cast<float>(i);
    buttons[i] = &MakeButton(fmt::format("btn{}", captions[i]), root, {0.5f, 1}, {x, -130}, {160, 80}, captions[i]);
  }
  engine::Text& gridStats = MakeLabelAt("GridStats", root, {0, 1}, {kSide, -220}, {kAreaSize.x, 50}, "", 22, kInk);
  engine::Text& listStats = MakeLabelAt("ListStats", root, {1, 1}, {-kSide, -220}, {kAreaSize.x, 50}, "", 22, kInk);
  const Area grid = MakeGridArea(root);
  const Area list = MakeListArea(root);

  auto& controller = demo.Add<VirtualGridScrollListDemoController>();
  controller.gridScroll = grid.scroll.scroll;
  controller.gridViewport = grid.scroll.viewport;
  controller.gridContent = grid.scroll.content;
  controller.gridTemplate = grid.itemTemplate;
  controller.gridStats = &gridStats;
  controller.listScroll = list.scroll.scroll;
  controller.listViewport = list.scroll.viewport;
  controller.listContent = list.scroll.content;
  controller.listTemplate = list.itemTemplate;
  controller.listStats = &listStats;
  controller.summaryText = &summary;
  controller.button100 = buttons[0];
  controller.button1000 = buttons[1];
  controller.button5000 = buttons[2];
  controller.button20000 = buttons[3];
  // Awake runs from here, so each handle it reads has to be set above this line; a list whose
  // parts came later would not be built.
  demo.SetActive(true);
}

}  // namespace devpanel
