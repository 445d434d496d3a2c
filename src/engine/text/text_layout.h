// Lays a paragraph out in a box: rich-text tags, a font for each character from the fallback chain, shaping,
// line breaks (Unicode rules, Thai and Chinese between words), wrapping, alignment and best fit. The result says
// whether the text fits its box and which characters no font has.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/fonts.h"
#include "engine/ui/alignment.h"

namespace engine {

struct TextSettings {
  float size = 32;  // canvas pixels per em
  float lineSpacing = 1;
  Alignment alignment = Alignment::UpperLeft;
  bool wrap = true;
  bool richText = true;
  bool bestFit = false;
  float minSize = 10;
  float maxSize = 40;
  std::string language = "en";  // ISO 639-1: line-break rules and the CJK form
  std::string region;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct PlacedGlyph {
  const Font* font = nullptr;
  uint32_t glyph = 0;
  bool bold = false;
  std::optional<Color> color;  // a <color> tag's; otherwise the widget's
  vec2 origin{0};              // the pen on the baseline, from the box's top left, y down, canvas pixels
  uint32_t cluster = 0;        // the first character it draws, as an index into the plain text
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float size = 0;  // the size used (best fit may shrink it)
  vec2 extent{0};  // of the laid-out lines
  int lines = 0;
  bool fits = true;        // extent within the box
  std::u32string missing;  // characters no font has, each once
};

// Splits rich text into plain code points and their styles. Only <color=#rrggbb>, <color=#rrggbbaa>, <b> and
// their closing tags are tags; anything else is text.
struct StyledText {
  std::u32string text;
  std::vector<std::optional<Color>> colors;
  std::vector<bool> bold;
};
StyledText ParseRichText(std::string_view utf8, bool rich);

// `box` in canvas pixels. Shaping is unhinted, so the layout is the same at every drawing scale.
TextLayout LayOutText(Fonts& fonts, std::string_view utf8, const TextSettings& settings, vec2 box);

}  // namespace engine
