#include "content/icons/icons.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/text/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui.h"
#include "framework/assets/local_asset_mgr.h"

namespace content {
namespace {

// Texture pixels of an icon, and the glyph's size on it: sharp up to 160 screen pixels.
constexpr int kIconPixels = 160;
constexpr int kGlyphPixels = 112;
constexpr float kBadgeRadius = 0.47f;  // of the icon's side
constexpr float kRimWidth = 0.05f;

struct Rgb {
  uint8_t r, g, b;
};
// No badge: the glyph stands alone.
constexpr Rgb kNoBadge{0, 0, 0};

struct IconSpec {
  std::string_view name;
  std::string_view glyph;
  Rgb badge;
};

constexpr Rgb kMint{176, 228, 190};
constexpr Rgb kSky{172, 214, 244};
constexpr Rgb kPeach{255, 204, 160};
constexpr Rgb kLemon{255, 232, 150};
constexpr Rgb kLilac{214, 196, 240};
constexpr Rgb kRose{250, 190, 200};
constexpr Rgb kSand{236, 214, 170};
constexpr Rgb kSnow{214, 232, 246};
constexpr Rgb kGrass{190, 226, 150};
constexpr Rgb kSlate{200, 204, 214};

// clang-format off
constexpr IconSpec kIcons[] = {
    // currencies and income
    {"money", "🪙", kNoBadge}, {"diamond_4001", "💎", kNoBadge}, {"speed", "⚡", kNoBadge},
    // carriage types
    {"carriage_Reception", "🛎️", kLemon}, {"carriage_Sleeper", "🛏️", kSky}, {"carriage_SleeperPlus", "👑", kLilac},
    {"carriage_Lobby", "🛋️", kPeach}, {"carriage_Dining", "🍽️", kMint}, {"carriage_Bar", "🍹", kRose},
    {"carriage_Toilet", "🚽", kSnow}, {"carriage_Cybercafe", "🖥️", kSlate}, {"carriage_Cinema", "🎬", kLilac},
    {"carriage_Bathroom", "🛁", kSky}, {"carriage_Waiter", "🤵", kSand},
    // upgrade lines, one for every kind
    {"upgrade_Table", "🛎️", kLemon}, {"upgrade_Telephone", "☎️", kRose}, {"upgrade_Computer", "💻", kSlate},
    {"upgrade_Bed", "🛏️", kSky}, {"upgrade_TV", "📺", kSlate}, {"upgrade_AC", "❄️", kSnow},
    {"upgrade_Toilet", "🚽", kSnow}, {"upgrade_Sink", "🚰", kSky}, {"upgrade_DiningTable", "🍽️", kMint},
    {"upgrade_Food", "🍳", kPeach}, {"upgrade_Drink", "🥤", kRose}, {"upgrade_Counter", "🍸", kLilac},
    {"upgrade_Stools", "🪑", kSand}, {"upgrade_Liquor", "🍾", kMint}, {"upgrade_Decoration", "🪴", kGrass},
    {"upgrade_Cup", "☕", kSand}, {"upgrade_WC", "🧻", kSnow}, {"upgrade_Attendant", "💁", kLemon},
    {"upgrade_Chef", "🧑‍🍳", kPeach}, {"upgrade_Bartender", "🍷", kRose}, {"upgrade_Bath", "🛁", kSky},
    {"upgrade_GameSeat", "🎮", kLilac}, {"upgrade_RestSeat", "💺", kPeach}, {"upgrade_Screen", "🎞️", kSlate},
    {"upgrade_MovieSeat", "🍿", kRose}, {"upgrade_MoviePJ", "📽️", kSlate}, {"upgrade_Bed2", "🛋️", kPeach},
    {"upgrade_Carpet", "🧶", kRose}, {"upgrade_ComputerDesk", "🖥️", kSlate}, {"upgrade_Towel", "🧺", kSand},
    {"upgrade_Waiter", "🤵", kSand}, {"upgrade_WashingMachine", "🫧", kSky}, {"upgrade_Bucket", "🪣", kSky},
    {"upgrade_Storage", "📦", kSand}, {"upgrade_CautionSign", "⚠️", kLemon}, {"upgrade_CleaningStick", "🧹", kGrass},
    // the worlds and the one still to come
    {"world_1", "🌳", kGrass}, {"world_2", "🌵", kSand}, {"world_3", "🏔️", kSnow}, {"world_4", "🌷", kRose},
    {"world_5", "🏜️", kPeach}, {"world_6", "🌌", kLilac}, {"world_7", "🌿", kMint}, {"world_8", "🌴", kLemon},
    {"world_9", "🧊", kSky}, {"NewWorld", "❓", kSlate},
    // settings switches
    {"sound_On", "🔊", kMint}, {"sound_Off", "🔇", kSlate}, {"Muzic_On", "🎵", kMint}, {"Muzic_Off", "🎵", kSlate},
    {"vibrate_On", "📳", kMint}, {"vibrate_Off", "📴", kSlate},
    // shop items
    {"money-bag", "💰", kNoBadge}, {"diamond_4002", "💎", kSky}, {"diamond_4003", "💎", kLilac},
    {"shopManager_2001", "🧑‍💼", kMint}, {"shopManager_2002", "👩‍💼", kSky}, {"shopManager_2003", "👨‍💼", kLilac},
    {"shopProfit_3001", "📈", kMint}, {"shopProfit_3002", "📈", kSky}, {"shopProfit_3003", "📈", kLilac},
    // lost items
    {"Book_Icon", "📕", kNoBadge}, {"gold_Icon", "💰", kNoBadge}, {"iphone_Icon", "📱", kNoBadge},
    {"Ring_Icon", "💍", kNoBadge}, {"Wallet_Icon", "👛", kNoBadge},
};
// clang-format on

std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

// RGBA rows from the bottom, as textures keep them.
class Canvas {
 public:
  Canvas() : pixels_(static_cast<size_t>(kIconPixels) * kIconPixels * 4, 0) {}

  // A disc with a darker rim, its edge smoothed over one pixel.
  void Badge(Rgb colour) {
    const float centre = kIconPixels / 2.0f;
    const float radius = kBadgeRadius * kIconPixels;
    const float rim = radius - kRimWidth * kIconPixels;
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
        const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const float shade = std::clamp(distance - rim + 0.5f, 0.0f, 1.0f) * 0.18f;
        Blend(x, y,
              {static_cast<uint8_t>(colour.r * (1 - shade)), static_cast<uint8_t>(colour.g * (1 - shade)),
               static_cast<uint8_t>(colour.b * (1 - shade))},
              cover);
      }
  }

  // The glyph scaled to fit `size` pixels, centred.
  void Glyph(const engine::GlyphBitmap& bitmap, int size) {
    if (bitmap.width <= 0 || bitmap.height <= 0) return;
    const float scale = static_cast<float>(size) / static_cast<float>(std::max(bitmap.width, bitmap.height));
    const float width = bitmap.width * scale;
    const float height = bitmap.height * scale;
    const float left = (kIconPixels - width) / 2;
    const float top = (kIconPixels - height) / 2;
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        // Image rows from the top; texture rows from the bottom.
        const float u = (x + 0.5f - left) / scale - 0.5f;
        const float v = (kIconPixels - 1 - y + 0.5f - top) / scale - 0.5f;
        if (u < -0.5f || v < -0.5f || u > bitmap.width - 0.5f || v > bitmap.height - 0.5f) continue;
        float rgba[4] = {0, 0, 0, 0};
        Sample(bitmap, u, v, rgba);
        if (rgba[3] <= 0) continue;
        Blend(x, y,
              {static_cast<uint8_t>(rgba[0] / rgba[3]), static_cast<uint8_t>(rgba[1] / rgba[3]),
               static_cast<uint8_t>(rgba[2] / rgba[3])},
              rgba[3] / 255.0f);
      }
  }

  std::vector<uint8_t> Take() { return std::move(pixels_); }

 private:
  // Bilinear, premultiplied by alpha so edges do not darken.
  static void Sample(const engine::GlyphBitmap& bitmap, float u, float v, float out[4]) {
    const int x0 = static_cast<int>(std::floor(u));
    const int y0 = static_cast<int>(std::floor(v));
    const float fx = u - x0;
    const float fy = v - y0;
    for (int dy = 0; dy <= 1; ++dy)
      for (int dx = 0; dx <= 1; ++dx) {
        const int sx = std::clamp(x0 + dx, 0, bitmap.width - 1);
        const int sy = std::clamp(y0 + dy, 0, bitmap.height - 1);
        const float weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
        const uint8_t* texel = &bitmap.rgba[(static_cast<size_t>(sy) * bitmap.width + sx) * 4];
        const float alpha = texel[3];
        for (int c = 0; c < 3; ++c) out[c] += weight * texel[c] * alpha;
        out[3] += weight * alpha;
      }
  }

  void Blend(int x, int y, Rgb colour, float alpha) {
    uint8_t* pixel = &pixels_[(static_cast<size_t>(y) * kIconPixels + x) * 4];
    const float below = pixel[3] / 255.0f;
    const float outAlpha = alpha + below * (1 - alpha);
    if (outAlpha <= 0) return;
    const uint8_t source[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c)
      pixel[c] = static_cast<uint8_t>(std::lround((source[c] * alpha + pixel[c] * below * (1 - alpha)) / outAlpha));
    pixel[3] = static_cast<uint8_t>(std::lround(outAlpha * 255));
  }

  std::vector<uint8_t> pixels_;
};

const engine::Font* EmojiFont(engine::Engine& engine) {
  for (const engine::Font* font : engine.ui().fonts().Chain(engine::CjkRegion::SC))
    if (font->color()) return font;
  return nullptr;
}

// The icon's pixels: its badge, then its glyph over it.
std::vector<uint8_t> Draw(const IconSpec& entry, const engine::Font* emoji) {
  Canvas canvas;
  const bool badge = entry.badge.r || entry.badge.g || entry.badge.b;
  if (badge) canvas.Badge(entry.badge);
  if (emoji) {
    const std::u32string text = Decode(entry.glyph);
    std::vector<engine::Font::Shaped> shaped;
    emoji->Shape(text, 0, text.size(), static_cast<float>(kGlyphPixels), "", shaped);
    if (!shaped.empty())
      canvas.Glyph(emoji->Rasterise(shaped.front().glyph, kGlyphPixels, false),
                   badge ? kGlyphPixels * 3 / 4 : kGlyphPixels + kGlyphPixels / 4);
  }
  return canvas.Take();
}

// All the icons on one texture, so a screen full of them draws in few batches.
class Sheet {
 public:
  explicit Sheet(int count)
      : columns_(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))))),
        texture_(engine::Texture::Make(columns_ * kIconPixels, columns_ * kIconPixels)) {
    texture_->pixels.assign(static_cast<size_t>(texture_->width) * texture_->height * 4, 0);
  }

  // Copies one icon's pixels into the next cell and returns the cell as a sprite.
  engine::Sprite Place(const std::vector<uint8_t>& icon, int side) {
    const int left = (next_ % columns_) * kIconPixels;
    const int bottom = (next_ / columns_) * kIconPixels;
    ++next_;
    for (int y = 0; y < side; ++y)
      std::copy_n(&icon[static_cast<size_t>(y) * side * 4], static_cast<size_t>(side) * 4,
                  &texture_->pixels[(static_cast<size_t>(bottom + y) * texture_->width + left) * 4]);
    ++texture_->version;
    engine::Sprite sprite;
    sprite.texture = texture_;
    sprite.rect = engine::Rect{static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(side),
                               static_cast<float>(side)};
    return sprite;
  }

 private:
  int columns_;
  int next_ = 0;
  std::shared_ptr<engine::Texture> texture_;
};

// A white arrow pointing right, for tips that code tints.
std::vector<uint8_t> Arrow() {
  std::vector<uint8_t> pixels(static_cast<size_t>(kIconPixels) * kIconPixels * 4, 255);
  for (int y = 0; y < kIconPixels; ++y)
    for (int x = 0; x < kIconPixels; ++x) {
      const float u = (x + 0.5f) / kIconPixels;
      const float v = std::abs((y + 0.5f) / kIconPixels - 0.5f);
      const bool head = u >= 0.5f && u <= 0.9f && v <= (0.9f - u) * 1.1f;
      const bool stem = u >= 0.12f && u < 0.52f && v <= 0.1f;
      pixels[(static_cast<size_t>(y) * kIconPixels + x) * 4 + 3] = head || stem ? 255 : 0;
    }
  return pixels;
}

}  // namespace

void AddIcons(engine::Engine& engine) {
  auto atlas = std::make_shared<framework::SpriteAtlas>();
  const engine::Font* emoji = EmojiFont(engine);
  if (!emoji) engine.log().Warning("No colour emoji font: the icons show their badges only");
  Sheet sheet(static_cast<int>(std::size(kIcons)) + 1);
  for (const IconSpec& entry : kIcons)
    atlas->sprites.emplace(std::string(entry.name), sheet.Place(Draw(entry, emoji), kIconPixels));
  atlas->sprites.emplace("tip_arrow", sheet.Place(Arrow(), kIconPixels));
  engine.resources().Add("Atlas/" + std::string(kUiAtlas), std::move(atlas));
}

}  // namespace content
