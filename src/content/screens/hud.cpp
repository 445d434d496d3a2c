// The heads-up display: the top bar with the wallet, and the main screen around the train. Everything sits at
// the edges so the train in the middle stays clear, and only the buttons catch taps.
#include "content/screens/hud.h"

#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "framework/anim/anim_components.h"
#include "framework/view/view_helpers.h"
#include "progression/rewards/ad_reward_window.h"
#include "screens/main/main_go_to_new_carriage_button.h"
#include "screens/main/main_window.h"
#include "screens/top/top_data_window.h"

namespace content {
namespace {
using kit::Place;
using kit::Widget;
using look::NoTaps;
using look::colors::kClear;
namespace palette = kit::palette;

constexpr float kBarTop = 18;
constexpr engine::vec2 kPill{270, 76};
constexpr float kBottomMargin = 26;
constexpr engine::vec2 kHudButton{160, 150};
// Inside a HUD button's rounded edge: the longest caption ("Управление") shrinks, and the others with it.
constexpr float kCaptionMargin = 12;

// A cream pill with an icon on the left, a counting label, and a "+" that opens the shop.
void WalletPill(Widget bar, std::string_view name, std::string_view sprite, bool whole, Place place) {
  Widget pill = bar.Panel(name, kPill, palette::kCream, 38).At(place);
  NoTaps(pill);
  auto& edge = pill.object().Add<engine::OutlineEffect>();
  edge.effectColor = palette::kCreamEdge;
  edge.effectDistance = {2, -3};
  look::Sprite(pill, "imgIcon", sprite, 70).At({{0, 0.5f}, {-14, 2}});
  // Between the icon and the "+", clear of both: a long amount shrinks rather than run under either.
  Widget amount = pill.Number("Text", "0", 38).At(kit::Center({-1, 0})).Size({120, 56});
  if (whole)
    amount.object().Add<framework::AnimIntText>();
  else
    amount.object().Add<framework::AnimText>();
  Widget add = look::Pressable(pill, "BtnAdd", {58, 58}, look::colors::kGreen, look::colors::kGreenLip, 29);
  add.At(kit::Right(8));
  look::Sprite(add, "Plus", "plus", 44).At(kit::Center({0, 3}));
}

void AddTopDataWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::TopDataWindow>({}, [](Widget root) {
    Widget top = root.Panel("Root", {0, 110}, kClear);
    top.object().Get<engine::RectTransform>()->anchorMin = {0, 1};
    top.object().Get<engine::RectTransform>()->anchorMax = {1, 1};
    top.object().Get<engine::RectTransform>()->pivot = {0.5f, 1};
    top.object().Get<engine::RectTransform>()->anchoredPosition = {0, -kBarTop};
    NoTaps(top);
    Widget bar = top.Panel("BG", {0, 0}, kClear);
    bar.Stretch();
    NoTaps(bar);
    WalletPill(bar, "Coin", "money", false, {{0, 0.5f}, {44, 0}});
    WalletPill(bar, "Diamond", "diamond_4001", true, {{0, 0.5f}, {44 + kPill.x + 36, 0}});
    Widget gear = look::Pressable(bar, "Settings", {84, 84}, palette::kCream, palette::kCreamEdge, 42);
    gear.At(kit::Right(24));
    look::Sprite(gear, "Gear", "gear", 60).At(kit::Center({0, 2}));
  });
}

// A round HUD button with its picture and caption, and a red badge "Tip".
Widget HudButton(Widget parent, std::string_view name, std::string_view icon, std::string_view caption) {
  Widget button = look::Pressable(parent, name, kHudButton, palette::kCream, palette::kCreamEdge, 40);
  look::Sprite(button, "Icon", icon, 80).At(kit::Center({0, 18}));
  button.Label("txt", caption, 28, palette::kInk).At(kit::Bottom(10)).Size({kHudButton.x - 2 * kCaptionMargin, 40});
  look::Badge(button, "Tip").At({{1, 1}, {8, 8}});
  return button;
}

void AddBottom(Widget root) {
  Widget bottom = root.Panel("Bottom", {0, 190}, kClear);
  auto* rect = bottom.object().Get<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 0};
  rect->pivot = {0.5f, 0};
  rect->anchoredPosition = {0, kBottomMargin};
  NoTaps(bottom);
  HudButton(bottom, "btnShop", "shop", "Shop").At(kit::Center({-270, 0}));
  Widget missions = HudButton(bottom, "btnMisson", "missions", "Missions").At(kit::Center({-90, 0}));
  if (engine::Object* tip = missions.object().Find("Tip")) {
    Widget badge(*tip);
    badge.Number("Text", "1", 26, palette::kPaper).At(kit::Center()).Size({40, 36});
  }
  // The hint over the mission button, kept up to date by code and hidden on the main screen.
  Widget details = look::Pressable(missions, "btnMissonDetails", {360, 80}, palette::kCream, palette::kCreamEdge, 30);
  details.At({{0.5f, 1}, {0, 100}});
  details.Paragraph("", {260, 64}, "Text").At(kit::Center({20, 0}));
  look::Sprite(details, "Misson", "missions", 52).At(kit::Left(16));
  look::Sprite(details, "Tick", "tick", 52).At(kit::Left(16));
  HudButton(bottom, "btnMap", "map", "Map").At(kit::Center({90, 0}));
  HudButton(bottom, "btnManager", "manage", "Manage").At(kit::Center({270, 0}));
  // The rewarded-ad offers stand in a row above the buttons, on the right, while each is offered.
  Widget ads = bottom.Panel("ADS", {330, 120}, kClear).At({{1, 1}, {-20, 130}});
  NoTaps(ads);
  auto& row = ads.object().Add<engine::HorizontalLayoutGroup>();
  row.spacing = 14;
  row.childAlignment = engine::Alignment::MiddleRight;
  const struct {
    game::RewardItemType type;
    const char* name;
    const char* icon;
  } offers[] = {{game::RewardItemType::MoneyUp, "MoneyUp", "coin_bag"},
                {game::RewardItemType::SpeedUp, "SpeedUp", "speed_up"},
                {game::RewardItemType::IncomeUp, "IncomeUp", "income_up"}};
  for (const auto& offer : offers) {
    Widget button = look::Pressable(ads, offer.name, {100, 100}, look::colors::kGreen, look::colors::kGreenLip, 50);
    look::Sprite(button, "Icon", offer.icon, 62).At(kit::Center({0, 6}));
    look::Sprite(button, "Ad", "ad_play", 40).At({{1, 1}, {6, 6}});
    Widget schedule = button.Panel("schedule", {80, 12}, look::colors::kTrack, 6).At(kit::Bottom(8));
    NoTaps(schedule);
    Widget left = schedule.Panel("schedule (1)", {0, 0}, palette::kPaper, 6);
    left.Stretch(2);
    NoTaps(left);
    auto& fill = *left.object().Get<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    button.object().Add<game::BottomAdItemVeiw>().rewardItemType = offer.type;
    button.object().SetActive(false);
  }
}

// The boosts that run: a pill with the boost's picture and the time it has left.
void AddLeftPanel(Widget root) {
  Widget left = root.Panel("LeftPanel", {150, 300}, kClear).At({{0, 1}, {24, -290}});
  NoTaps(left);
  auto& column = left.object().Add<engine::VerticalLayoutGroup>();
  column.spacing = 10;
  const struct {
    game::RewardItemType type;
    const char* name;
    const char* icon;
  } boosts[] = {{game::RewardItemType::IncomeUp, "IncomeUp", "income_up"},
                {game::RewardItemType::SpeedUp, "SpeedUp", "speed_up"},
                {game::RewardItemType::ProfitUp, "ProfitUp", "profit_up"}};
  for (const auto& boost : boosts) {
    Widget pill = left.Panel(boost.name, {150, 64}, palette::kCream, 32);
    NoTaps(pill);
    Widget icon = pill.Panel("timeBg", {56, 56}, look::colors::kGreen, 28).At(kit::Left(4));
    NoTaps(icon);
    look::Sprite(icon, "Icon", boost.icon, 40).At(kit::Center());
    pill.Number("Text", "", 28).At(kit::Right(8)).Size({84, 44});
    pill.object().Add<game::LeftItemView>().rewardItemType = boost.type;
  }
}

void AddTime(Widget root) {
  Widget time = root.Panel("Time", {260, 120}, palette::kCream, 30).At({{0, 1}, {24, -150}});
  NoTaps(time);
  auto& edge = time.object().Add<engine::OutlineEffect>();
  edge.effectColor = palette::kCreamEdge;
  edge.effectDistance = {2, -3};
  time.Number("Text", "08:00 AM", 34).At({{0, 1}, {70, -6}}).Size({180, 50});
  for (const auto& [state, icon] : {std::pair{"boarding", "station"}, {"get off", "walk"}, {"run", "train"}})
    look::Sprite(time, state, icon, 50).At({{0, 1}, {14, -6}});
  // One slot below the clock: the cleaning bar or the beds filled, sliding past each other.
  time.object().Add<engine::RectMask>();
  Widget clean = time.Panel("cleanTime", {236, 50}, kClear).At(kit::Bottom(8));
  NoTaps(clean);
  look::Sprite(clean, "Broom", "broom", 42).At(kit::Left(2));
  NoTaps(clean.Panel("Track", {184, 30}, look::colors::kTrack, 15).At(kit::Right(2)));
  Widget fill = clean.Panel("Slider", {176, 22}, look::colors::kFill, 11).At(kit::Right(6));
  NoTaps(fill);
  auto& bar = *fill.object().Get<engine::Image>();
  bar.type = engine::Image::Type::Filled;
  bar.fillAmount = 0;
  clean.Number("Text", "", 22).At(kit::Center()).object().SetActive(false);
  Widget people = time.Panel("People", {236, 50}, kClear).At(kit::Bottom(8));
  NoTaps(people);
  look::Sprite(people, "Bed", "bed", 44).At(kit::Left(2));
  people.Number("Text", "0/0", 32).At(kit::Center({24, 0})).Size({170, 46});
}

void AddRightPanel(Widget root) {
  Widget right = root.Panel("RightPanel", {150, 400}, kClear).At({{1, 1}, {-20, -150}});
  NoTaps(right);
  Widget face = look::Pressable(right, "btnSatisfaction", {110, 110}, palette::kCream, palette::kCreamEdge, 55);
  face.At(kit::Top(0));
  Widget faces = face.Panel("Expression", {90, 90}, kClear).At(kit::Center({0, 2}));
  NoTaps(faces);
  look::Sprite(faces, "Happy", "face_happy", 84).At(kit::Center());
  look::Sprite(faces, "common", "face_common", 84).At(kit::Center());
  look::Sprite(faces, "Sad", "face_sad", 84).At(kit::Center());
  look::Badge(face, "Tip").At({{1, 1}, {6, 6}});
  // The toast of a resolved complaint slides in from the right edge, under the face.
  Widget option = right.Panel("OptionBG", {0, 0}, kClear).At({{1, 1}, {0, -130}});
  NoTaps(option);
  Widget toast = option.Panel("Opinion", {440, 130}, kClear).At({{1, 1}, {0, 0}});
  NoTaps(toast);
  Widget bg = look::Row(toast, "BG", {440, 130});
  bg.Stretch();
  bg.Paragraph("", {300, 64}, "Content").At({{0, 1}, {20, -8}});
  Widget schedule = bg.Panel("Schedule", {300, 40}, kClear).At({{0, 0}, {20, 8}});
  NoTaps(schedule);
  schedule.Number("name", "", 24, look::colors::kSoftInk).At(kit::Left(0)).Size({170, 36});
  schedule.Number("TimeTXT", "", 24, look::colors::kSoftInk).At(kit::Right(0)).Size({120, 36});
  Widget finish = bg.Panel("Finish", {90, 90}, kClear).At(kit::Right(16));
  NoTaps(finish);
  look::Sprite(finish, "Check", "tick", 66).At(kit::Center());
  look::Pressable(bg, "BtnGO", {90, 60}, palette::kOrange, palette::kOrangeLip)
      .At(kit::Right(16))
      .object()
      .SetActive(false);
}

void AddNewCarriageButton(Widget root) {
  // It hides by sliding its own width and 20 more to the left: nearer the edge than that, and with nothing of it
  // sticking out to the right, so that no sliver is left on screen.
  Widget button = look::Pressable(root, "btnGoToNewCarriage", {300, 120}, palette::kCream, palette::kCreamEdge, 34);
  button.At({{0, 0}, {game::MainGoToNewCarriageButton::HideExtraOffsetX, 260}});
  button.object().Add<game::MainGoToNewCarriageTipColorConfig>();
  look::Sprite(button, "Icon", "", 84).At(kit::Left(12));
  button.Label("txtName", "", 30).At({{0, 1}, {108, -14}}).Size({170, 44});
  look::Sprite(button, "Coin", "money", 36).At({{0, 0}, {106, 18}});
  button.Number("txtCost", "0", 32).At({{0, 0}, {146, 14}}).Size({140, 44});
  Widget tip = button.Panel("Tip", {54, 54}, engine::Color{0, 1, 0, 1}, 27).At({{1, 1}, {-8, 40}});
  NoTaps(tip);
  look::Sprite(tip, "Misson (2)", "tip_arrow", 36).At(kit::Center());
  tip.object().Add<framework::LoopScaleAnim>();
}

void AddMainWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::MainWindow>({}, [](Widget window) {
    Widget root = window.Panel("Root", {0, 0}, kClear);
    root.Stretch();
    NoTaps(root);
    AddTime(root);
    AddBottom(root);
    AddLeftPanel(root);
    AddRightPanel(root);
    AddNewCarriageButton(root);
  });
}

}  // namespace

void AddHud(kit::Catalogue& catalogue) {
  AddTopDataWindow(catalogue);
  AddMainWindow(catalogue);
}

}  // namespace content
