// The content kit for screens: templates written as a description of the thing. A Widget wraps an object with a
// rectangle and adds children in the game's look (cream cards, bold rounded type, orange buy buttons with a
// darker lip), each placed with At(Top(60)), At(BottomLeft(40)) or Stretch().
//
//   catalogue.AddWindow<RateWindow>(kPopup, [](Widget root) {
//     auto card = root.Card("BG", {600, 440});
//     card.Paragraph("Do you enjoy the ride?").At(Top(60));
//     card.Button("btnYes", "Rate", Tone::Go).At(BottomRight(40));
//   });
#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/alignment.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace content::kit {

namespace palette {
inline constexpr engine::Color kCream{1.0f, 0.96f, 0.87f, 1};
inline constexpr engine::Color kCreamEdge{0.91f, 0.83f, 0.69f, 1};
inline constexpr engine::Color kInk{0.33f, 0.22f, 0.16f, 1};
inline constexpr engine::Color kPaper{1, 1, 1, 1};
inline constexpr engine::Color kOrange{0.97f, 0.37f, 0.0f, 1};      // the buy colour
inline constexpr engine::Color kOrangeLip{0.69f, 0.27f, 0.02f, 1};  // its darker lip
inline constexpr engine::Color kQuiet{0.64f, 0.64f, 0.64f, 1};
inline constexpr engine::Color kQuietLip{0.53f, 0.53f, 0.53f, 1};
// Round a white caption: dark enough to hold it off a grey face, soft enough to sit on orange.
inline constexpr engine::Color kCaptionRim{0.30f, 0.20f, 0.12f, 0.55f};
inline constexpr engine::Color kSky{0.55f, 0.80f, 0.95f, 1};
inline constexpr engine::Color kDim{0, 0, 0, 0.55f};
inline constexpr engine::Color kNight{0.07f, 0.09f, 0.18f, 1};
}  // namespace palette

// Where a widget sits in its parent: anchor and pivot together, and the offset from there.
struct Place {
  engine::vec2 anchor{0.5f};
  engine::vec2 offset{0};
};
inline Place Center(engine::vec2 offset = {0, 0}) { return {{0.5f, 0.5f}, offset}; }
inline Place Top(float margin) { return {{0.5f, 1}, {0, -margin}}; }
inline Place Bottom(float margin) { return {{0.5f, 0}, {0, margin}}; }
inline Place Left(float margin) { return {{0, 0.5f}, {margin, 0}}; }
inline Place Right(float margin) { return {{1, 0.5f}, {-margin, 0}}; }
inline Place TopLeft(float margin) { return {{0, 1}, {margin, -margin}}; }
inline Place TopRight(float margin) { return {{1, 1}, {-margin, -margin}}; }
inline Place BottomLeft(float margin) { return {{0, 0}, {margin, margin}}; }
inline Place BottomRight(float margin) { return {{1, 0}, {-margin, margin}}; }

enum class Tone { Go, Quiet };

class Widget {
 public:
  // `object` gets a rectangle if it has none.
  explicit Widget(engine::Object& object);

  // A rounded cream card with a soft edge.
  Widget Card(std::string_view name, engine::vec2 size);
  // A plain coloured rectangle (rounded when `radius` > 0).
  Widget Panel(std::string_view name, engine::vec2 size, engine::Color color, int radius = 0);
  // One line of bold type, centred in its box. `text` is the English wording: the label shows its translation
  // and follows every language change.
  Widget Label(std::string_view name, std::string_view text, float size = kLabelSize,
               engine::Color color = palette::kInk);
  // A line that code fills in (a count, an amount): shown as it is, never translated.
  Widget Number(std::string_view name, std::string_view text, float size = kLabelSize,
                engine::Color color = palette::kInk);
  // Wrapped text that shrinks to fit its box, translated as Label is.
  Widget Paragraph(std::string_view text, engine::vec2 box = {520, 160}, std::string_view name = "Paragraph");
  // A button that gives way when pressed: orange with a darker lip, or quiet grey; its caption is translated.
  Widget Button(std::string_view name, std::string_view text, Tone tone, engine::vec2 size = {240, 96});
  // Children stacked top to bottom with `spacing` between them.
  Widget List(std::string_view name, engine::vec2 size, float spacing = 12);

  Widget& At(Place place);
  // Fills the parent less `inset` on every side.
  Widget& Stretch(float inset = 0);
  Widget& Size(engine::vec2 size);
  // Gives a white caption a soft dark rim, so that it still reads on a grey face: a quiet button, or a buy button
  // turned the locked grey.
  Widget& Rimmed();

  [[nodiscard]] engine::Object& object() const { return *object_; }
  [[nodiscard]] engine::Text& text() const;

  static constexpr float kLabelSize = 34;

 private:
  Widget Child(std::string_view name, engine::vec2 size);
  Widget Line(std::string_view name, std::string_view text, float size, engine::Color color);
  engine::Object* object_;
};

// Makes the object a button of the game's: it clicks when tapped (the role's own sound where it has one).
engine::Button& MakePressable(engine::Object& object);

}  // namespace content::kit
