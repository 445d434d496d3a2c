/*
 * Builds the publisher's banner, ad card, consent form and thanks card under one canvas, and shows
 * or hides them for the services. Everything is made hidden in one go when first needed; after
 * that, showing a dialog only switches its layer on. The buttons' listeners are attached once and
 * read the stored callback at the moment of the press, so each new ad or form only replaces that
 * callback. ShowAd and HideAd belong together, because the game's time is stopped between them.
 */
#include "content/dialogs/publisher_dialogs.h"

#include <string>
#include <utility>

#include "content/kit/widget.h"
#include "content/screens/look.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/tools/util.h"

namespace content::dialogs {
namespace {
using kit::Tone;
using kit::Widget;
namespace palette = kit::palette;

constexpr engine::vec2 kAdCardSize{640, 620};
constexpr engine::vec2 kBannerSize{750, 110};
constexpr engine::vec2 kConsentCardSize{660, 760};
constexpr engine::vec2 kThanksCardSize{560, 380};
constexpr engine::vec2 kLineBox{560, 70};
constexpr engine::vec2 kConsentTextBox{580, 300};
constexpr engine::vec2 kThanksTextBox{480, 90};
constexpr float kTitleSize = 48;
constexpr float kMarkSize = 30;
constexpr float kCountdownSize = 40;
constexpr engine::Color kAdBackdrop{0.16f, 0.18f, 0.26f, 1};
constexpr engine::Color kMarkColor{0.85f, 0.22f, 0.10f, 1};

// The backdrop of a dialog: every tap behind it lands here and goes no further.
void Blocker(Widget parent, engine::Color color) { parent.Panel("Blocker", {0, 0}, color).Stretch(-200); }

Widget Layer(Widget root, const char* name) {
  Widget layer(engine::Engine::Current().scene().Create(name, &root.object()));
  layer.Stretch();
  // Inactive from the start, so building the dialogs puts nothing on the screen.
  layer.object().SetActive(false);
  return layer;
}

// Places a freshly made widget and keeps the size it was made with: the kit's At() keeps the size of the last
// layout, which a widget made this frame does not have yet.
Widget Put(Widget widget, kit::Place place) {
  auto* rect = widget.object().Get<engine::RectTransform>();
  const engine::vec2 size = rect->sizeDelta;
  widget.At(place);
  rect->sizeDelta = size;
  return widget;
}

void OnClick(Widget button, std::function<void()> call) {
  button.object().Get<engine::Button>()->onClick.Add(std::move(call));
}

}  // namespace

PublisherDialogs::Parts& PublisherDialogs::Built() {
  // A set root means that all the layers are built, and later calls return the same parts.
  if (parts_.root) return parts_;
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::Object& rootObject = scene.Create(kRootName);
  // Keeps the dialogs through a change of scene, so the stored parts stay usable.
  scene.KeepOnClear(rootObject);
  rootObject.Add<engine::Canvas>().sortOrder = kSortOrder;
  Widget root(rootObject);
  root.Stretch();
  parts_.root = rootObject;
  // In drawing order: a full-screen ad covers the banner.
  BuildBanner(root);
  BuildAdCard(root);
  BuildConsentForm(root);
  BuildThanks(root);
  return parts_;
}

void PublisherDialogs::BuildBanner(Widget root) {
  // The layer spans the screen but draws nothing; only the strip takes taps.
  Widget banner = Layer(root, "Banner");
  auto strip = Put(banner.Panel("Strip", kBannerSize, kAdBackdrop), kit::Bottom(0));
  Put(strip.Label("Mark", kPlaceholderMark, kMarkSize, palette::kPaper), kit::Center()).Size(kLineBox);
  parts_.banner = banner.object();
  // Kept apart from the layer: SetBanner resizes the strip but switches the whole layer.
  parts_.bannerStrip = strip.object();
}

void PublisherDialogs::BuildAdCard(Widget root) {
  Widget ad = Layer(root, "AdCard");
  Blocker(ad, kAdBackdrop);
  auto card = ad.Card("Card", kAdCardSize);
  Put(look::Sprite(card, "Icon", "ad_play", 116), kit::Top(40));
  parts_.adTitle = Put(card.Label("Title", "Advertisement", kTitleSize), kit::Top(180)).Size(kLineBox).text();
  Put(card.Label("Mark", kPlaceholderMark, kMarkSize, kMarkColor), kit::Top(260)).Size(kLineBox);
  parts_.countdown = Put(card.Label("Countdown", "", kCountdownSize), kit::Top(340)).Size(kLineBox).text();
  // The press runs a copy, because the callback may call HideAd, which clears closeAd_ while the
  // function is still running. The card does not close itself; that is left to the callback, and
  // with none set the press does nothing.
  OnClick(Put(card.Button("btnClose", "Close", Tone::Quiet), kit::Bottom(50)), [this] {
    if (auto close = closeAd_) close();
  });
  parts_.ad = ad.object();
}

void PublisherDialogs::BuildConsentForm(Widget root) {
  Widget consent = Layer(root, "ConsentForm");
  Blocker(consent, palette::kDim);
  auto form = consent.Card("Card", kConsentCardSize);
  Put(look::Sprite(form, "Icon", "lock", 96), kit::Top(32));
  Put(form.Label("Title", "Your privacy", kTitleSize), kit::Top(150)).Size(kLineBox);
  Put(form.Paragraph("We and our partners use data from this device to measure the game and to show ads. "
                     "Accept to allow personalised ads, or decline to see only ads that do not use your data.",
                     kConsentTextBox),
      kit::Top(240));
  // The form has no other way out: both buttons lead to Answer, and the blocker behind the card
  // holds back all other taps.
  OnClick(Put(form.Button("btnDecline", "Decline", Tone::Quiet), kit::BottomLeft(50)), [this] { Answer(false); });
  OnClick(Put(form.Button("btnAccept", "Accept", Tone::Go), kit::BottomRight(50)), [this] { Answer(true); });
  parts_.consent = consent.object();
}

void PublisherDialogs::BuildThanks(Widget root) {
  Widget thanks = Layer(root, "Thanks");
  Blocker(thanks, palette::kDim);
  auto card = thanks.Card("Card", kThanksCardSize);
  Put(card.Label("Title", "Thank you!", kTitleSize), kit::Top(50)).Size(kLineBox);
  Put(card.Paragraph("Thanks for rating the ride.", kThanksTextBox), kit::Top(140));
  OnClick(Put(card.Button("btnOk", "OK", Tone::Go), kit::Bottom(40)), [this] {
    if (parts_.thanks) parts_.thanks->SetActive(false);
  });
  parts_.thanks = thanks.object();
}

// Each of these accessors builds the dialogs if need be, so the object exists, hidden, even before
// anything was shown.
engine::Object& PublisherDialogs::adCard() { return *Built().ad; }
engine::Object& PublisherDialogs::banner() { return *Built().banner; }
engine::Object& PublisherDialogs::consentForm() { return *Built().consent; }
engine::Object& PublisherDialogs::thanks() { return *Built().thanks; }

void PublisherDialogs::ShowAd(services::AdCard card, std::function<void()> onCloseButton) {
  Parts& parts = Built();
  // A second call while a card is up replaces the earlier callback without calling it.
  closeAd_ = std::move(onCloseButton);
  rewarded_ = card == services::AdCard::Rewarded;
  framework::Util::SetText(parts.adTitle.get(), rewarded_ ? "Rewarded ad" : "Advertisement");
  // Otherwise the last countdown of the previous ad would show until the first SetAdCountdown.
  parts.countdown->text.clear();
  parts.ad->SetActive(true);
  // Time stands still under the card, as it would under a real ad that takes the screen.
  auto& time = engine::Engine::Current().time();
  // Only the first ShowAd records the scale. With a game at 1, a second call would find 0, and
  // HideAd would then restore 0 and leave the game frozen.
  if (!heldTimeScale_) heldTimeScale_ = time.timeScale();
  time.SetTimeScale(0);
}

// The wording follows the card last given to ShowAd: for 5 seconds, a rewarded card reads "Reward
// in 5 s" and any other "Closes in 5 s".
void PublisherDialogs::SetAdCountdown(int seconds) {
  Parts& parts = Built();
  const framework::Value left[] = {seconds};
  framework::Util::SetTextFormat(parts.countdown.get(), rewarded_ ? "Reward in {0} s" : "Closes in {0} s", left);
}

// Works on the parts directly and not through Built, so hiding an ad that never showed builds
// nothing. A repeated call finds no held scale and leaves the game's time alone.
void PublisherDialogs::HideAd() {
  closeAd_ = nullptr;
  if (parts_.ad) parts_.ad->SetActive(false);
  if (heldTimeScale_) engine::Engine::Current().time().SetTimeScale(*heldTimeScale_);
  heldTimeScale_.reset();
}

void PublisherDialogs::SetBanner(bool shown, float heightPixels) {
  Parts& parts = Built();
  // The strip is as tall as the service's banner; the canvas is scaled to the window, so its units are not pixels.
  const float scale = parts.root->Get<engine::Canvas>()->scale();
  // A banner of 100 pixels on a canvas scaled by 2 becomes 50 units high; the width stays fixed.
  // Without a positive height, or before the canvas has a scale, the strip keeps its last size,
  // which also avoids a division by zero.
  if (heightPixels > 0 && scale > 0)
    parts.bannerStrip->Get<engine::RectTransform>()->sizeDelta = {kBannerSize.x, heightPixels / scale};
  parts.banner->SetActive(shown);
}

void PublisherDialogs::ShowConsentForm(std::function<void(bool consented)> onDone) {
  consentDone_ = std::move(onDone);
  Built().consent->SetActive(true);
}

void PublisherDialogs::Answer(bool consented) {
  // Hidden before the callback runs, so a form that the callback opens again stays on the screen.
  if (parts_.consent) parts_.consent->SetActive(false);
  // Taken first: the answer may open the form again.
  if (auto done = std::exchange(consentDone_, nullptr)) done(consented);
}

void PublisherDialogs::ShowThanks() { Built().thanks->SetActive(true); }

// The instance belongs to the engine's services; callers hold a reference and free nothing.
PublisherDialogs& MakePublisherDialogs(engine::Engine& engine) { return engine.services().Get<PublisherDialogs>(); }

}  // namespace content::dialogs
