/*
 * Caches drawn glyphs and packs their pixels into shared square textures. A lookup that misses
 * rasterises the glyph, then copies it onto the newest page of its kind, plain or colour, on
 * shelves filled left to right and stacked upward. Entries are never evicted and keys hold the
 * font's address, so a font must outlive its entries.
 */
#include "engine/text/glyph_atlas.h"

#include <functional>
#include <stdexcept>

#include "engine/text/fonts.h"

namespace engine {
namespace {

// Empty texels around each glyph, so linear filtering never reads a neighbour.
constexpr int kGap = 1;

}  // namespace

size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
  size_t hash = std::hash<const void*>()(key.font);
  hash = hash * 31 + key.glyph;
  hash = hash * 31 + static_cast<size_t>(key.pixels);
  return hash * 2 + (key.bold ? 1 : 0);
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixels, bool bold) {
  // Colour glyphs ignore bold, so both requests share one entry.
  const Key key{&font, glyph, pixels, bold && !font.color()};
  if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
  // References to map elements survive rehashing, so earlier results stay valid as glyphs are
  // added.
  return glyphs_.emplace(key, Pack(font.Rasterise(glyph, pixels, key.bold))).first->second;
}

AtlasGlyph GlyphAtlas::Pack(const GlyphBitmap& bitmap) {
  AtlasGlyph placed;
  placed.color = bitmap.color;
  placed.size = vec2(bitmap.width, bitmap.height);
  placed.bearing = vec2(bitmap.bearing);
  // An empty glyph is still cached, with a null texture and no page space used.
  if (bitmap.width == 0 || bitmap.height == 0) return placed;
  if (bitmap.width + 2 * kGap > kPageSize || bitmap.height + 2 * kGap > kPageSize)
    throw std::length_error("glyph larger than an atlas page");

  auto& pages = bitmap.color ? color_ : plain_;
  const int width = bitmap.width + kGap, height = bitmap.height + kGap;
  Page* page = pages.empty() ? nullptr : &pages.back();
  // The width includes the right-hand gap: a 10-pixel glyph at x = 1 moves x to 12.
  if (page && page->x + width > kPageSize) {  // next shelf
    page->y += page->rowHeight;
    page->x = kGap;
    page->rowHeight = 0;
  }
  if (!page || page->y + height > kPageSize) {
    Page fresh;
    fresh.texture =
        Texture::Make(kPageSize, kPageSize, std::vector<uint8_t>(static_cast<size_t>(kPageSize) * kPageSize * 4, 0));
    fresh.x = fresh.y = kGap;
    pages.push_back(std::move(fresh));
    page = &pages.back();
  }
  // Bitmap rows run from the top, texture rows from the bottom: the glyph's top row goes highest.
  Texture& texture = *page->texture;
  for (int row = 0; row < bitmap.height; ++row) {
    // With height 10 at y = 1, row 0 lands on texture row 10 and row 9 on row 1.
    const int ty = page->y + bitmap.height - 1 - row;
    std::copy_n(&bitmap.rgba[static_cast<size_t>(row) * bitmap.width * 4], bitmap.width * 4,
                &texture.pixels[(static_cast<size_t>(ty) * kPageSize + page->x) * 4]);
  }
  ++texture.version;
  placed.texture = page->texture;
  placed.uvMin = vec2(page->x, page->y) / static_cast<float>(kPageSize);
  placed.uvMax = vec2(page->x + bitmap.width, page->y + bitmap.height) / static_cast<float>(kPageSize);
  page->x += width;
  page->rowHeight = std::max(page->rowHeight, height);
  return placed;
}

}  // namespace engine
