/*
 * Finds installed fonts through fontconfig, opens them with FreeType and HarfBuzz, and shapes,
 * measures and draws their glyphs. Chain lists the fonts of a region in fallback order; Open looks
 * up a slot when it is first wanted, and a font that is missing or does not open is logged and
 * left out. Shape turns text into glyph indexes and advances, and InkOf and Rasterise take those
 * indexes. All three are const yet change state inside the font (HarfBuzz scale, FreeType size and
 * glyph slot, ink cache), so calls on one font must not overlap.
 */
#include "engine/text/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>
#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

struct FontSpec {
  const char* family;
  int weight;
  const char* package;
};

// The chain, in fallback order; the CJK slot stands for its four regional families.
constexpr size_t kCjkSlot = 3;
// The CJK row must stay at index kCjkSlot. Its family is not the one looked up, as FamilyOf takes
// that from kCjkFamilies, but its weight and package serve all four regional families.
constexpr std::array<FontSpec, 5> kChain{{
    {"Quicksand", FC_WEIGHT_BOLD, "fonts-quicksand"},
    {"Noto Sans", FC_WEIGHT_BOLD, "fonts-noto-core"},
    {"Noto Sans Thai", FC_WEIGHT_BOLD, "fonts-noto-core"},
    {"Noto Sans CJK", FC_WEIGHT_BOLD, "fonts-noto-cjk"},
    {"Noto Color Emoji", FC_WEIGHT_REGULAR, "fonts-noto-color-emoji"},
}};
// The order must follow the numeric values of CjkRegion, because SlotOf adds the region to
// kCjkSlot.
constexpr std::array<const char*, 4> kCjkFamilies{"Noto Sans CJK SC", "Noto Sans CJK TC", "Noto Sans CJK JP",
                                                  "Noto Sans CJK KR"};
// 5 - 1 + 4 = 8 slots: 0 to 2 before CJK, 3 to 6 for the regional families, 7 for emoji.
constexpr size_t kSlotCount = kChain.size() - 1 + kCjkFamilies.size();
// Synthetic bold thickens outlines by this share of the em.
constexpr float kBoldStrength = 1.0f / 24;

FT_Face Face(void* face) { return static_cast<FT_Face>(face); }
hb_font_t* Shaper(void* font) { return static_cast<hb_font_t*>(font); }

// The slot of a chain position: positions after the CJK one move past the three extra regional slots.
size_t SlotOf(size_t position, CjkRegion region) {
  // Position 4 (emoji) gives slot 4 + 4 - 1 = 7 for every region, so regions share all slots but
  // the CJK one and a shared font is opened once.
  if (position < kCjkSlot) return position;
  if (position == kCjkSlot) return kCjkSlot + static_cast<size_t>(region);
  return position + kCjkFamilies.size() - 1;
}

// Undoes the step of SlotOf: slot 7 is chain entry 7 - 4 + 1 = 4.
std::string FamilyOf(size_t slot) {
  if (slot < kCjkSlot) return kChain[slot].family;
  if (slot < kCjkSlot + kCjkFamilies.size()) return kCjkFamilies[slot - kCjkSlot];
  return kChain[slot - kCjkFamilies.size() + 1].family;
}

const FontSpec& SpecOf(size_t slot) {
  if (slot < kCjkSlot) return kChain[slot];
  if (slot < kCjkSlot + kCjkFamilies.size()) return kChain[kCjkSlot];
  return kChain[slot - kCjkFamilies.size() + 1];
}

struct Found {
  std::filesystem::path file;
  // Which face to open within the file, as a font collection holds several.
  int index = 0;
};

// fontconfig always answers with some font; only an exact family match counts as found.
std::optional<Found> Find(FcConfig* config, const std::string& family, int weight) {
  // Only the family is compared, so a face of another weight still counts when fontconfig judges
  // it the nearest.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<Found> found;
  FcChar8* name = nullptr;
  // A font may carry several family names, for instance one per language, so each is tried until
  // one matches.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) != 0) continue;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      // The strings belong to `match`; the path is copied here, before the pattern is destroyed.
      found = Found{reinterpret_cast<const char*>(file), index};
    }
    break;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// The comparison is exact and the region matters for Chinese alone. Every other language gets SC,
// so a chain always has a CJK choice.
CjkRegion CjkRegionFor(std::string_view language, std::string_view region) {
  if (language == "ja") return CjkRegion::JP;
  if (language == "ko") return CjkRegion::KR;
  if (language == "zh" && (region == "TW" || region == "HK" || region == "MO")) return CjkRegion::TC;
  return CjkRegion::SC;
}

// --- Font

Font::Font(void* library, std::string name, const std::filesystem::path& file, int index) : name_(std::move(name)) {
  FT_Face face = nullptr;
  // A failure throws, which Fonts::Open turns into a warning and an empty slot.
  if (FT_New_Face(static_cast<FT_Library>(library), file.c_str(), index, &face) != 0)
    throw std::runtime_error("cannot open " + file.string());
  face_ = face;
  color_ = FT_HAS_COLOR(face);
  hb_blob_t* blob = hb_blob_create_from_file(file.c_str());
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  shaper_ = hb_font_create(hbFace);
  // HarfBuzz counts references: the font keeps the face and the face keeps the blob, so only the
  // local references end here.
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  const float em = static_cast<float>(face->units_per_EM ? face->units_per_EM : 1);
  // Shares of the em: ascent, descent, extra line gap. The descender is negative in the font,
  // hence the signs: with an em of 1000, ascender 1000, descender -300 and height 1400 this gives
  // 1.0, 0.3 and 0.1.
  metrics_ = {face->ascender / em, -face->descender / em, (face->height - face->ascender + face->descender) / em};
}

Font::~Font() {
  hb_font_destroy(Shaper(shaper_));
  FT_Done_Face(Face(face_));
}

// Glyph index 0 is the font's "missing glyph" box.
bool Font::Has(char32_t codePoint) const { return FT_Get_Char_Index(Face(face_), codePoint) != 0; }

// Appends to `out` without clearing it. The whole text is passed with the range, so letters just
// outside it still influence joining, and each cluster is an index into `text`, not into the
// range.
void Font::Shape(std::u32string_view text, size_t start, size_t length, float pixels, std::string_view language,
                 std::vector<Shaped>& out) const {
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), static_cast<int>(length));
  hb_buffer_set_language(buffer, hb_language_from_string(language.data(), static_cast<int>(language.size())));
  // Fills in what is still unset, such as script and direction, from the characters; a language
  // set above stays.
  hb_buffer_guess_segment_properties(buffer);
  // Positions are in 1/64 pixel: 20 pixels give a scale of 1280, and the results are divided by 64
  // below. The scale stays on the shared shaper, so every call must set it.
  const int scale = static_cast<int>(std::lround(pixels * 64));
  hb_font_set_scale(Shaper(shaper_), scale, scale);
  hb_shape(Shaper(shaper_), buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  for (unsigned i = 0; i < count; ++i) {
    out.push_back({infos[i].codepoint, infos[i].cluster, vec2(positions[i].x_advance, positions[i].y_advance) / 64.0f,
                   vec2(positions[i].x_offset, positions[i].y_offset) / 64.0f});
  }
  hb_buffer_destroy(buffer);
}

// Ink above and below the baseline as shares of the em, so one cached entry serves all sizes. A
// glyph that fails to load is cached too, with the default ink.
Font::Ink Font::InkOf(uint32_t glyph) const {
  if (color_) return {};
  if (const auto known = ink_.find(glyph); known != ink_.end()) return known->second;
  FT_Face face = Face(face_);
  Ink ink;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
    const float em = static_cast<float>(face->units_per_EM ? face->units_per_EM : 1);
    const FT_Glyph_Metrics& metrics = face->glyph->metrics;
    // With an em of 1000, a top at 700 and a height of 900 give 0.7 and 0.2. A mark of height 200
    // with the same top gives -0.5 below: it ends above the baseline.
    ink = {static_cast<float>(metrics.horiBearingY) / em,
           static_cast<float>(metrics.height - metrics.horiBearingY) / em};
  }
  return ink_.emplace(glyph, ink).first->second;
}

namespace {

// Colour strikes come in one size; scale the nearest strike's bitmap to the size asked for, averaging boxes.
GlyphBitmap ScaleBitmap(const GlyphBitmap& source, float factor) {
  GlyphBitmap scaled;
  scaled.color = source.color;
  scaled.width = std::max(1, static_cast<int>(std::lround(source.width * factor)));
  scaled.height = std::max(1, static_cast<int>(std::lround(source.height * factor)));
  scaled.bearing = ivec2(std::lround(source.bearing.x * factor), std::lround(source.bearing.y * factor));
  scaled.rgba.resize(static_cast<size_t>(scaled.width) * scaled.height * 4);
  for (int y = 0; y < scaled.height; ++y) {
    // Integer bounds make the boxes meet without gaps: 10 rows scaled to 4 use rows 0-1, 2-4, 5-6
    // and 7-9. When enlarging, the max keeps at least one source row in each box.
    const int y0 = y * source.height / scaled.height;
    const int y1 = std::max(y0 + 1, (y + 1) * source.height / scaled.height);
    for (int x = 0; x < scaled.width; ++x) {
      const int x0 = x * source.width / scaled.width;
      const int x1 = std::max(x0 + 1, (x + 1) * source.width / scaled.width);
      std::array<float, 4> sum{};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += source.rgba[(static_cast<size_t>(sy) * source.width + sx) * 4 + c];
      const float n = static_cast<float>((y1 - y0) * (x1 - x0));
      for (int c = 0; c < 4; ++c)
        scaled.rgba[(static_cast<size_t>(y) * scaled.width + x) * 4 + c] =
            static_cast<uint8_t>(std::lround(sum[c] / n));
    }
  }
  return scaled;
}

}  // namespace

GlyphBitmap Font::Rasterise(uint32_t glyph, int pixels, bool bold) const {
  FT_Face face = Face(face_);
  float factor = 1;
  FT_Int32 flags = FT_LOAD_DEFAULT | FT_LOAD_NO_HINTING;
  // A colour font without fixed sizes takes the other branch and is loaded without FT_LOAD_COLOR.
  if (color_ && face->num_fixed_sizes > 0) {
    FT_Select_Size(face, 0);
    // y_ppem is in 1/64 pixel. A strike of 109 pixels asked for at 32 gives a factor of about
    // 0.29, so a bitmap 136 wide ends up 40 wide.
    factor = static_cast<float>(pixels) / (face->available_sizes[0].y_ppem / 64.0f);
    flags = FT_LOAD_COLOR;
  } else {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
  }
  GlyphBitmap bitmap;
  if (FT_Load_Glyph(face, glyph, flags) != 0) return bitmap;
  FT_GlyphSlot slot = face->glyph;
  // Must come before rendering, which replaces the outline with a bitmap. The strength is in 1/64
  // pixel: at 48 pixels it is 48 / 24 * 64 = 128, or 2 pixels. Shape knows nothing of bold, so
  // advances stay the same.
  if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(pixels * kBoldStrength * 64));
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap;
  const FT_Bitmap& source = slot->bitmap;
  bitmap.width = static_cast<int>(source.width);
  bitmap.height = static_cast<int>(source.rows);
  bitmap.bearing = {slot->bitmap_left, slot->bitmap_top};
  bitmap.color = source.pixel_mode == FT_PIXEL_MODE_BGRA;
  bitmap.rgba.resize(static_cast<size_t>(bitmap.width) * bitmap.height * 4);
  for (int y = 0; y < bitmap.height; ++y) {
    // Rows lie `pitch` bytes apart, which can be more than the pixels need.
    const uint8_t* row = source.buffer + static_cast<ptrdiff_t>(y) * source.pitch;
    for (int x = 0; x < bitmap.width; ++x) {
      uint8_t* pixel = &bitmap.rgba[(static_cast<size_t>(y) * bitmap.width + x) * 4];
      if (bitmap.color) {
        // BGRA with premultiplied alpha: stored straight, as the widgets blend.
        const uint8_t alpha = row[x * 4 + 3];
        const auto straight = [alpha](uint8_t c) {
          // Colour 64 at alpha 128 becomes 64 * 255 / 128 = 127. Zero alpha would divide by zero,
          // so it gives black.
          return alpha ? static_cast<uint8_t>(std::min(255, c * 255 / alpha)) : uint8_t{0};
        };
        pixel[0] = straight(row[x * 4 + 2]);
        pixel[1] = straight(row[x * 4 + 1]);
        pixel[2] = straight(row[x * 4 + 0]);
        pixel[3] = alpha;
      } else {
        // Plain glyphs are white with their coverage as alpha. Mono bitmaps hold eight pixels a
        // byte, highest bit first: pixel 10 is bit 5 of byte 1.
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = source.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) * 255 : row[x];
      }
    }
  }
  // An empty bitmap, as for a space, must not be scaled: ScaleBitmap makes at least one pixel and
  // would read from a source that has none.
  return factor == 1 || bitmap.width == 0 ? bitmap : ScaleBitmap(bitmap, factor);
}

// --- Fonts

struct Fonts::Slot {
  // Set before the lookup, so a missing font is searched for and logged once.
  bool tried = false;
  std::unique_ptr<Font> font;
};

Fonts::Fonts(Log& log) : log_(&log) {
  init_linebreak();  // the line-break library's own tables; filling them again is harmless
  config_ = FcInitLoadConfigAndFonts();
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
  library_ = library;
  for (size_t i = 0; i < kSlotCount; ++i) slots_.push_back(std::make_unique<Slot>());
}

Fonts::~Fonts() {
  if (thai_) th_brk_delete(static_cast<ThBrk*>(thai_));
  // FT_Done_FreeType frees the faces still open, so a Font destroyed after it would free its face
  // a second time.
  slots_.clear();  // faces before their library
  FT_Done_FreeType(static_cast<FT_Library>(library_));
  FcConfigDestroy(static_cast<FcConfig*>(config_));
}

const Font* Fonts::Open(size_t slot) {
  Slot& entry = *slots_[slot];
  if (entry.tried) return entry.font.get();
  entry.tried = true;
  const std::string family = FamilyOf(slot);
  const FontSpec& fontSpec = SpecOf(slot);
  const auto found = Find(static_cast<FcConfig*>(config_), family, fontSpec.weight);
  if (!found) {
    log_->Warning("font {} is missing: install the Debian package {}", family, fontSpec.package);
    return nullptr;
  }
  try {
    entry.font = std::make_unique<Font>(library_, family, found->file, found->index);
  } catch (const std::exception& error) {
    log_->Warning("font {}: {} (Debian package {})", family, error.what(), fontSpec.package);
  }
  return entry.font.get();
}

// Built once per region. Missing fonts are skipped, so an index into the result need not be a
// position in kChain. The pointers belong to the slots and last as long as this object.
const std::vector<const Font*>& Fonts::Chain(CjkRegion region) {
  auto& chain = chains_[static_cast<size_t>(region)];
  if (!chain) {
    chain.emplace();
    for (size_t position = 0; position < kChain.size(); ++position)
      if (const Font* font = Open(SlotOf(position, region))) chain->push_back(font);
  }
  return *chain;
}

// Fills `positions` with break offsets into `thai`, replacing its contents. It ends up empty when
// the Thai dictionary does not load, and loading is tried again at the next call.
void Fonts::ThaiWordBreaks(std::u32string_view thai, std::vector<int>& positions) {
  if (!thai_) thai_ = th_brk_new(nullptr);
  positions.assign(thai.size() + 1, 0);
  if (!thai_) {
    positions.clear();
    return;
  }
  // The library takes no length and needs the closing zero, which a view does not promise.
  const std::wstring wide(thai.begin(), thai.end());
  const int count = th_brk_wc_find_breaks(static_cast<ThBrk*>(thai_), reinterpret_cast<const thwchar_t*>(wide.c_str()),
                                          positions.data(), positions.size());
  // The array was sized for the most breaks possible; only those found are kept, and a negative
  // count means none.
  positions.resize(static_cast<size_t>(std::max(0, count)));
}

}  // namespace engine
