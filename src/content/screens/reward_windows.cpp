// The windows that take the player further: the world map, the missions, the offline earnings and the shop.
#include "content/screens/reward_windows.h"

#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/shop/shop_item_panel.h"
#include "screens/map/map_window.h"
#include "screens/mission/mission_window.h"
#include "screens/offline/offline_window.h"
#include "screens/shop/shop_window.h"

namespace content {
namespace {
using kit::Widget;
using look::FullRoot;
using look::NoTaps;
using look::colors::kClear;
namespace palette = kit::palette;

// ------------------------------------------------------------------------------------------------------- map

// As tall as the list of the four worlds, so that no empty band is left beneath the last.
constexpr engine::vec2 kMapCard{690, 980};
// Its top edge above the screen's centre, where the other tall windows have theirs.
constexpr float kMapCardTop = 490;
constexpr engine::vec2 kWorldCard{620, 180};
constexpr float kWorldCardSpacing = 20;
constexpr float kWorldPicture = 150;
constexpr float kWorldPictureMargin = 14;
constexpr engine::Color kRail{0.45f, 0.42f, 0.40f, 1};
constexpr engine::Color kSleeper{0.62f, 0.43f, 0.27f, 1};
// The unlock rule is the card's footnote, two lines in a short box: a family of its own, so that it shrinks
// without taking the descriptions above it along.
constexpr float kConditionSize = 26;

// The line that runs up from a world's picture to the picture of the world before it, over the gap between
// their cards. It is drawn with the later card, so the earlier card never covers it; above the first card it
// runs out of the list's view.
void AddTrackToTheWorldBefore(Widget card) {
  const float margin = (kWorldCard.y - kWorldPicture) / 2;
  const float length = 2 * margin + kWorldCardSpacing;
  constexpr float kGauge = 26, kRailWidth = 5, kSleeperPitch = 16;
  Widget track = card.Panel("Track", {kGauge + 18, length}, kClear);
  track.At({{0, 1}, {kWorldPictureMargin + kWorldPicture / 2 - (kGauge + 18) / 2, length - margin}});
  NoTaps(track);
  for (int i = 0; i * kSleeperPitch < length; ++i)
    NoTaps(track.Panel("Sleeper", {kGauge + 18, 7}, kSleeper, 2).At(kit::Top(4 + i * kSleeperPitch)));
  for (const float side : {-1.0f, 1.0f})
    NoTaps(track.Panel("Rail", {kRailWidth, length}, kRail).At(kit::Center({side * kGauge / 2, 0})));
}

void AddWorldCard(Widget panel) {
  Widget card = look::Row(panel, "Map_Blue", kWorldCard);
  AddTrackToTheWorldBefore(card);
  Widget train = card.Panel("Train", {kWorldPicture, kWorldPicture}, kClear).At(kit::Left(kWorldPictureMargin));
  NoTaps(train);
  look::Sprite(train, "staff", "", kWorldPicture).At(kit::Center());
  card.Label("Title", "", 36).At({{0, 1}, {178, -12}}).Size({260, 46});
  card.Paragraph("", {268, 68}, "Desc").At({{0, 1}, {174, -58}});
  // The lock covers the card but not its button.
  Widget lock = card.Panel("NOUnlockBG", {0, 0}, look::colors::kShade, 26);
  lock.Stretch();
  NoTaps(lock);
  lock.object().SetSiblingIndex(1);
  Widget condition = card.Paragraph("", {260, 44}, "Condition").At({{0, 0}, {178, 8}});
  auto& rule = *condition.object().Get<engine::Text>();
  rule.color = look::colors::kBadge;
  rule.size = rule.maxSize = kConditionSize;
  Widget go = look::Pressable(card, "btnOpening", {150, 96}, palette::kOrange, palette::kOrangeLip);
  go.At(kit::Right(18));
  go.Label("txt", "GO", 40, palette::kPaper).At(kit::Center()).Size({140, 60}).Rimmed();
  // The price with its coin, as on every other buy button.
  Widget price = go.Number("money", "0", 32, palette::kPaper).At(kit::Center({14, 0})).Size({116, 60}).Rimmed();
  look::Sprite(price, "icon", "money", 32).At({{0, 0}, {-32, 14}});
  // Under the caption and the price, so a closed button still tells what it costs.
  Widget closed = go.Panel("btnClosed", {0, 0}, look::colors::kLocked, 28);
  closed.Stretch();
  closed.object().SetAsFirstSibling();
  NoTaps(closed);
  look::CoinBurst(go).At(kit::Center());
  Widget here = card.Panel("Current location", {150, 70}, look::colors::kBlue, 30).At(kit::Right(18));
  NoTaps(here);
  here.Label("Here", "You are here", 24, palette::kPaper).At(kit::Center()).Size({140, 60});
}

void AddMapWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::MapWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", kMapCard, "World map");
    card.At(kit::Center({0, kMapCardTop - kMapCard.y / 2}));
    Widget common = card.Panel("Common", {0, 0}, kClear);
    common.Stretch();
    NoTaps(common);
    Widget view = common.Panel("BG", {kMapCard.x - 40, kMapCard.y - 120}, kClear).At(kit::Bottom(24));
    // The first card at the very top, so the track running up from it leaves the view at once.
    Widget panel = look::ScrollColumn(view, "panel", kWorldCardSpacing, {0, 0, 0, 60});
    // The window sets the list's height itself: one card's height and spacing each, and the padding.
    panel.object().Get<engine::ContentSizeFitter>()->fitHeight = false;
    AddWorldCard(panel);
  });
}

// --------------------------------------------------------------------------------------------------- missions

// Three rows fill the card; it stands low enough for its ribbon to clear the clock at the top left, and high
// enough to clear the bottom bar.
constexpr engine::vec2 kMissionCard{690, 790};
constexpr engine::vec2 kMissionRow{630, 200};
constexpr engine::vec2 kMissionCardOffset{0, -55};

void AddMissionWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::MissionWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", kMissionCard, "Missions");
    card.At(kit::Center(kMissionCardOffset));
    Widget missions = card.Panel("missions", {kMissionRow.x, kMissionCard.y - 140}, kClear).At(kit::Bottom(30));
    NoTaps(missions);
    missions.object().Add<engine::RectMask>();
    auto& column = missions.object().Add<engine::VerticalLayoutGroup>();
    column.spacing = 24;
    column.childAlignment = engine::Alignment::UpperCenter;
    Widget row = missions.Panel("mission_Bluemap", kMissionRow, kClear);
    NoTaps(row);
    Widget bg = look::Row(row, "BG", kMissionRow);
    bg.At(kit::Center());
    look::Sprite(bg, "Scroll", "missions", 72).At(kit::Left(14));
    bg.Paragraph("", {300, 100}, "Text").At({{0, 1}, {100, -14}});
    Widget award = bg.Panel("Award", {300, 56}, palette::kCream, 28).At({{0, 0}, {100, 16}});
    NoTaps(award);
    Widget layer = award.Panel("layer", {0, 0}, kClear);
    layer.Stretch();
    NoTaps(layer);
    Widget coins = layer.Number("Money", "0", 32).At(kit::Center({20, 0})).Size({220, 50});
    look::Sprite(coins, "Coin", "money", 40).At({{0, 0.5f}, {-30, 0}});
    Widget diamonds = layer.Number("Diamond", "0", 32).At(kit::Center({20, 0})).Size({220, 50});
    look::Sprite(diamonds, "Gem", "diamond_4001", 40).At({{0, 0.5f}, {-30, 0}});
    Widget collect = look::Pressable(bg, "btnCollect", {170, 100}, palette::kOrange, palette::kOrangeLip);
    collect.At({{1, 0.5f}, {-18, 16}});
    collect.Label("txt", "Collect", 32, palette::kPaper).At(kit::Center()).Size({160, 60});
    // While the mission runs, a grey "Go" covers the collect button and leads to the mission's upgrade.
    Widget go = look::Pressable(collect, "btnCollectUnactive", {170, 100}, look::colors::kBlue, look::colors::kBlueLip);
    go.At(kit::Center());
    go.Label("txt", "Go", 34, palette::kPaper).At(kit::Center()).Size({160, 60});
    // Under the button, how far the mission has come.
    Widget progress = look::Bar(bg, "Progress", "Fill", {170, 30}, look::colors::kGreen).At(kit::BottomRight(14));
    progress.Number("txt", "", 22, palette::kInk).Stretch();
  });
}

// ---------------------------------------------------------------------------------------------------- offline

constexpr engine::vec2 kOfflineCard{660, 870};
// How far a card's ribbon ends below the card's top.
constexpr float kRibbonDrop = 58;

void AddOfflineWindow(kit::Catalogue& catalogue) {
  kit::WindowStyle style = kit::kPopup;
  style.closeOnEmpty = false;  // the reward is taken by a button, never by a tap beside the card
  catalogue.AddWindow<game::OfflineWindow>(style, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", kOfflineCard, "Welcome back!", false);
    card.At(kit::Center());
    look::Sprite(card, "Train", "train", 120).At(kit::Top(90));
    Widget earned = card.Panel("missionsBg", {420, 100}, palette::kPaper, 36).At(kit::Top(230));
    NoTaps(earned);
    look::Sprite(earned, "Coin", "money", 70).At(kit::Left(20));
    earned.Number("txtCount", "0", 56).At(kit::Center({30, 0})).Size({300, 80});
    // The offer of offline managers, and the plain line that stands behind it once all are owned.
    Widget hide = card.Panel("Offline hide", {580, 150}, kClear).At(kit::Top(350));
    NoTaps(hide);
    hide.Paragraph("", {560, 120}, "title (1)").At(kit::Center());
    Widget offer = look::Row(card, "Offline manager", {580, 200}).At(kit::Top(350));
    offer.Paragraph("", {540, 80}, "title (1)").At(kit::Top(10));
    Widget hire = offer.Panel("missionsBg", {540, 96}, palette::kCream, 30).At(kit::Bottom(10));
    NoTaps(hire);
    look::Sprite(hire, "Manager", "shopManager_2001", 72).At(kit::Left(8));
    // Between the manager and the button, which keeps its own end of the strip.
    hire.Paragraph("Hire a manager to earn for longer", {280, 80}, "Offer").At({{0, 0.5f}, {104, 0}});
    Widget shop = look::Pressable(hire, "btnAD", {140, 72}, look::colors::kBlue, look::colors::kBlueLip);
    shop.At(kit::Right(10));
    shop.Label("txt", "Hire", 30, palette::kPaper).At(kit::Center()).Size({130, 50});

    Widget ad = look::Pressable(card, "btnAD", {270, 120}, look::colors::kGreen, look::colors::kGreenLip, 32);
    ad.At({{0.5f, 0}, {-150, 160}});
    look::Sprite(ad, "Play", "ad_play", 56).At(kit::Left(16));
    ad.Number("txt", "x2", 48, palette::kPaper).At(kit::Center({30, 0})).Size({160, 70});
    Widget gems = look::Pressable(card, "btnDiamond", {270, 120}, palette::kOrange, palette::kOrangeLip, 32);
    gems.At({{0.5f, 0}, {150, 160}});
    gems.Number("txt", "x3", 44, palette::kPaper).At({{0.5f, 1}, {0, -8}}).Size({160, 56}).Rimmed();
    look::Sprite(gems, "Gem", "diamond_4001", 40).At({{0.5f, 0}, {-40, 10}});
    gems.Number("txtCount", "30", 34, palette::kPaper).At({{0.5f, 0}, {20, 8}}).Size({100, 46});
    // Under the labels, so that a wallet short of gems still reads what the button would give.
    Widget short_ = gems.Panel("btnCollectUnactive", {0, 0}, look::colors::kLocked, 32);
    short_.Stretch();
    short_.object().SetAsFirstSibling();
    NoTaps(short_);
    // Taking the reward as it is: the ribbon's plain button at the foot of the card.
    if (engine::Object* ribbon = card.object().Find("TitleBg")) {
      // Blue, as a choice that costs nothing: grey would read as a button that cannot be pressed.
      Widget take =
          look::Pressable(Widget(*ribbon), "btnClose", {300, 84}, look::colors::kBlue, look::colors::kBlueLip);
      take.At({{0.5f, 0}, {0, kRibbonDrop - kOfflineCard.y + 36}});
      take.Label("txt", "Collect", 32, palette::kPaper).At(kit::Center()).Size({280, 56});
    }
  });
}

// ------------------------------------------------------------------------------------------------------- shop

constexpr engine::vec2 kShopCard{690, 1060};
constexpr float kShopCardDrop = 40;  // the centres under the screen's
constexpr engine::vec2 kShopList{kShopCard.x - 30, kShopCard.y - 90};
constexpr float kShopListDrop = 70;

// The buy button is wide enough for "Бесплатно" at a size the prices share with it, and the text column stops short
// of the button.
constexpr float kShopText = 216;
constexpr engine::vec2 kShopBuy{214, 90};

// One shop item: its picture, name and the detail its kind fills in, and the diamond price on the buy button.
void AddShopItem(Widget plane) {
  Widget item = plane.Panel("item", {600, 150}, kClear);
  NoTaps(item);
  Widget bg = look::Row(item, "BG", {600, 150});
  bg.Stretch();
  look::Sprite(bg, "bg", "", 110).At(kit::Left(16));
  bg.Label("txtTitle", "", 32).At({{0, 1}, {140, -14}}).Size({kShopText, 46});
  Widget des = bg.Panel("des", {kShopText, 70}, kClear).At({{0, 0}, {140, 10}});
  NoTaps(des);
  Widget time = des.Panel("Time", {kShopText, 70}, kClear).At(kit::Center());
  NoTaps(time);
  time.Number("txtCount", "", 30, look::colors::kSoftInk).At(kit::Left(0)).Size({kShopText, 50});
  Widget income = des.Panel("Income", {kShopText, 70}, kClear).At(kit::Center());
  NoTaps(income);
  income.Number("txtCount", "", 30, look::colors::kGreen).At(kit::Left(0)).Size({kShopText, 50});
  Widget gold = bg.Panel("Des", {kShopText, 70}, kClear).At({{0, 0}, {140, 10}});
  NoTaps(gold);
  gold.Number("txtGold", "", 30, look::colors::kSoftInk).At(kit::Left(0)).Size({kShopText, 50});
  Widget hiring = bg.Panel("Hiring", {kShopBuy.x, 70}, look::colors::kGreen, 30).At(kit::Right(20));
  NoTaps(hiring);
  hiring.Label("txt", "Hired", 30, palette::kPaper).At(kit::Center()).Size({kShopBuy.x - 10, 50});
  hiring.object().SetActive(false);
  Widget buy = look::Pressable(bg, "btnBuy", kShopBuy, palette::kOrange, palette::kOrangeLip);
  buy.At(kit::Right(20));
  look::Sprite(buy, "Gem", "diamond_4001", 40).At(kit::Left(12));
  buy.Number("txtCount", "0", 34, palette::kPaper).At(kit::Right(10)).Size({kShopBuy.x - 60, 50});
}

// A group of the shop: its heading, then its items, which the panel copies from the hidden "plane/item".
void AddShopGroup(Widget groups, framework::ShopType type, std::string_view name, std::string_view heading) {
  Widget group = groups.Panel(name, {620, 0}, kClear);
  NoTaps(group);
  auto& column = group.object().Add<engine::VerticalLayoutGroup>();
  column.spacing = 12;
  column.childAlignment = engine::Alignment::UpperCenter;
  group.object().Add<engine::ContentSizeFitter>();
  group.object().Add<game::ShopItemPanel>().shopType = type;
  // The rows of a group share their sizes, but not with the other groups: a long manager's name must not shrink
  // the time warps' short titles.
  group.object().Add<engine::TextSizeGroup>();
  group.Label("Heading", heading, 38, look::colors::kSoftInk).Size({600, 56});
  Widget plane = group.Panel("plane", {620, 0}, kClear);
  NoTaps(plane);
  auto& items = plane.object().Add<engine::VerticalLayoutGroup>();
  items.spacing = 14;
  items.childAlignment = engine::Alignment::UpperCenter;
  plane.object().Add<engine::ContentSizeFitter>();
  AddShopItem(plane);
}

void AddShopWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::ShopWindow>(kit::kPopup, [](Widget window) {
    Widget root = FullRoot(window);
    Widget card = look::WindowCard(root, "BG", kShopCard, "Shop", false);
    const engine::vec2 cardCentre{0, -kShopCardDrop};
    card.At(kit::Center(cardCentre));
    const engine::vec2 listCentre{0, -kShopListDrop};
    Widget scroll = root.Panel("Scroll", kShopList, kClear).At(kit::Center(listCentre));
    Widget groups = look::ScrollColumn(scroll, "groups", 30, {0, 0, 70, 40});
    AddShopGroup(groups, framework::ShopType::Offline, "Managers", "Offline managers");
    AddShopGroup(groups, framework::ShopType::Profit, "Profit", "Boosts");
    AddShopGroup(groups, framework::ShopType::TimeWarp, "TimeWarp", "Time warp");
    AddShopGroup(groups, framework::ShopType::Gem, "Gems", "Diamonds");
    // The list holds its close button, but the button stands on the ribbon as on every other window, out of the
    // list's mask: inside it the cards would slide under it.
    Widget close = look::CloseButton(scroll);
    close.At(kit::Center(cardCentre + look::RibbonCloseCentre(kShopCard) - listCentre));
    close.object().Get<engine::Image>()->maskable = false;
  });
}

}  // namespace

void AddRewardWindows(kit::Catalogue& catalogue) {
  AddMapWindow(catalogue);
  AddMissionWindow(catalogue);
  AddOfflineWindow(catalogue);
  AddShopWindow(catalogue);
}

}  // namespace content
