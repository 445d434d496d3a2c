// Glyphs drawn once and packed into atlas textures, one set of pages for plain glyphs (white, coverage in
// alpha, tinted by the vertex colour) and one for colour glyphs (emoji, drawn as they are).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine {

class Font;

// A drawn glyph before packing: RGBA rows from the top, placed by its bearing from the pen on the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  ivec2 bearing{0};  // left edge right of the pen, top edge above the baseline
  bool color = false;
  std::vector<uint8_t> rgba;
};

struct AtlasGlyph {
  std::shared_ptr<Texture> texture;  // null: nothing to draw (a space)
  vec2 uvMin{0}, uvMax{0};
  vec2 size{0};     // pixels
  vec2 bearing{0};  // pixels
  bool color = false;
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;

  // The glyph at `pixels` per em, drawn and packed on first use.
  const AtlasGlyph& Get(const Font& font, uint32_t glyph, int pixels, bool bold);
  [[nodiscard]] size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Key {
    const Font* font;
    uint32_t glyph;
    int pixels;
    bool bold;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  struct Page {
    std::shared_ptr<Texture> texture;
    int x = 0, y = 0, rowHeight = 0;  // the shelf being filled, from the bottom
  };
  AtlasGlyph Pack(const GlyphBitmap& bitmap);

  std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
  std::vector<Page> plain_;
  std::vector<Page> color_;
};

}  // namespace engine
