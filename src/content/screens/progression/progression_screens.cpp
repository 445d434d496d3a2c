#include "content/screens/progression/progression_screens.h"

#include <string_view>

#include "content/kit/catalogue.h"
#include "content/screens/look.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "progression/rate/rate_mgr.h"
#include "progression/rewards/ad_reward_window.h"
#include "progression/rewards/show_fly_effect_mgr.h"

namespace content {
namespace {

using kit::Place;
using kit::Tone;
using kit::Widget;
using look::NoTaps;
namespace palette = kit::palette;

constexpr engine::vec2 kRewardCard{620, 700};
constexpr engine::vec2 kRateCard{600, 440};
constexpr engine::vec2 kWideButton{420, 110};
constexpr engine::vec2 kPriceButton{240, 110};
constexpr float kTitleBand = 96;
constexpr float kHeroIcon = 120;
// A drawn icon fills its square where a glyph leaves a margin: it stands a little larger to match.
constexpr float kDrawnScale = 1.2f;
constexpr engine::Color kClear{0, 0, 0, 0};
constexpr engine::Color kRibbon{0.98f, 0.66f, 0.25f, 1};
constexpr engine::Color kRed{0.90f, 0.22f, 0.20f, 1};

// The card's ribbon with the window's title and its round close button.
void TitleBand(Widget card, std::string_view title) {
  Widget band = card.Panel("TitleBg", {kRewardCard.x - 40, kTitleBand}, kRibbon, 30).At(Place{{0.5f, 1}, {0, -20}});
  NoTaps(band);
  band.Label("Title", title, 44, palette::kPaper).At(kit::Center()).Size({440, 70});
  Widget close = band.Panel("btnClose", {76, 76}, kRed, 38).At(kit::Right(10));
  kit::MakePressable(close.object());
  close.Number("X", "×", 48, palette::kPaper).At(kit::Center({0, 3})).Size({60, 60});
}

// A face of the window: its picture at the top and what it offers; the buttons are placed by the caller.
Widget Face(Widget card, std::string_view name, std::string_view offer) {
  Widget face = card.Panel(name, {kRewardCard.x, kRewardCard.y - kTitleBand - 20}, kClear).At(kit::Bottom(0));
  NoTaps(face);
  face.Paragraph(offer, {520, 120}, "Describe").At(kit::Top(175));
  return face;
}
// A boost's or a guest's face shows its icon from the atlas, as the offer on the main screen does.
Widget BoostFace(Widget card, std::string_view name, std::string_view icon, std::string_view offer) {
  Widget face = Face(card, name, offer);
  look::Sprite(face, "Icon", icon, kHeroIcon * kDrawnScale).At(kit::Top(10));
  return face;
}

// An atlas icon at the left end of a button, with the caption moved over to start beside it.
void LeadingIcon(Widget button, std::string_view name, std::string_view icon, float size, float margin) {
  look::Sprite(button, name, icon, size).At(kit::Left(margin));
  if (engine::Object* caption = button.object().Find("Text")) {
    // The caption is stretched over the button: its left edge moves, its right edge stays.
    auto& rect = *caption->Get<engine::RectTransform>();
    const float room = margin + size;
    rect.sizeDelta.x -= room;
    rect.anchoredPosition.x += room / 2;
  }
}

// An orange button whose caption says an ad plays first.
Widget AdButton(Widget face, std::string_view name, std::string_view caption) {
  Widget button = face.Button(name, caption, Tone::Go, kWideButton).At(kit::Bottom(40));
  LeadingIcon(button, "Ad", "ad_play", 56, 14);
  return button;
}

void AddMoneyFace(Widget card) {
  Widget face = BoostFace(card, "Money", "coin_bag", "The passengers left a tip. Watch a short ad to collect it.");
  Widget cash = face.Panel("BG", {360, 90}, palette::kPaper, 40).At(kit::Top(310));
  NoTaps(cash);
  Widget amount = cash.Panel("Image_Cash", {360, 90}, kClear).At(kit::Center());
  NoTaps(amount);
  look::Sprite(amount, "Coin", "money", 60).At(kit::Left(16));
  amount.Number("txtCount", "0", 48).At(kit::Center({30, 0})).Size({240, 70});
  AdButton(face, "btnCollect", "Collect");
}

void AddWaiterFace(Widget card) {
  Widget face = BoostFace(card, "Waiter", "upgrade_Waiter", "");
  face.Paragraph("", {520, 90}, "Describe_Money").At(kit::Top(175));
  Widget count = face.Panel("BG", {360, 70}, palette::kPaper, 34).At(kit::Top(290));
  NoTaps(count);
  count.Paragraph("", {330, 60}, "Describe_Money").At(kit::Center());
  Widget ad = face.Button("btnADS", "Free", Tone::Go, kPriceButton).At(Place{{0.5f, 0}, {-135, 40}});
  LeadingIcon(ad, "Ad", "ad_play", 50, 10);
  // The gem price: orange while affordable, and a grey twin in its place while the gems fall short.
  for (auto [name, tone] : {std::pair{"btnD", Tone::Go}, std::pair{"btnD_Block", Tone::Quiet}}) {
    Widget gems = face.Button(name, "", tone, kPriceButton).At(Place{{0.5f, 0}, {135, 40}});
    look::Sprite(gems, "Gem", "diamond_4001", 52).At(kit::Left(14));
    gems.Number("txtCount", "0", 42, palette::kPaper).At(kit::Center({24, 0})).Size({150, 70}).Rimmed();
  }
}

void AddAdRewardWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::ADRewardWindow>(kit::kPopup, [](Widget window) {
    Widget root = window.Panel("Root", kRewardCard, kClear).At(kit::Center());
    NoTaps(root);
    Widget card = root.Card("Card", kRewardCard).At(kit::Center());
    // The faces hang from the root, as the window finds them, laid over the card.
    Widget faces(root.object());
    TitleBand(faces, "Reward");
    AddMoneyFace(faces);
    AdButton(BoostFace(faces, "Speed", "speed_up", "Everyone walks and the train rides twice as fast for 3 minutes."),
             "btnSpeed", "Go faster");
    AdButton(BoostFace(faces, "Income", "income_up", "Every coin the passengers pay counts twice for 3 minutes."),
             "btnIncome", "Double it");
    AdButton(BoostFace(faces, "RichMan", "guest_Rich",
                       "A very important guest wants a ride and pays handsomely. Let them board?"),
             "btnCollect", "Welcome");
    AddWaiterFace(faces);
    (void)card;
  });
}

void AddRateWindow(kit::Catalogue& catalogue) {
  catalogue.AddWindow<game::RateWindow>(kit::kPopup, [](Widget window) {
    Widget root = window.Panel("Root", kRateCard, kClear).At(kit::Center());
    NoTaps(root);
    Widget card = root.Card("BG", kRateCard).At(kit::Center());
    look::Sprite(card, "Stars", "star", 90 * kDrawnScale).At(kit::Top(24));
    card.Paragraph("Do you enjoy the ride?", {520, 120}).At(kit::Top(170));
    card.Button("btnNo", "Not now", Tone::Quiet).At(kit::BottomLeft(40));
    card.Button("btnYes", "Rate", Tone::Go).At(kit::BottomRight(40));
  });
}

void AddFlyIcon(kit::Catalogue& catalogue) {
  catalogue.AddUIPrefab(game::ShowFlyEffectMgr::kFlyTemplate, [](Widget root) {
    root.Size({72, 72});
    Widget icon = root.Panel(game::UIFLyProxy::kIconPath, {72, 72}, palette::kPaper);
    NoTaps(icon);
    icon.object().Get<engine::Image>()->preserveAspect = true;
  });
}

}  // namespace

void AddProgressionScreens(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  AddAdRewardWindow(catalogue);
  AddRateWindow(catalogue);
  AddFlyIcon(catalogue);
}

}  // namespace content
