/*
 * Builds the developer overlay in code: a canvas with a board that holds three scroll lists, a
 * grid of cheat buttons and the quality settings, and beside it the frame-rate display and the key
 * listener. Positions on the board count from its top-left corner, with y negative downwards. The
 * shared list constants tie the parts together, so moving or resizing the lists carries the cheats
 * along while the top bar stays put. Parts created later are drawn over earlier ones, which makes
 * the build order matter.
 */
#include "devpanel/dev_tools.h"

#include <fmt/format.h>

#include "devpanel/dev_widgets.h"
#include "devpanel/fps_display.h"
#include "devpanel/listen_new_key.h"
#include "devpanel/performance_testing.h"
#include "devpanel/plus_button.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace devpanel {

using engine::Object;
using engine::vec2;

namespace {

// Puts the panel above canvases with a lower sort order.
constexpr int kPanelSortOrder = 500;
constexpr vec2 kTopLeft{0, 1};
constexpr vec2 kBar{170, 56};
constexpr float kListsTop = -76;
constexpr float kListsHeight = 480;
constexpr float kRowHeight = 52;
constexpr int kFpsSize = 28;

// A scroll list of buttons made from its hidden "Instance", stacked by a layout group.
ScrollArea MakeButtonList(std::string name, Object& parent, vec2 position, vec2 size) {
  // The content starts with no height; the layout group stacks the rows and the size fitter makes
  // the content as tall as they are, which gives the scroll area something to scroll.
  ScrollArea area = MakeScrollArea(std::move(name), parent, kTopLeft, position, size);
  Object& content = area.content->object();
  auto& column = content.Add<engine::VerticalLayoutGroup>();
  column.spacing = 6;
  column.padding = {.left = 4, .right = 4, .top = 4, .bottom = 4};
  column.controlCrossSize = true;
  content.Add<engine::ContentSizeFitter>();
  // The 16 taken off the width is the viewport's inset of 4 and the column's padding of 4, each on
  // both sides: a list 250 wide gets rows of 234.
  MakeButton("Instance", content, kTopLeft, {0, 0}, {size.x - 16, kRowHeight}, "");
  return area;
}

void BuildShaderInspector(Object& root) {
  ScrollArea shader = MakeButtonList("Shader", root, {10, kListsTop}, {250, kListsHeight});
  Object& area = *shader.root;
  // The inspector's buttons share the top bar with the quality button, above the list.
  MakeButton("RefreshShader", area, kTopLeft, {180, -kListsTop - 10}, kBar, "Refresh");
  // These buttons are children of the list, so their offsets undo its position. Here y is 76 - 10
  // = 66 above the list's top, which is -10 on the board, and x is 360 + 10 = 370, right after the
  // Refresh button that ends at 360.
  MakeButton("Togger", area, kTopLeft, {360, -kListsTop - 10}, kBar, "Inactive too");
  MakeButton("AllHiddenOrAllOpen", area, kTopLeft, {540, -kListsTop - 10}, kBar, "OpenAll");
  MakeButtonList("Mat", root, {270, kListsTop}, {220, kListsHeight});
  MakeButtonList("SeeGameobject", root, {500, kListsTop}, {220, kListsHeight});
}

void BuildCheats(Object& root) {
  // A group of zero size at the board's corner, so its children's positions read as if they lay on
  // the board itself.
  Object& right = MakeRect("Right", root, kTopLeft, {0, 0}, {0, 0});
  MakeButton("btnOpen", right, kTopLeft, {10, kListsTop - kListsHeight - 10}, kBar, "Cheats");
  // Two rows of three, rising over the foot of the lists while open, so every caption keeps its full size.
  constexpr int kColumns = 3;
  constexpr vec2 kCheatButton{172, 56};
  constexpr float kGap = 4;
  // Rounds up: 6 cheats give 2 rows and 7 give 3. Two rows make a height of 4 + 2 * 60 = 124.
  const size_t rows = (PlusButton::kCheats.size() + kColumns - 1) / kColumns;  // the last one may be part-filled
  const float height = kGap + static_cast<float>(rows) * (kCheatButton.y + kGap);
  // The height is added to the top position, so the foot stays at -626 whatever the number of
  // rows, and extra rows grow upwards over the lists.
  Object& layer = MakeRect("Layer", right, kTopLeft, {190, kListsTop - kListsHeight - 6 + height - 64}, {530, height});
  MakeBoard(layer, {0, 0, 0, 0.8f});
  for (size_t i = 0; i < PlusButton::kCheats.size(); ++i) {
    const PlusButton::Cheat& cheat = PlusButton::kCheats[i];
    const size_t column = i % kColumns, row = i / kColumns;
    // Cheat 4 falls in column 1, row 1, and lands at (180, -64). The third column ends at 528,
    // just inside the layer's width of 530, so wider buttons need a wider layer.
    const vec2 at{kGap + static_cast<float>(column) * (kCheatButton.x + kGap),
                  -kGap - static_cast<float>(row) * (kCheatButton.y + kGap)};
    MakeButton(std::string(cheat.button), layer, kTopLeft, at, kCheatButton, cheat.caption);
  }
}

void BuildQuality(Object& root) {
  Object& quality = MakeRect("Quality", root, kTopLeft, {0, 0}, {0, 0});
  MakeButton("OpenSetting", quality, kTopLeft, {10, -10}, kBar, "Quality");
  Object& layer = MakeRect("Layer", quality, kTopLeft, {10, kListsTop}, {420, 260});
  MakeBoard(layer, {0.05f, 0.05f, 0.08f, 0.95f});
  // The fifth line starts at -210 and ends at -254, within the layer's height of 260; a sixth
  // would not fit.
  for (int i = 0; i < 5; ++i) {
    Object& line = MakeRect(fmt::format("Lable_{}", i + 1), layer, kTopLeft, {10, -10 - 50.0f * i}, {400, 44});
    MakeBoard(line, kGreen);
    Object& face = MakeRect("Face", line, {1, 0.5f}, {0, 0}, {390, 44});
    MakeBoard(face, kButtonFace);
    MakeLabel(line, "", 24).alignment = engine::Alignment::MiddleLeft;
  }
}

}  // namespace

// Returns the canvas object. "Close" hangs on the canvas and not on "Root", so it stays in view
// when "Root" is switched off.
Object& BuildPerformanceTesting() {
  Object& panel = MakeCanvas("PerformanceTesting", kPanelSortOrder);
  MakeButton("Close", panel, {1, 1}, {-10, -10}, {130, 60}, "Panel");
  Object& root = engine::Engine::Current().scene().Create("Root", &panel);
  auto& rect = root.Add<engine::RectTransform>();
  // Anchored along the whole top edge: the width is the canvas's less 20, the height a fixed 640,
  // and the drop of 80 clears the "Close" button, which ends at -70.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.anchoredPosition = {0, -80};
  rect.sizeDelta = {-20, 640};
  MakeBoard(root);
  BuildShaderInspector(root);
  BuildCheats(root);
  BuildQuality(root);  // last, so its layer is drawn over the lists
  // Added once all the panel's children exist.
  panel.Add<PerformanceTestingWindow>();
  return panel;
}

void AddDevTools(engine::Engine& engine) {
  // Builds into the scene of the current engine, while the lines below use the engine passed in,
  // so the two must be the same for the tools to share a scene.
  BuildPerformanceTesting();
  Object& fps = engine.scene().Create("FPSDisplay");
  // Kept inactive while the component is added and its size set, so that the display first becomes
  // active with the right size.
  fps.SetActive(false);
  fps.Add<FPSDisplay>().size = kFpsSize;
  fps.SetActive(true);
  engine.scene().Create("ListenNewKey").Add<ListenNewKey>();
}

}  // namespace devpanel
