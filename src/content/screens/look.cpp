/*
 * Each builder here adds a panel under the parent it is given, styles it and returns the new
 * widget for the caller to place; WindowCard, BuyButton and ScrollColumn are assembled from the
 * smaller ones. Pictures, bars and rows are taken out of the hit test, so a tap on them falls
 * through to the pressable face or scroll view that holds them. Parts that appear later, such as
 * badges, the maximum mark and the coin burst, are built inactive and wait for other code to
 * switch them on.
 */
#include "content/screens/look.h"

#include "content/icons/icons.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/assets/local_asset_mgr.h"

namespace content::look {
namespace {

constexpr float kLip = 8;
constexpr float kRibbonHeight = 96;
constexpr engine::vec2 kCloseSize{76, 76};

// Dereferences without a check, so it is only for widgets that surely carry an Image, such as
// panels; NoTaps copes with those that have none.
engine::Image& ImageOf(Widget widget) { return *widget.object().Get<engine::Image>(); }

// A few coins fly up and fade when the burst is switched on, then it switches itself off.
class CoinBurstFx : public engine::Component {
 public:
  static constexpr float kSeconds = 0.7f;
  static constexpr float kRise = 90;

  // Runs each time the burst is switched on. Position and scale are reset first, so a replay
  // starts from the middle again and not from where the last flight ended.
  void OnEnable() override {
    auto& tweens = engine::Engine::Current().tweens();
    for (size_t i = 0; i < object().childCount(); ++i) {
      engine::Object& coin = object().child(i);
      // Centred for three coins: indices 0, 1 and 2 give -40, 0 and 40 sideways, and the odd index
      // rises 20 higher, to 110 against 90.
      const float spread = (static_cast<float>(i) - 1.0f) * 40.0f;
      coin.transform().SetLocalPosition(engine::vec3{0});
      coin.transform().SetLocalScale(engine::vec3{0.4f});
      tweens.Move(coin, engine::vec3{spread, kRise + 20 * static_cast<float>(i % 2), 0}, kSeconds, engine::Space::Local)
          .SetEase(engine::Ease::OutCubic)
          .SetUnscaled();
      tweens.Scale(coin, 1.0f, kSeconds / 2).SetEase(engine::Ease::OutBack).SetUnscaled();
    }
    // This timer lasts as long as the flight. Its callback holds a handle to the object and tests
    // it, since the window may be destroyed before the coins land.
    tweens.NewSequence(engine::Handle<engine::Live>(this))
        .AppendInterval(kSeconds)
        .SetUnscaled()
        .OnComplete([self = engine::Handle<engine::Object>(object().handle())] {
          if (self) self->SetActive(false);
        });
  }
};

}  // namespace

void NoTaps(Widget widget) {
  if (auto* image = widget.object().Get<engine::Image>()) image->raycastTarget = false;
}

Widget FullRoot(Widget window) {
  Widget root = window.Panel("Root", {0, 0}, colors::kClear);
  root.Stretch();
  NoTaps(root);
  return root;
}

Widget Sprite(Widget parent, std::string_view name, std::string_view sprite, float size) {
  Widget icon = parent.Panel(name, {size, size}, kit::palette::kPaper);
  auto& image = ImageOf(icon);
  image.preserveAspect = true;
  image.raycastTarget = false;
  // With an empty name, or one the atlas lacks, no sprite is assigned and the icon stays a plain
  // paper-coloured square until code gives it a picture.
  if (!sprite.empty())
    if (auto found = framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, sprite)) image.sprite = *found;
  return icon;
}

Widget Pressable(Widget parent, std::string_view name, engine::vec2 size, engine::Color face, engine::Color lip,
                 int radius) {
  Widget button = parent.Panel(name, size, face, radius);
  auto& shadow = button.object().Add<engine::ShadowEffect>();
  shadow.effectColor = lip;
  shadow.effectDistance = {0, -kLip};
  kit::MakePressable(button.object());
  return button;
}

Widget CloseButton(Widget parent, std::string_view name) {
  // Half of the 76-unit side, 38, as the corner radius turns the square into a circle.
  Widget button =
      Pressable(parent, name, kCloseSize, colors::kBadge, {0.62f, 0.12f, 0.10f, 1}, static_cast<int>(kCloseSize.x / 2));
  // Two bars of the same size, turned 45 degrees either way, form the cross. They ignore taps so
  // that the button beneath receives them.
  for (const float angle : {45.0f, -45.0f}) {
    Widget bar = button.Panel("Cross", {44, 10}, kit::palette::kPaper, 5).At(kit::Center({0, 2}));
    bar.object().transform().SetLocalEulerAngles({0, 0, angle});
    ImageOf(bar).raycastTarget = false;
  }
  return button;
}

// The ribbon's top edge stands this far above the card's.
constexpr float kRibbonRise = kRibbonHeight / 2 - 10;
// The ribbon is this much narrower than its card on either side; the close button fills that end of the card.
constexpr float kRibbonInset = 60;

Widget WindowCard(Widget parent, std::string_view name, engine::vec2 size, std::string_view title, bool withClose) {
  Widget card = parent.Card(name, size);
  Widget ribbon = card.Panel("TitleBg", {size.x - 2 * kRibbonInset, kRibbonHeight}, colors::kRibbon, 30);
  // Anchored to the card's top edge and raised by 38, the 96-high ribbon stands partly above the
  // card and overlaps it by 58.
  ribbon.At({{0.5f, 1}, {0, kRibbonRise}});
  auto& lip = ribbon.object().Add<engine::ShadowEffect>();
  lip.effectColor = colors::kRibbonLip;
  lip.effectDistance = {0, -kLip};
  ImageOf(ribbon).raycastTarget = false;
  ribbon.Label("txtTitle", title, 44, kit::palette::kPaper).At(kit::Center({0, 4})).Size({size.x - 300, 70});
  // The offset carries the button past the ribbon's end to the card's own right edge, making up
  // for the inset. RibbonCloseCentre repeats this placement as arithmetic, so the two must change
  // together.
  if (withClose) CloseButton(ribbon).At({{1, 0.5f}, {kRibbonInset, 0}});
  return card;
}

engine::vec2 RibbonCloseCentre(engine::vec2 cardSize) {
  // For a 620 by 860 card this gives {272, 420}: 310 less half the button's width, and 430 + 38 -
  // 48.
  return {cardSize.x / 2 - kCloseSize.x / 2, cardSize.y / 2 + kRibbonRise - kRibbonHeight / 2};
}

Widget BuyButton(Widget parent, std::string_view name, std::string_view caption, engine::vec2 size) {
  Widget button = Pressable(parent, name, size, kit::palette::kOrange, kit::palette::kOrangeLip);
  button.Label("txt", caption, 28, kit::palette::kPaper).At(kit::Top(6)).Size({size.x - 16, 34}).Rimmed();
  // The coin belongs to the price: the two hide together at the maximum.
  Widget price = button.Number("txtCount", "0", 34, kit::palette::kPaper).At({{0.5f, 0}, {16, 10}});
  price.Size({size.x - 62, 42});
  Sprite(price, "imgCost", "money", 34).At({{0, 0.5f}, {-38, 0}});
  Widget max = button.Label("imgMax", "MAX", 40, kit::palette::kPaper).At(kit::Center()).Size({size.x - 20, 60});
  // A new button shows its caption and price. Whoever shows this mark has to hide those two, as
  // all three share the same face.
  max.object().SetActive(false);
  CoinBurst(button).At(kit::Center());
  return button;
}

Widget Badge(Widget parent, std::string_view name, bool withCount) {
  Widget badge = parent.Panel(name, {40, 40}, colors::kBadge, 20);
  ImageOf(badge).raycastTarget = false;
  auto& rim = badge.object().Add<engine::OutlineEffect>();
  rim.effectColor = kit::palette::kPaper;
  rim.effectDistance = {2, -2};
  // The "Text" child exists only when a count was asked for, so code that looks it up must allow
  // for its absence.
  if (withCount) badge.Number("Text", "1", 26, kit::palette::kPaper).At(kit::Center()).Size({40, 36});
  badge.object().SetActive(false);
  return badge;
}

Widget Bar(Widget parent, std::string_view name, std::string_view fillName, engine::vec2 size, engine::Color fill) {
  Widget track = parent.Panel(name, size, colors::kTrack, static_cast<int>(size.y / 2));
  ImageOf(track).raycastTarget = false;
  Widget bar = track.Panel(fillName, {0, 0}, fill, static_cast<int>(size.y / 2));
  // The fill is inset by 4 on each side, which leaves a rim of the track visible: a track 30 high
  // holds a fill 22 high.
  bar.Stretch(4);
  auto& image = ImageOf(bar);
  // Progress is shown by changing fillAmount from 0 to 1, which crops the image and leaves its
  // rectangle alone. The track is what gets returned, so callers reach the fill by its name.
  image.type = engine::Image::Type::Filled;
  image.fillMethod = engine::Image::FillMethod::Horizontal;
  image.fillAmount = 0;
  image.raycastTarget = false;
  return track;
}

Widget CoinBurst(Widget parent, std::string_view name) {
  Widget burst = parent.Panel(name, {10, 10}, colors::kClear);
  ImageOf(burst).raycastTarget = false;
  // The coins must stay the only children, because CoinBurstFx sends every child flying.
  for (int i = 0; i < 3; ++i) Sprite(burst, "Coin", "money", 44);
  burst.object().Add<CoinBurstFx>();
  burst.object().SetActive(false);
  return burst;
}

Widget Row(Widget parent, std::string_view name, engine::vec2 size) {
  Widget row = parent.Panel(name, size, colors::kRow, 26);
  auto& edge = row.object().Add<engine::OutlineEffect>();
  edge.effectColor = colors::kRowEdge;
  edge.effectDistance = {2, -3};
  ImageOf(row).raycastTarget = false;
  return row;
}

Widget ScrollColumn(Widget view, std::string_view name, float spacing, engine::Padding padding) {
  Widget column = ScrollView(view, name);
  auto& layout = column.object().Add<engine::VerticalLayoutGroup>();
  layout.spacing = spacing;
  layout.padding = padding;
  layout.childAlignment = engine::Alignment::UpperCenter;
  // ScrollView leaves the content with no height of its own; the fitter takes it from the rows
  // that the layout group stacks.
  column.object().Add<engine::ContentSizeFitter>();
  return column;
}

Widget ScrollView(Widget view, std::string_view name) {
  auto& scroll = view.object().Add<engine::ScrollRect>();
  view.object().Add<engine::RectMask>();
  // The view needs an image to be hit by drags that start between rows. A clear one is added only
  // if the view has none, so an existing background keeps its colour.
  if (!view.object().Get<engine::Image>()) view.object().Add<engine::Image>().color = colors::kClear;
  Widget content = view.Panel(name, {0, 0}, colors::kClear);
  ImageOf(content).raycastTarget = false;
  auto* rect = content.object().Get<engine::RectTransform>();
  // Pinned to the view's top edge with the pivot there too, the content keeps the view's width and
  // grows downward, so its first row stays in place as the height changes.
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {0, 0};
  scroll.content = rect;
  return content;
}

}  // namespace content::look
