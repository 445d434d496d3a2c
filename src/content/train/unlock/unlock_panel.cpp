#include "content/train/unlock/unlock_panel.h"

#include "content/kit/catalogue.h"
#include "content/kit/widget.h"
#include "content/screens/look.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {
using kit::Widget;
using look::NoTaps;
namespace palette = kit::palette;

constexpr engine::vec2 kCard{620, 300};
// Canvas pixels to world units: the card stands about 7.4 wide, most of a carriage's width.
constexpr float kWorldScale = 0.012f;
constexpr engine::vec2 kButton{186, 104};
constexpr engine::Color kAdFace{0.16f, 0.66f, 0.62f, 1};
constexpr engine::Color kAdLip{0.09f, 0.45f, 0.42f, 1};
constexpr engine::Color kBadge{0.22f, 0.52f, 0.86f, 1};
constexpr engine::Color kSoftInk{0.48f, 0.38f, 0.30f, 1};
constexpr engine::Color kPictureBack{0.96f, 0.89f, 0.75f, 1};

// A world canvas takes taps through a collider over each button; the panel's controller fits it to the layout.
void Tappable(Widget button) { button.object().Add<engine::BoxCollider>(); }

// The row's picture: the type's icon (set by the row) and, on a blue badge, how many of the type are bought.
void AddPicture(Widget card) {
  Widget picture = card.Panel("staff", {160, 160}, kPictureBack, 32).At(kit::Left(22));
  NoTaps(picture);
  Widget icon = picture.Panel("Not hired", {130, 130}, palette::kPaper);
  icon.At(kit::Center());
  icon.object().Get<engine::Image>()->preserveAspect = true;
  NoTaps(icon);
  Widget count = picture.Panel("staff (1)", {84, 44}, kBadge, 22).At({{1, 0}, {16, -12}});
  NoTaps(count);
  count.Number("txtName (2)", "0/1", 28, palette::kPaper).At(kit::Center()).Size({78, 40});
}

void AddTexts(Widget card) {
  card.Label("txtName", "", 40).At({{0, 1}, {200, -22}}).Size({396, 52});
  if (auto* title = card.object().Find("txtName")) {
    auto* rect = title->Get<engine::RectTransform>();
    rect->pivot = {0, 1};
  }
  Widget detail = card.Paragraph("", {396, 64}, "txtName (1)");
  detail.At({{0, 1}, {200, -76}});
  detail.object().Get<engine::RectTransform>()->pivot = {0, 1};
  detail.text().color = kSoftInk;
  detail.text().maxSize = 28;
}

// The orange buy button: its caption, the coin and price, and the MAX mark shown once every carriage is bought.
void AddBuyButton(Widget card) {
  Widget hire = card.Button("btnHire", "", kit::Tone::Go, kButton).At(kit::BottomRight(26));
  if (auto* blank = hire.object().Find("Text")) blank->SetActive(false);
  hire.Label("txt", "Buy", 28, palette::kPaper).At(kit::Top(6)).Size({kButton.x - 16, 36}).Rimmed();
  look::Sprite(hire, "imgCost", "money", 38).At({{0, 0}, {8, 6}});
  hire.Number("txtCount", "0", 36, palette::kPaper).At({{0.5f, 0}, {18, 8}}).Size({kButton.x - 64, 46});
  Widget max = hire.Label("imgMax", "MAX", 44, palette::kPaper).At(kit::Center()).Size({kButton.x - 20, 64});
  max.object().SetActive(false);
  Tappable(hire);
}

// The ad button, teal so that it never reads as the buy button.
void AddAdButton(Widget card) {
  Widget ad = card.Button("btnADS", "", kit::Tone::Go, kButton).At({{1, 0}, {-(26 + kButton.x + 16), 26}});
  ad.object().Get<engine::RectTransform>()->pivot = {1, 0};
  ad.object().Get<engine::Image>()->color = kAdFace;
  ad.object().Get<engine::ShadowEffect>()->effectColor = kAdLip;
  if (auto* blank = ad.object().Find("Text")) blank->SetActive(false);
  // Pictures alone say "a video unlocks it" in every language.
  look::Sprite(ad, "imgAD", "ad_play", 50).At({{0.5f, 0.5f}, {-30, 4}});
  look::Sprite(ad, "imgUnlock", "unlock", 50).At({{0.5f, 0.5f}, {30, 4}});
  Tappable(ad);
}

void BuildPanel(engine::Object& root) {
  Widget panel(root);
  panel.Size(kCard);
  // The panel hangs from its foot away from the train, so its top edge stays clear of the last carriage.
  root.Get<engine::RectTransform>()->pivot = {0.5f, 1};
  auto& canvas = root.Add<engine::Canvas>();
  canvas.space = engine::Canvas::Space::World;
  canvas.referenceSize = kCard;
  root.transform().SetLocalScale(engine::vec3{kWorldScale});
  Widget card = panel.Card("BG", kCard);
  card.Stretch();
  NoTaps(card);
  // The row's parts lie on the panel itself, where the row and its controller look for them.
  AddPicture(panel);
  AddTexts(panel);
  AddAdButton(panel);
  AddBuyButton(panel);
}

}  // namespace

void AddUnlockPanel(engine::Engine& engine) {
  kit::Catalogue catalogue(engine);
  catalogue.AddPrefab("Other/UnlockUI", BuildPanel);
}

}  // namespace content
