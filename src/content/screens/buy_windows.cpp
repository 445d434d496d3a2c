// The two windows where coins are spent: the management list (cleaners, the platform, the next carriage of each
// type) and the upgrade panel of one carriage, which sits low so the chosen model stays in view above it.
#include "content/screens/buy_windows.h"

#include <string>

#include "agents/staff/cleaner_mgr.h"
#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/anim/anim_components.h"
#include "framework/view/view_helpers.h"
#include "screens/manage/manage_window.h"
#include "screens/upgrade/upgrade_window.h"

namespace content {
namespace {
using kit::Widget;
using look::NoTaps;
using look::colors::kClear;
namespace palette = kit::palette;

// Tall, yet clear of the top bar on the shortest screen.
constexpr engine::vec2 kManageCard{690, 1060};
constexpr engine::vec2 kManageRow{630, 170};
constexpr engine::vec2 kHireButton{170, 100};
// The text column of a row, from its picture to the buy button.
constexpr float kManageText = 262;

// A row of the management list: a picture on the left, title and detail, the buy button on the right.
Widget ManageRow(Widget list, std::string_view name, std::string_view title, std::string_view detail) {
  Widget row = look::Row(list, name, kManageRow);
  // Title and detail end short of the buy button, however long their words run. The title is a size below the
  // button's price, so that a long title shrinks the titles alone and leaves the prices whole.
  row.Label("txtName", title, 32).At({{0, 1}, {170, -16}}).Size({kManageText, 46});
  row.Paragraph(detail, {kManageText, 70}, "txtName (1)").At({{0, 0}, {170, 16}});
  if (engine::Object* detailText = row.object().Find("txtName (1)"))
    detailText->Get<engine::Text>()->color = look::colors::kSoftInk;
  look::BuyButton(row, "btnHire", "Buy", kHireButton).At(kit::Right(20));
  look::CoinBurst(row).At(kit::Right(110));
  return row;
}

void AddCleanerRow(Widget list) {
  Widget row = ManageRow(list, "Cleaning staff", "Cleaners", "Clean the carriages faster at every stop");
  Widget staff = row.Panel("staff", {150, 150}, kClear).At(kit::Left(14));
  NoTaps(staff);
  auto& grid = staff.object().Add<engine::GridLayoutGroup>();
  grid.cellSize = {70, 70};
  grid.spacing = {6, 6};
  grid.columns = 2;
  for (int i = 0; i < game::CleanerMgr::MAX_COUNT; ++i) {
    Widget slot = staff.Panel("staff (" + std::to_string(i) + ")", {70, 70}, palette::kCream, 20);
    NoTaps(slot);
    look::Sprite(slot, "Cleaner", "manage_Cleaner", 64).At(kit::Center());
    Widget off = slot.Panel("Not hired", {0, 0}, engine::Color{0.55f, 0.52f, 0.50f, 0.85f}, 20);
    off.Stretch();
    NoTaps(off);
    look::Sprite(off, "Lock", "lock", 40).At(kit::Center());
  }
}

void AddPlatformRow(Widget list) {
  Widget row = ManageRow(list, "A bigger platform", "A bigger platform", "More passengers at every station");
  Widget picture = row.Panel("Picture", {130, 130}, palette::kCream, 30).At(kit::Left(20));
  NoTaps(picture);
  look::Sprite(picture, "Icon", "manage_Platform", 110).At(kit::Center());
  if (engine::Object* detail = row.object().Find("txtName (1)")) detail->SetActive(false);
  row.Paragraph("", {260, 70}, "Reward").At({{0, 0}, {166, 16}});
}

void AddCarriageRow(Widget list, framework::CarriageType type) {
  Widget row = ManageRow(list, framework::EnumName(type), "", "");
  Widget staff = row.Panel("staff", {130, 130}, palette::kCream, 30).At(kit::Left(20));
  NoTaps(staff);
  look::Sprite(staff, "Not hired", "", 110).At(kit::Center());
  Widget count = staff.Panel("staff (1)", {76, 40}, look::colors::kBlue, 20).At({{1, 0}, {14, -10}});
  NoTaps(count);
  count.Number("txtName (2)", "0/1", 26, palette::kPaper).At(kit::Center()).Size({70, 36});
}

void AddManageWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::ManageWindow>(kit::kPopup, [](Widget window) {
    Widget root = window.Panel("Root", {0, 0}, kClear);
    root.Stretch();
    NoTaps(root);
    Widget card = look::WindowCard(root, "BG", kManageCard, "Management");
    card.At(kit::Center({0, -40}));
    if (engine::Object* ribbon = card.object().Find("TitleBg")) {
      Widget title(*ribbon);
      Widget progress = look::Bar(title, "Progress", "imgFill", {300, 26}, look::colors::kFill);
      progress.At(kit::Bottom(-44));
      title.Number("txtProgress", "0%", 30, palette::kInk).At({{0.5f, 0}, {200, -50}}).Size({90, 40});
    }
    Widget common = card.Panel("Common", {0, 0}, kClear);
    common.Stretch();
    NoTaps(common);
    Widget view = common.Panel("BG", {kManageCard.x - 40, kManageCard.y - 180}, kClear).At(kit::Bottom(24));
    Widget list = look::ScrollColumn(view, "panel", 14, {0, 0, 10, 20});
    AddCleanerRow(list);
    AddPlatformRow(list);
    for (framework::CarriageType type : game::ManageWindow::UnlockOrder()) AddCarriageRow(list, type);
  });
  // The hand that points at a row's buy button after a jump to it.
  catalogue.AddPrefab("Other/Focus", [](engine::Object& root) {
    Widget hand(root);
    hand.Size({110, 110});
    look::Sprite(hand, "Hand", "hand_right", 90).At(kit::Center());
    auto& bob = root.Add<framework::LoopMoveAnim>();
    bob.MoveExpend = {18, 0, 0};
    bob.CanAutoStart = true;
  });
}

// --------------------------------------------------------------------------------------------- upgrade window

constexpr float kUpgradeHeight = 760;
constexpr float kUpgradeWidth = 750;
constexpr engine::vec2 kTile{118, 136};
constexpr engine::Color kNotYetOwned{1, 1, 1, 0.45f};
constexpr float kDetailSize = 28;

// The white arrow of the tips, turned to point up: "this can go up a level".
void UpArrow(Widget badge) {
  constexpr float kQuarterTurn = 90;
  look::Sprite(badge, "Up", "tip_arrow", 28)
      .At(kit::Center())
      .object()
      .transform()
      .SetLocalEulerAngles({0, 0, kQuarterTurn});
}

void AddTile(Widget content) {
  Widget tile = look::Pressable(content, "Train", kTile, palette::kPaper, palette::kCreamEdge, 24);
  Widget lock = tile.Panel("lock", {0, 0}, kClear);
  lock.Stretch();
  NoTaps(lock);
  Widget lockedIcon = look::Sprite(lock, "icon", "", 90).At(kit::Center({0, 8}));
  // Faded, not greyed: a grey wash over a colour picture reads as a smudge, a pale picture as "not yet yours".
  lockedIcon.object().Get<engine::Image>()->color = kNotYetOwned;
  look::Sprite(lock, "Padlock", "lock", 40).At({{0, 0}, {4, 4}});
  Widget tip = lock.Panel("Tip", {36, 36}, look::colors::kGreen, 18).At({{1, 1}, {6, 6}});
  NoTaps(tip);
  UpArrow(tip);
  Widget lockSelect = lock.Panel("select", {0, 0}, palette::kOrange, 24);
  lockSelect.Stretch(-6);
  lockSelect.object().SetAsFirstSibling();
  NoTaps(lockSelect);
  look::Sprite(lockSelect, "icon", "", 1).object().SetActive(false);
  lockSelect.object().Add<framework::SelectAnim>();
  Widget upgrade = tile.Panel("upgrade", {0, 0}, kClear);
  upgrade.Stretch();
  NoTaps(upgrade);
  Widget upSelect = upgrade.Panel("select", {0, 0}, palette::kOrange, 24);
  upSelect.Stretch(-6);
  NoTaps(upSelect);
  look::Sprite(upSelect, "icon", "", 1).object().SetActive(false);
  upSelect.object().Add<framework::SelectAnim>();
  look::Sprite(upgrade, "icon", "", 90).At(kit::Center({0, 12}));
  Widget level = upgrade.Panel("Level", {64, 34}, look::colors::kBlue, 17).At(kit::Bottom(6));
  NoTaps(level);
  level.Number("Text", "1", 26, palette::kPaper).At(kit::Center()).Size({60, 32});
  Widget arrow = upgrade.Panel("Arrow", {36, 36}, look::colors::kGreen, 18).At({{1, 1}, {6, 6}});
  NoTaps(arrow);
  UpArrow(arrow);
}

void AddUpgradeWindow(kit::Catalogue& catalogue) {
  kit::WindowStyle style;
  style.open = framework::OpenAnimType::Position;
  style.close = framework::OpenAnimType::Position;
  catalogue.AddWindow<game::UpgradeWindow>(style, [](Widget window) {
    auto& info = *window.object().Get<framework::WindowInfo>();
    info.defaultPos = {0, -kUpgradeHeight - 60, 0};
    info.openPos = {0, 0, 0};
    info.animTime = 0.25f;
    // A low sheet at the bottom, as wide as a phone: the camera frames the chosen model in the space above it,
    // and on a wide screen the train stays in view beside it too.
    Widget root = window.Panel("Root", {kUpgradeWidth, kUpgradeHeight}, palette::kCream, 40);
    root.At({{0.5f, 0}, {0, -40}});
    auto& edge = root.object().Add<engine::OutlineEffect>();
    edge.effectColor = palette::kCreamEdge;
    edge.effectDistance = {3, 3};

    Widget title = root.Panel("Title", {700, 90}, kClear).At(kit::Top(0));
    NoTaps(title);
    Widget ribbon = title.Panel("Ribbon", {430, 80}, look::colors::kRibbon, 30).At({{0.5f, 1}, {-40, 36}});
    NoTaps(ribbon);
    title.Label("title", "", 40, palette::kPaper).At({{0.5f, 1}, {-40, 28}}).Size({400, 64});
    look::CloseButton(title).At({{1, 1}, {-10, 30}});
    Widget progress = look::Bar(title, "Progress", "imgFill", {190, 28}, look::colors::kFill);
    progress.At({{1, 0}, {-100, -24}});
    // Beside the bar in the tree, centred on it on screen.
    title.Number("txtProgress", "0%", 24, palette::kInk).At({{1, 0}, {-145, -25}}).Size({100, 30});

    Widget detail = root.Panel("Upgrade", {700, 250}, kClear).At(kit::Top(90));
    NoTaps(detail);
    Widget detailed = detail.Panel("Detailed", {440, 250}, kClear).At(kit::Left(16));
    NoTaps(detailed);
    Widget data = detailed.Panel("Data", {140, 140}, kClear).At({{0, 1}, {6, -20}});
    NoTaps(data);
    look::Sprite(data, "imgIcon", "", 140).At(kit::Center());
    Widget level = data.Panel("Level", {96, 40}, look::colors::kBlue, 20).At(kit::Bottom(-16));
    NoTaps(level);
    level.Number("txtLevel", "1", 28, palette::kPaper).At(kit::Center()).Size({90, 36});
    detailed.Label("txtName", "", 32).At({{0, 1}, {160, -16}}).Size({276, 50});
    detailed.Paragraph("", {270, 90}, "txtDes").At({{0, 1}, {160, -68}});
    // Under the name and smaller than it, however short the line.
    if (engine::Object* des = detailed.object().Find("txtDes")) {
      auto& text = *des->Get<engine::Text>();
      text.color = look::colors::kSoftInk;
      text.size = text.maxSize = kDetailSize;
    }
    // Beside its coin, not adrift in the middle of its box.
    Widget income = detailed.Number("txtIncome", "", 30).At({{0, 0}, {206, 18}}).Size({230, 46});
    income.object().Get<engine::Text>()->alignment = engine::Alignment::MiddleLeft;
    look::Sprite(income, "icon", "money", 40).At({{0, 0}, {-46, 4}});

    // The buttons sit at the right of the whole strip, beside the detail rather than inside its column.
    Widget upList = detailed.Panel("Up List", {700, 250}, kClear).At({{0, 0}, {-16, 0}});
    NoTaps(upList);
    Widget buy = look::Pressable(upList, "btnUpgrade", {220, 110}, palette::kOrange, palette::kOrangeLip, 30);
    buy.At({{1, 1}, {-20, -24}});
    buy.Label("txtUp", "Upgrade", 30, palette::kPaper).At(kit::Top(8)).Size({200, 40}).Rimmed();
    Widget cost = buy.Panel("upgrade", {200, 50}, kClear).At(kit::Bottom(8));
    NoTaps(cost);
    Widget price = cost.Number("txtCost", "0", 34, palette::kPaper).At(kit::Right(4)).Size({150, 46});
    look::Sprite(price, "icon", "money", 40).At({{0, 0}, {-42, 3}});
    Widget max = buy.Label("imgMax", "MAX", 38, palette::kPaper).At(kit::Bottom(10)).Size({200, 50});
    max.object().SetActive(false);
    look::CoinBurst(buy).At(kit::Center());
    Widget ad = look::Pressable(upList, "btnADS", {220, 84}, look::colors::kGreen, look::colors::kGreenLip, 30);
    ad.At({{1, 0}, {-20, 14}});
    look::Sprite(ad, "Play", "ad_play", 46).At(kit::Left(10));
    // Clear of the icon and of the rounded end: a long label ("Уровень+1") shrinks instead of running into either.
    ad.Label("txtCount", "Level+{0}", 30, palette::kPaper).At(kit::Right(16)).Size({140, 44});

    Widget all = root.Panel("AllIncome", {440, 48}, palette::kPaper, 24).At({{0.5f, 1}, {-110, -342}});
    NoTaps(all);
    look::Sprite(all, "Coin", "money", 38).At(kit::Left(8));
    all.Number("txtIncome", "{0}<color=#7DAB38>{1}</color>/s", 28).At(kit::Right(10)).Size({360, 44});

    // The grid, below the strip and the carriage's income.
    Widget list = detail.Panel("SR", {700, 300}, kClear).At({{0.5f, 0}, {0, -364}});
    {
      Widget tiles = look::ScrollView(list, "Content");
      engine::Object* content = &tiles.object();
      auto& grid = content->Add<engine::GridLayoutGroup>();
      grid.cellSize = kTile;
      grid.spacing = {16, 16};
      grid.columns = game::UpgradeWindow::kColumns;
      // Five tiles and their gaps, centred in the list.
      const float side = (700 - game::UpgradeWindow::kColumns * (kTile.x + 16) + 16) / 2;
      grid.padding = {side, side, 10, 10};
      AddTile(Widget(*content));
    }
  });
}

}  // namespace

void AddBuyWindows(kit::Catalogue& catalogue) {
  AddManageWindow(catalogue);
  AddUpgradeWindow(catalogue);
}

}  // namespace content
