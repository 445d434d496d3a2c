/*
 * Builds UI pieces as scene objects behind a light handle. The factories make a child through
 * Child, add its graphics or text and return the child's handle, while the setters change the
 * object in place and return the same widget, so calls can be chained. Text on one line goes
 * through Line, which Label follows with translation and Button uses for its caption. Rounded
 * backgrounds come from Fill, which shares one cached sprite for each radius.
 */
#include "content/kit/widget.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/lang/lang_proxy.h"
#include "framework/sound/settings_mgr.h"

namespace content::kit {
namespace {
constexpr int kCardRadius = 36;
constexpr int kButtonRadius = 28;
constexpr float kLipDepth = 8;
constexpr float kButtonTextSize = 36;
// A caption keeps this far from its button's edges, however long its words run.
constexpr float kButtonTextInset = 22;
constexpr float kCaptionRimWidth = 2;

// One rounded sprite for each radius, made once per engine run.
const engine::Sprite& RoundedSprite(int radius) {
  struct Cache {
    std::unordered_map<int, engine::Sprite> sprites;
  };
  auto& cache = engine::Engine::Current().services().Get<Cache>();
  auto found = cache.sprites.find(radius);
  // The sprite is made only on a miss. References into an unordered_map survive later insertions,
  // so one returned earlier stays good when another radius is added.
  if (found == cache.sprites.end()) found = cache.sprites.emplace(radius, engine::Sprite::Rounded(radius)).first;
  return found->second;
}

engine::Image& Fill(engine::Object& object, engine::Color color, int radius) {
  auto& image = object.Add<engine::Image>();
  image.color = color;
  if (radius > 0) {
    image.sprite = RoundedSprite(radius);
    // Slicing keeps the corners at their radius while the middle stretches, so one sprite serves
    // boxes of different sizes.
    image.type = engine::Image::Type::Sliced;
  }
  return image;
}

// The proxy takes the label's text as its key when the copy wakes, and translates it from then on.
void Translate(engine::Object& label) { label.Add<framework::LangProxy>(); }

}  // namespace

Widget::Widget(engine::Object& object) : object_(&object) {
  // Size, At and Stretch use the RectTransform without a null check and rely on this. An object
  // that already has one keeps it, so the same object can be wrapped again.
  if (!object.Get<engine::RectTransform>()) object.Add<engine::RectTransform>();
}

Widget Widget::Child(std::string_view name, engine::vec2 size) {
  engine::Object& made = engine::Engine::Current().scene().Create(std::string(name), object_);
  made.SetLayer(object_->layer());
  Widget widget(made);
  widget.Size(size);
  return widget;
}

Widget& Widget::Size(engine::vec2 size) {
  object_->Get<engine::RectTransform>()->sizeDelta = size;
  return *this;
}

Widget& Widget::Rimmed() {
  auto& rim = object_->Add<engine::OutlineEffect>();
  rim.effectColor = palette::kCaptionRim;
  rim.effectDistance = {kCaptionRimWidth, -kCaptionRimWidth};
  return *this;
}

Widget& Widget::At(Place place) {
  auto* rect = object_->Get<engine::RectTransform>();
  rect->Anchor(place.anchor);
  rect->anchoredPosition = place.offset;
  return *this;
}

Widget& Widget::Stretch(float inset) {
  object_->Get<engine::RectTransform>()->Stretch(inset);
  return *this;
}

// Dereferences the result unchecked, so call it only where the widget holds a Text; on a Button it
// reaches the caption.
engine::Text& Widget::text() const { return *object_->GetInChildren<engine::Text>(true); }

Widget Widget::Card(std::string_view name, engine::vec2 size) {
  Widget card = Child(name, size);
  Fill(card.object(), palette::kCream, kCardRadius);
  auto& edge = card.object().Add<engine::OutlineEffect>();
  edge.effectColor = palette::kCreamEdge;
  edge.effectDistance = {3, -3};
  return card;
}

Widget Widget::Panel(std::string_view name, engine::vec2 size, engine::Color color, int radius) {
  Widget panel = Child(name, size);
  Fill(panel.object(), color, radius);
  return panel;
}

Widget Widget::Label(std::string_view name, std::string_view text, float size, engine::Color color) {
  // The text has to be set before the proxy is added, since it serves as the key. A longer
  // translation shrinks to fit the box.
  Widget label = Line(name, text, size, color);
  Translate(label.object());
  return label;
}

// Without a proxy the text is shown as given and is never looked up as a key.
Widget Widget::Number(std::string_view name, std::string_view text, float size, engine::Color color) {
  return Line(name, text, size, color);
}

Widget Widget::Line(std::string_view name, std::string_view text, float size, engine::Color color) {
  Widget label = Child(name, {0, 0});
  auto& shown = label.object().Add<engine::Text>();
  shown.text = text;
  shown.size = size;
  shown.color = color;
  shown.alignment = engine::Alignment::MiddleCenter;
  shown.wrap = false;
  shown.bestFit = true;
  shown.maxSize = size;
  shown.raycastTarget = false;
  // Measured only now, once text and size are set, which is why the child starts at zero. The
  // margin is half the text size at each end: at size 36 the box is 36 wider than the text and
  // 57.6 high.
  label.Size({shown.PreferredSize().x + size, size * 1.6f});
  return label;
}

// Unlike Line, the box is fixed by the caller and the text shrinks from the label size to fit it.
Widget Widget::Paragraph(std::string_view text, engine::vec2 box, std::string_view name) {
  Widget paragraph = Child(name, box);
  auto& shown = paragraph.object().Add<engine::Text>();
  shown.text = text;
  shown.size = kLabelSize;
  shown.color = palette::kInk;
  shown.alignment = engine::Alignment::MiddleCenter;
  shown.bestFit = true;
  shown.maxSize = kLabelSize;
  shown.raycastTarget = false;
  Translate(paragraph.object());
  return paragraph;
}

Widget Widget::Button(std::string_view name, std::string_view text, Tone tone, engine::vec2 size) {
  const bool go = tone == Tone::Go;
  Widget button = Child(name, size);
  // The lip is the shadow of the face: the button looks pressable and gives way when pressed.
  Fill(button.object(), go ? palette::kOrange : palette::kQuiet, kButtonRadius);
  auto& lip = button.object().Add<engine::ShadowEffect>();
  lip.effectColor = go ? palette::kOrangeLip : palette::kQuietLip;
  lip.effectDistance = {0, -kLipDepth};
  MakePressable(button.object());
  Widget label = button.Label("Text", text, kButtonTextSize, palette::kPaper);
  // Stretching replaces the box measured by Line: a button 200 wide leaves its caption 200 - 2 *
  // 22 = 156.
  label.Stretch(kButtonTextInset).Rimmed();
  return button;
}

Widget Widget::List(std::string_view name, engine::vec2 size, float spacing) {
  Widget list = Child(name, size);
  auto& layout = list.object().Add<engine::VerticalLayoutGroup>();
  layout.spacing = spacing;
  return list;
}

// Adds both components without looking for existing ones, so call it once for an object.
engine::Button& MakePressable(engine::Object& object) {
  auto& button = object.Add<engine::Button>();
  object.Add<framework::ButtonSoundEffect>();
  return button;
}

}  // namespace content::kit
