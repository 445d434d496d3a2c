#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/text/word_list.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kVariationEmoji = 0xFE0F;
// A layout fits when it overshoots its box by less than this (canvas pixels): rounding, not clipping.
constexpr float kFitTolerance = 0.5f;
// Synthetic bold widens each glyph by this share of the em.
constexpr float kBoldAdvance = 1.0f / 24;

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<uint8_t>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      code = (code << 6) | (next & 0x3F);
    }
    out.push_back(valid ? code : kReplacement);
    i += valid ? length : 1;
  }
  return out;
}

// The colour names rich text may use besides "#RRGGBB" and "#RRGGBBAA".
struct NamedColor {
  std::string_view name;
  std::string_view hex;
};
constexpr NamedColor kNamedColors[] = {{"green", "#3FA535"},  {"red", "#D42C1F"},    {"white", "#FFFFFF"},
                                       {"black", "#000000"},  {"yellow", "#FFC600"}, {"blue", "#4B6CB7"},
                                       {"orange", "#F75F00"}, {"grey", "#808080"}};

std::optional<Color> ParseHexColor(std::string_view hex) {
  for (const auto& [name, value] : kNamedColors)
    if (hex == name) hex = value;
  if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  Color color{1};
  for (size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
    unsigned value = 0;
    for (size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
      const char digit = hex[k];
      const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                         : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                         : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                        : -1;
      if (nibble < 0) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(nibble);
    }
    color[static_cast<int>(c)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000; }
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }
bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
bool IsHan(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005; }
// Katakana with its sound marks and the prolonged sound mark, but not the middle dot, which parts words.
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FF) || c == 0xFF70; }
// Punctuation that closes what comes before it: it may not start a line, so a line of it alone reads as
// broken off.
bool IsClosingPunctuation(char32_t c) {
  constexpr std::u32string_view kClosing = U".,!?:;)]}'\"、。，．！？：；）」』】〕〉》…";
  return kClosing.find(c) != std::u32string_view::npos;
}
// Characters that belong to the character before them and must be drawn by its font.
bool IsJoining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF) ||
         c == 0x20E3;
}
// Invisible characters that no font needs to have.
bool NeedsNoGlyph(char32_t c) { return IsControl(c) || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

// The font of each character: the first in the chain that has it, joiners staying with their base, and the
// emoji font first for a character asking for emoji presentation.
std::vector<const Font*> ChooseFonts(const std::u32string& text, const std::vector<const Font*>& chain,
                                     std::u32string& missing) {
  std::vector<const Font*> fonts(text.size(), chain.front());
  const Font* emoji = nullptr;
  for (const Font* font : chain)
    if (font->color()) emoji = font;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (i > 0 && IsJoining(c)) {
      fonts[i] = fonts[i - 1];
      continue;
    }
    if (emoji && i + 1 < text.size() && text[i + 1] == kVariationEmoji && emoji->Has(c)) {
      fonts[i] = emoji;
      continue;
    }
    const auto found = std::ranges::find_if(chain, [c](const Font* font) { return font->Has(c); });
    if (found != chain.end()) {
      fonts[i] = *found;
    } else if (!NeedsNoGlyph(c) && missing.find(c) == std::u32string::npos) {
      missing.push_back(c);
    }
  }
  return fonts;
}

struct Shaping {
  std::vector<Font::Shaped> glyphs;     // logical order, clusters index the text
  std::vector<const Font*> glyphFonts;  // per glyph
  std::vector<float> advances;          // per character: the width it adds to a line
};

Shaping Shape(const StyledText& styled, const std::vector<const Font*>& fonts, float size, std::string_view language) {
  Shaping shaping;
  const std::u32string& text = styled.text;
  shaping.advances.assign(text.size(), 0);
  for (size_t start = 0; start < text.size();) {
    size_t end = start + 1;
    while (end < text.size() && fonts[end] == fonts[start] && styled.bold[end] == styled.bold[start]) ++end;
    const size_t first = shaping.glyphs.size();
    fonts[start]->Shape(text, start, end - start, size, language, shaping.glyphs);
    shaping.glyphFonts.resize(shaping.glyphs.size(), fonts[start]);
    for (size_t g = first; g < shaping.glyphs.size(); ++g) {
      Font::Shaped& glyph = shaping.glyphs[g];
      if (styled.bold[glyph.cluster] && glyph.advance.x > 0) glyph.advance.x += size * kBoldAdvance;
      if (IsControl(text[glyph.cluster])) glyph.advance = vec2(0);
      shaping.advances[glyph.cluster] += glyph.advance.x;
    }
    start = end;
  }
  return shaping;
}

enum class Kana { Han, Hiragana, Katakana, Other };
// Digits and Latin letters in Japanese text are content words, as kanji are ("最大4つ").
Kana KanaOf(char32_t c) {
  const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  if (IsHan(c) || alphanumeric) return Kana::Han;
  if (c >= 0x3041 && c <= 0x309F) return Kana::Hiragana;
  if (IsKatakana(c)) return Kana::Katakana;
  return Kana::Other;
}

// Japanese may break between any two characters, but a line that ends inside a word ("任されま" | "した")
// reads as two words. Lines break between phrases instead: where kana or kanji begin after the particles and
// endings written in hiragana ("この|列車の|運営を|任されました"), as well as beside punctuation and other
// scripts.
void BreakJapaneseBetweenPhrases(const std::u32string& text, std::vector<char>& breaks) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const Kana before = KanaOf(text[i]), after = KanaOf(text[i + 1]);
    if (before == Kana::Other || after == Kana::Other || breaks[i] != LINEBREAK_ALLOWBREAK) continue;
    const bool phraseStarts = before == Kana::Hiragana && after != Kana::Hiragana;
    if (!phraseStarts) breaks[i] = LINEBREAK_NOBREAK;
  }
}

// Chinese may break between any two ideographs, which splits words ("升" | "级"). Within a run of ideographs a
// line breaks only between the listed words; the punctuation rules around them stay libunibreak's.
void KeepChineseWordsTogether(const WordList& words, const std::u32string& text, std::vector<char>& breaks) {
  for (size_t i = 0; i < text.size();) {
    if (!IsHan(text[i])) {
      ++i;
      continue;
    }
    const size_t end = i + words.WordAt(std::u32string_view(text).substr(i));
    for (; i + 1 < end; ++i)
      if (breaks[i] == LINEBREAK_ALLOWBREAK) breaks[i] = LINEBREAK_NOBREAK;
    i = end;
  }
}

// Break opportunities after each character (libunibreak's values), with Thai words split by libthai.
std::vector<char> LineBreaks(Fonts& fonts, const std::u32string& text, const std::string& language) {
  std::vector<char> breaks(text.size());
  if (text.empty()) return breaks;
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(text.data()), text.size(), language.c_str(), breaks.data());
  if (language == "ja") BreakJapaneseBetweenPhrases(text, breaks);
  if (language == "zh")
    if (const WordList* words = fonts.ChineseWords()) KeepChineseWordsTogether(*words, text, breaks);
  std::vector<int> positions;
  for (size_t start = 0; start < text.size();) {
    if (!IsThai(text[start])) {
      ++start;
      continue;
    }
    size_t end = start;
    while (end < text.size() && IsThai(text[end])) ++end;
    fonts.ThaiWordBreaks(std::u32string_view(text).substr(start, end - start), positions);
    for (int position : positions)
      if (position > 0 && start + position < end) breaks[start + position - 1] = LINEBREAK_ALLOWBREAK;
    start = end;
  }
  return breaks;
}

struct Line {
  size_t start = 0, end = 0;  // characters shown, trailing spaces left out
  float width = 0;
};

// A wrapped paragraph whose last line holds a single character, alone or with the punctuation that closes it
// ("た。"), reads as broken off (it happens in scripts that may break between any two characters): the line
// before gives up its last break opportunity's tail, as long as the new last line still fits.
void KeepCompanyForTheLastCharacter(const std::u32string& text, const std::vector<float>& advances,
                                    const std::vector<char>& breaks, float maxWidth, std::vector<Line>& lines) {
  if (lines.size() < 2) return;
  Line& last = lines.back();
  Line& before = lines[lines.size() - 2];
  const auto count = [&](auto counted) {
    return std::count_if(text.begin() + static_cast<std::ptrdiff_t>(last.start),
                         text.begin() + static_cast<std::ptrdiff_t>(last.end), counted);
  };
  const auto shown = count([](char32_t c) { return !IsSpace(c); });
  const auto letters = count([](char32_t c) { return !IsSpace(c) && !IsClosingPunctuation(c); });
  if (shown == 0 || letters > 1) return;
  for (size_t i = before.end; i < last.start; ++i)
    if (text[i] == '\n') return;  // a line the text itself ends is not broken off
  for (size_t cut = before.end - 1; cut > before.start; --cut) {
    if (breaks[cut - 1] != LINEBREAK_ALLOWBREAK) continue;
    float width = 0;
    for (size_t i = cut; i < last.end; ++i) width += advances[i];
    if (width > maxWidth + kFitTolerance) return;
    last.start = cut;
    last.width = width;
    before.end = cut;
    while (before.end > before.start && IsSpace(text[before.end - 1])) --before.end;
    before.width = 0;
    for (size_t i = before.start; i < before.end; ++i) before.width += advances[i];
    return;
  }
}

// Greedy wrapping: a line ends at the last break opportunity that fits; a word wider than the box is cut
// between characters (never inside a cluster of marks).
std::vector<Line> WrapLines(const std::u32string& text, const std::vector<float>& advances,
                            const std::vector<char>& breaks, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    float width = 0;
    size_t end = start;
    size_t next = text.size();
    std::optional<size_t> lastBreak;
    for (; end < text.size(); ++end) {
      const char32_t c = text[end];
      if (c == '\n') {
        next = end + 1;
        break;
      }
      if (wrap && !IsSpace(c) && width + advances[end] > maxWidth + kFitTolerance && end > start) {
        if (lastBreak) {
          end = *lastBreak + 1;
        } else {
          while (end > start + 1 && advances[end] == 0) --end;
        }
        next = end;
        break;
      }
      width += advances[end];
      if (breaks[end] == LINEBREAK_ALLOWBREAK) lastBreak = end;
    }
    if (end == text.size()) next = text.size();
    Line line{start, end, 0};
    while (line.end > line.start && IsSpace(text[line.end - 1])) --line.end;
    for (size_t i = line.start; i < line.end; ++i) line.width += advances[i];
    lines.push_back(line);
    start = next;
    while (wrap && start < text.size() && start == end && text[start] == ' ') ++start;  // spaces at a wrap
  }
  if (wrap) KeepCompanyForTheLastCharacter(text, advances, breaks, maxWidth, lines);
  if (!text.empty() && text.back() == '\n') lines.push_back({text.size(), text.size(), 0});
  return lines;
}

// Grows the block to hold ink that reaches past the lines' ascent and descent (stacked accents, as on Vietnamese
// capitals), and moves the glyphs down by what it grew above, keeping the block's alignment in the box.
float HoldInk(TextLayout& layout, float top, float blockHeight, float alignY, float size) {
  float inkTop = top, inkBottom = top + blockHeight;
  for (const PlacedGlyph& glyph : layout.glyphs) {
    const Font::Ink ink = glyph.font->InkOf(glyph.glyph);
    inkTop = std::min(inkTop, glyph.origin.y - ink.top * size);
    inkBottom = std::max(inkBottom, glyph.origin.y + ink.bottom * size);
  }
  const float grown = inkBottom - inkTop - blockHeight;
  if (grown <= kFitTolerance) return blockHeight;
  const float shift = (top - inkTop) - grown * alignY;
  for (PlacedGlyph& glyph : layout.glyphs) glyph.origin.y += shift;
  return blockHeight + grown;
}

TextLayout LayOutAtSize(Fonts& fonts, const StyledText& styled, const TextSettings& settings, vec2 box, float size) {
  TextLayout layout;
  layout.size = size;
  const auto& chain = fonts.Chain(CjkRegionFor(settings.language, settings.region));
  if (chain.empty()) {
    for (char32_t c : styled.text)
      if (!NeedsNoGlyph(c) && !IsSpace(c) && layout.missing.find(c) == std::u32string::npos) layout.missing += c;
    layout.fits = styled.text.empty();
    return layout;
  }
  const auto fontOf = ChooseFonts(styled.text, chain, layout.missing);
  const Shaping shaping = Shape(styled, fontOf, size, settings.language);
  const auto breaks = LineBreaks(fonts, styled.text, settings.language);
  const auto lines = WrapLines(styled.text, shaping.advances, breaks, box.x, settings.wrap);

  const Font::Metrics& metrics = chain.front()->metrics();
  const float lineHeight = size * settings.lineSpacing * (metrics.ascent + metrics.descent + metrics.lineGap);
  const float blockHeight =
      lines.empty() ? 0 : lineHeight * static_cast<float>(lines.size() - 1) + size * (metrics.ascent + metrics.descent);
  float widest = 0;
  for (const Line& line : lines) widest = std::max(widest, line.width);
  const vec2 align = AlignmentFractions(settings.alignment);
  const float top = (box.y - blockHeight) * align.y;

  size_t glyph = 0;
  for (size_t index = 0; index < lines.size(); ++index) {
    const Line& line = lines[index];
    vec2 pen{(box.x - line.width) * align.x, top + size * metrics.ascent + lineHeight * static_cast<float>(index)};
    while (glyph < shaping.glyphs.size() && shaping.glyphs[glyph].cluster < line.start) ++glyph;
    for (; glyph < shaping.glyphs.size() && shaping.glyphs[glyph].cluster < line.end; ++glyph) {
      const Font::Shaped& shaped = shaping.glyphs[glyph];
      const size_t at = shaped.cluster;
      if (!IsControl(styled.text[at]))
        layout.glyphs.push_back({shaping.glyphFonts[glyph], shaped.glyph, styled.bold[at], styled.colors[at],
                                 pen + vec2(shaped.offset.x, -shaped.offset.y), shaped.cluster,
                                 static_cast<int>(index)});
      pen.x += shaped.advance.x;
    }
  }
  const float height = HoldInk(layout, top, blockHeight, align.y, size);
  layout.lines = static_cast<int>(lines.size());
  layout.extent = {widest, height};
  layout.fits = widest <= box.x + kFitTolerance && height <= box.y + kFitTolerance;
  return layout;
}

}  // namespace

StyledText ParseRichText(std::string_view utf8, bool rich) {
  const std::u32string all = DecodeUtf8(utf8);
  StyledText styled;
  std::vector<Color> colors;
  int bold = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (rich && all[i] == '<') {
      const size_t close = all.find('>', i);
      if (close != std::u32string::npos) {
        std::string tag;
        for (size_t k = i + 1; k < close; ++k) tag.push_back(all[k] < 0x80 ? static_cast<char>(all[k]) : '?');
        bool known = true;
        if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
        } else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (const auto color = tag.starts_with("color=") ? ParseHexColor(tag.substr(6)) : std::nullopt) {
          colors.push_back(*color);
        } else {
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    styled.text.push_back(all[i]);
    styled.colors.push_back(colors.empty() ? std::nullopt : std::optional<Color>(colors.back()));
    styled.bold.push_back(bold > 0);
  }
  return styled;
}

TextLayout LayOutText(Fonts& fonts, std::string_view utf8, const TextSettings& settings, vec2 box) {
  const StyledText styled = ParseRichText(utf8, settings.richText);
  if (!settings.bestFit) return LayOutAtSize(fonts, styled, settings, box, settings.size);
  // The largest whole size that fits, searched by halves; the smallest when none does.
  int low = static_cast<int>(std::ceil(settings.minSize));
  int high = std::max(low, static_cast<int>(std::floor(settings.maxSize)));
  TextLayout best = LayOutAtSize(fonts, styled, settings, box, static_cast<float>(low));
  if (!best.fits) return best;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    TextLayout attempt = LayOutAtSize(fonts, styled, settings, box, static_cast<float>(middle));
    if (attempt.fits) {
      low = middle;
      best = std::move(attempt);
    } else {
      high = middle - 1;
    }
  }
  return best;
}

}  // namespace engine
