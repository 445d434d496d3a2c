// The game's fonts, found with fontconfig and opened on first use. Text falls back through a chain: Quicksand
// Bold, Noto Sans, Noto Sans Thai, Noto Sans CJK in the regional form of the text's language, Noto Color
// Emoji. A font that is not installed is left out of the chain and reported once, by the Debian package that
// brings it.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/text/glyph_atlas.h"
#include "engine/text/word_list.h"

namespace engine {

class Log;

// The regional forms of the CJK font: the same code point is drawn differently in each.
enum class CjkRegion { SC, TC, JP, KR };
// The form for an ISO 639-1 language and ISO 3166-1 region ("zh" + "TW" is TC, "ja" is JP...).
CjkRegion CjkRegionFor(std::string_view language, std::string_view region = {});

// One opened font file: a FreeType face for drawing and a HarfBuzz font for shaping.
class Font {
 public:
  struct Metrics {
    float ascent = 0;   // above the baseline, in em
    float descent = 0;  // below the baseline, in em (positive)
    float lineGap = 0;
  };
  struct Shaped {
    uint32_t glyph = 0;
    uint32_t cluster = 0;  // index of the first code point the glyph stands for
    vec2 advance{0};       // pixels at the shaping size
    vec2 offset{0};
  };

  Font(void* library, std::string name, const std::filesystem::path& file, int index);
  ~Font();
  Font(const Font&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] bool Has(char32_t codePoint) const;
  [[nodiscard]] bool color() const { return color_; }
  [[nodiscard]] const Metrics& metrics() const { return metrics_; }
  // Shapes text[start, start + length) at `pixels` per em; `text` is the whole paragraph, for context.
  void Shape(std::u32string_view text, size_t start, size_t length, float pixels, std::string_view language,
             std::vector<Shaped>& out) const;
  // Draws one glyph at `pixels` per em.
  [[nodiscard]] GlyphBitmap Rasterise(uint32_t glyph, int pixels, bool bold) const;
  // How far an outline glyph's ink reaches above and below the baseline, in em (below positive); nothing for a
  // colour glyph. Stacked accents reach past the font's ascent, and a line must still hold them.
  struct Ink {
    float top = 0;
    float bottom = 0;
  };
  [[nodiscard]] Ink InkOf(uint32_t glyph) const;

 private:
  std::string name_;
  void* face_ = nullptr;    // FT_Face
  void* shaper_ = nullptr;  // hb_font_t
  bool color_ = false;
  Metrics metrics_;
  mutable std::unordered_map<uint32_t, Ink> ink_;  // measured once per glyph
};

class Fonts {
 public:
  explicit Fonts(Log& log);
  ~Fonts();
  Fonts(const Fonts&) = delete;

  // The chain for a region, installed fonts only, opened on first call.
  [[nodiscard]] const std::vector<const Font*>& Chain(CjkRegion region);
  [[nodiscard]] GlyphAtlas& atlas() { return atlas_; }
  // Where Thai words end inside `thai` (all Thai letters): indices before which a line may break.
  void ThaiWordBreaks(std::u32string_view thai, std::vector<int>& positions);
  // The words of Chinese, whose lines then break only between them; none until set.
  void SetChineseWords(WordList words) { chineseWords_ = std::move(words); }
  [[nodiscard]] const WordList* ChineseWords() const { return chineseWords_ ? &*chineseWords_ : nullptr; }

 private:
  struct Slot;
  const Font* Open(size_t slot);

  Log* log_;
  void* config_ = nullptr;   // FcConfig
  void* library_ = nullptr;  // FT_Library
  void* thai_ = nullptr;     // ThBrk, with its dictionary loaded on first use
  std::vector<std::unique_ptr<Slot>> slots_;
  std::array<std::optional<std::vector<const Font*>>, 4> chains_;
  GlyphAtlas atlas_;
  std::optional<WordList> chineseWords_;
};

}  // namespace engine
