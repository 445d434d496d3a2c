// A text label: UTF-8 text with rich-text tags, laid out in its rectangle by the text engine (fallback fonts,
// shaping, line breaks, best fit) and drawn from glyph atlases at the screen's own resolution.
//
// The settings are plain fields inherited from TextSettings (size, lineSpacing, alignment, wrap, richText,
// bestFit, minSize, maxSize, language, region). An empty language means the one the player reads (the Ui's text
// language), or else the device's. The layout is redone only when the text, a setting or the rectangle changes.
//
// A TextSizeGroup on a widget makes its best-fit labels read as families: the labels below it that share a largest
// size and wrapping or not (the titles of a list's rows, the paragraphs beneath them, the captions of its buttons)
// all shrink to the size of the one that has to shrink most. A nearer group takes its own labels.
#pragma once

#include <optional>
#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text final : public Graphic, public TextSettings {
 public:
  std::string text;

  Text() { language.clear(); }

  void Populate(WidgetMesh& mesh, Rect rect) override;

  // From the last layout step: whether the text fits its rectangle, and characters no font has.
  [[nodiscard]] bool fits() const { return layout_.fits; }
  [[nodiscard]] const std::u32string& missingGlyphs() const { return layout_.missing; }
  [[nodiscard]] const TextLayout& layout() const { return layout_; }
  // The size the text needs: unwrapped, or wrapped to `width`.
  [[nodiscard]] vec2 PreferredSize(std::optional<float> width = std::nullopt);
  // The share of its largest size that best fit would use in `box` on its own, outside any size group.
  [[nodiscard]] float FittedShare(vec2 box);

 private:
  friend class Ui;
  const TextLayout& Refresh(vec2 box);
  [[nodiscard]] TextSettings Resolved() const;

  // The last layout and what it was made from.
  TextLayout layout_;
  std::string laidText_;
  TextSettings laidSettings_;
  vec2 laidBox_{-1};
  // The last preferred size, asked for by fitters every layout step, and what it was measured from.
  vec2 preferred_{0};
  std::string measuredText_;
  TextSettings measuredSettings_;
  std::optional<float> measuredWidth_;
  bool measured_ = false;
  float rasterScale_ = 1;  // screen pixels per canvas pixel, set by the layout step
  float groupShare_ = 1;   // of maxSize, set by the layout step from the label's size group
  // The last FittedShare and what it was measured from, with its layout until Refresh takes it.
  float fittedShare_ = 1;
  std::optional<TextLayout> fitted_;
  std::string fittedText_;
  TextSettings fittedSettings_;
  vec2 fittedBox_{-1};
};

class TextSizeGroup final : public Component {};

}  // namespace engine
