#include "content/icons/icons.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/icons/badge.h"
#include "content/icons/hud_icons.h"
#include "content/icons/model_icons.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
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

using namespace badge;  // the table's colours

// No badge: the glyph stands alone.
constexpr Rgb kNoBadge{0, 0, 0};

struct IconSpec {
  std::string_view name;
  std::string_view glyph;
  Rgb badge;
};

// A world's picture: its sky and its ground in a rounded frame, and what grows there standing on the horizon.
struct WorldSpec {
  std::string_view name;
  Landmark landmark;
  Rgb sky, ground;
  bool night = false;  // a moon, not a sun
};

// clang-format off
constexpr IconSpec kIcons[] = {
    // carriage types
    {"carriage_Reception", "🛎️", kLemon}, {"carriage_Sleeper", "🛏️", kSky}, {"carriage_SleeperPlus", "👑", kLilac},
    {"carriage_Lobby", "🛋️", kPeach}, {"carriage_Dining", "🍽️", kMint}, {"carriage_Bar", "🍹", kRose},
    {"carriage_Toilet", "🚽", kSnow}, {"carriage_Cybercafe", "🖥️", kSlate}, {"carriage_Cinema", "🎬", kLilac},
    {"carriage_Bathroom", "🛁", kSky}, {"carriage_Waiter", "🤵", kSand},
    // upgrade lines, one for every kind
    {"upgrade_Table", "🛎️", kLemon}, {"upgrade_Telephone", "☎️", kRose},
    {"upgrade_Bed", "🛏️", kSky}, {"upgrade_TV", "📺", kSlate}, {"upgrade_AC", "❄️", kSnow},
    {"upgrade_Toilet", "🚽", kSnow}, {"upgrade_Sink", "🚰", kSky}, {"upgrade_DiningTable", "🍽️", kMint},
    {"upgrade_Food", "🍳", kPeach}, {"upgrade_Drink", "🥤", kRose}, {"upgrade_Counter", "🍸", kLilac},
    {"upgrade_Stools", "🪑", kSand}, {"upgrade_Liquor", "🍾", kMint}, {"upgrade_Decoration", "🪴", kGrass},
    {"upgrade_WC", "🧻", kSnow}, {"upgrade_Attendant", "💁", kLemon},
    {"upgrade_Chef", "🧑‍🍳", kPeach}, {"upgrade_Bartender", "🍷", kRose}, {"upgrade_Bath", "🛁", kSky},
    {"upgrade_GameSeat", "🎮", kLilac}, {"upgrade_Screen", "🎞️", kSlate},
    {"upgrade_MovieSeat", "🍿", kRose}, {"upgrade_MoviePJ", "📽️", kSlate}, {"upgrade_Bed2", "🛋️", kPeach},
    {"upgrade_Carpet", "🧶", kRose}, {"upgrade_ComputerDesk", "🖥️", kSlate}, {"upgrade_Towel", "🧺", kSand},
    {"upgrade_Waiter", "🤵", kSand}, {"upgrade_WashingMachine", "🫧", kSky},
    {"upgrade_Storage", "📦", kSand}, {"upgrade_CleaningStick", "🧹", kGrass},
    // lines whose piece differs from others of their kind
    {"upgrade_DoubleBed", "🛏️", kLilac}, {"upgrade_Tiles", "🪞", kSnow}, {"upgrade_LoungeDecor", "🪴", kPeach},
    // shop items
    {"shopManager_2001", "🧑‍💼", kMint}, {"shopManager_2002", "👩‍💼", kSky}, {"shopManager_2003", "👨‍💼", kLilac},
    // the guest who asks to board
    {"guest_Rich", "🎩", kLemon},
    // the management list's cleaners and platform
    {"manage_Cleaner", "🧹", kGrass}, {"manage_Platform", "🚉", kSky},
    // lost items
    {"Book_Icon", "📕", kNoBadge}, {"gold_Icon", "💰", kNoBadge}, {"iphone_Icon", "📱", kNoBadge},
    {"Ring_Icon", "💍", kNoBadge}, {"Wallet_Icon", "👛", kNoBadge},
};

// The worlds and the one still to come.
constexpr WorldSpec kWorlds[] = {
    {"world_1", Landmark::RoundTree, {150, 212, 246}, {118, 192, 88}},
    {"world_2", Landmark::Cactus, {255, 214, 150}, {232, 164, 92}},
    {"world_3", Landmark::Pine, {176, 206, 240}, {240, 246, 252}},
    {"world_4", Landmark::Tulips, {196, 224, 250}, {150, 206, 108}},
    {"world_5", Landmark::Mesa, {250, 198, 150}, {198, 108, 70}},
    {"world_6", Landmark::StarryNight, {44, 52, 104}, {206, 222, 242}, true},
    {"world_7", Landmark::Fern, {168, 220, 236}, {96, 172, 124}},
    {"world_8", Landmark::Palm, {255, 226, 160}, {238, 198, 108}},
    {"world_9", Landmark::IceBlock, {168, 198, 240}, {222, 236, 250}},
    {"NewWorld", Landmark::Unknown, {196, 200, 214}, {160, 166, 184}},
};
// clang-format on

// The frame of a world's picture, and where its horizon runs (from the top, as a share of the side).
constexpr float kFrameRadius = 0.2f;
constexpr float kHorizon = 0.64f;
constexpr float kHillHeight = 0.05f;
constexpr float kSunRadius = 0.1f;
constexpr float kLandmarkShare = 0.62f;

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
    const float radius = badge::kRadius * kIconPixels;
    const float rim = radius - badge::kRim * kIconPixels;
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
        const float cover = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const float shade = std::clamp(distance - rim + 0.5f, 0.0f, 1.0f) * (1 - badge::kRimShade);
        Blend(x, y,
              {static_cast<uint8_t>(colour.r * (1 - shade)), static_cast<uint8_t>(colour.g * (1 - shade)),
               static_cast<uint8_t>(colour.b * (1 - shade))},
              cover);
      }
  }

  // A world's picture: sky over rolling ground in a rounded frame with a darker rim, and a sun or a moon.
  void Landscape(const WorldSpec& world) {
    const float side = kIconPixels;
    const float radius = kFrameRadius * side;
    const float rim = badge::kRim * side * 0.6f;
    const engine::vec2 sun{0.76f * side, 0.24f * side};
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        const float px = x + 0.5f, fromTop = kIconPixels - 1 - y + 0.5f;
        // Distance outside the rounded square, negative inside.
        const float qx = std::max(std::abs(px - side / 2) - (side / 2 - radius), 0.0f);
        const float qy = std::max(std::abs(fromTop - side / 2) - (side / 2 - radius), 0.0f);
        const float outside = std::hypot(qx, qy) - radius;
        const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const float hill = (kHorizon + kHillHeight * std::sin(px / side * 6.2832f * 1.3f + 0.8f)) * side;
        const float sunDistance = std::hypot(px - sun.x, fromTop - sun.y);
        Rgb colour;
        if (fromTop >= hill) {
          colour = Shade(world.ground, 1 - 0.16f * (fromTop - hill) / (side - hill));
        } else if (sunDistance < kSunRadius * side) {
          colour = world.night ? Rgb{244, 240, 214} : Rgb{255, 244, 170};
        } else {
          colour = Mix(world.sky, {255, 255, 255}, 0.35f * fromTop / hill);  // paler toward the horizon
        }
        if (outside > -rim) colour = Shade(colour, 0.8f);
        Blend(x, y, colour, cover);
      }
  }

  // The glyph scaled to fit `size` pixels, centred on the icon.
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

  // The icon-sized cell of a picture at `corner`, its colour premultiplied by coverage, laid over what is there
  // and cut off smoothly inside the badge's rim: a bust ends at the rim.
  void Picture(const engine::Texture& picture, engine::ivec2 corner) {
    const float centre = kIconPixels / 2.0f;
    const float inside = (badge::kRadius - badge::kRim) * kIconPixels;
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        const uint8_t* texel = &picture.pixels[(static_cast<size_t>(corner.y + y) * picture.width + corner.x + x) * 4];
        const float cover = std::clamp(inside - std::hypot(x + 0.5f - centre, y + 0.5f - centre) + 0.5f, 0.0f, 1.0f);
        if (texel[3] == 0 || cover <= 0) continue;
        const auto unmultiplied = [&](int c) { return static_cast<uint8_t>(std::min(255, texel[c] * 255 / texel[3])); };
        Blend(x, y, {unmultiplied(0), unmultiplied(1), unmultiplied(2)}, cover * texel[3] / 255.0f);
      }
  }

  // An icon's own pixels, of the same size, laid over what is there.
  void Over(const std::vector<uint8_t>& icon) {
    for (int y = 0; y < kIconPixels; ++y)
      for (int x = 0; x < kIconPixels; ++x) {
        const uint8_t* texel = &icon[(static_cast<size_t>(y) * kIconPixels + x) * 4];
        if (texel[3] > 0) Blend(x, y, {texel[0], texel[1], texel[2]}, texel[3] / 255.0f);
      }
  }

  std::vector<uint8_t> Take() { return std::move(pixels_); }

 private:
  static Rgb Shade(Rgb colour, float factor) {
    return {static_cast<uint8_t>(colour.r * factor), static_cast<uint8_t>(colour.g * factor),
            static_cast<uint8_t>(colour.b * factor)};
  }
  static Rgb Mix(Rgb a, Rgb b, float t) {
    const auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
  }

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

std::optional<engine::GlyphBitmap> Rasterise(std::string_view glyph, const engine::Font* emoji) {
  if (!emoji) return std::nullopt;
  const std::u32string text = Decode(glyph);
  std::vector<engine::Font::Shaped> shaped;
  emoji->Shape(text, 0, text.size(), static_cast<float>(kGlyphPixels), "", shaped);
  if (shaped.empty()) return std::nullopt;
  return emoji->Rasterise(shaped.front().glyph, kGlyphPixels, false);
}

// The icon's pixels: its badge, then its glyph over it.
std::vector<uint8_t> Draw(const IconSpec& entry, const engine::Font* emoji) {
  Canvas canvas;
  const bool badge = entry.badge.r || entry.badge.g || entry.badge.b;
  if (badge) canvas.Badge(entry.badge);
  if (const auto bitmap = Rasterise(entry.glyph, emoji))
    canvas.Glyph(*bitmap, badge ? kGlyphPixels * 3 / 4 : kGlyphPixels + kGlyphPixels / 4);
  return canvas.Take();
}

// An icon rendered from a model, on the entry's badge.
std::vector<uint8_t> Draw(const IconSpec& entry, const engine::Texture& picture, engine::ivec2 cell) {
  Canvas canvas;
  canvas.Badge(entry.badge);
  canvas.Picture(picture, cell);
  return canvas.Take();
}

// A world's picture, its landmark standing with its foot a little below the horizon.
std::vector<uint8_t> Draw(const WorldSpec& world) {
  Canvas canvas;
  canvas.Landscape(world);
  canvas.Over(DrawLandmark(world.landmark, kIconPixels, kLandmarkShare, kHorizon + kHillHeight));
  return canvas.Take();
}

// All the icons on one texture, so a screen full of them draws in few batches. A clear gutter parts the cells,
// so that smoothing at an icon's edge never picks up its neighbour's.
class Sheet {
 public:
  static constexpr int kGutter = 2;
  static constexpr int kCell = kIconPixels + 2 * kGutter;

  // Square but for the last rows, which are left off when no icon would fill them.
  explicit Sheet(int count)
      : columns_(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))))),
        texture_(engine::Texture::Make(columns_ * kCell, (count + columns_ - 1) / columns_ * kCell)) {
    texture_->pixels.assign(static_cast<size_t>(texture_->width) * texture_->height * 4, 0);
    texture_->releaseAfterUpload = true;  // the game's largest image, which nothing reads once drawn
  }

  // Copies one icon's pixels into the next cell and returns the cell as a sprite.
  engine::Sprite Place(const std::vector<uint8_t>& icon, int side) {
    const int left = (next_ % columns_) * kCell + kGutter;
    const int bottom = (next_ / columns_) * kCell + kGutter;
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
  const std::vector<DrawnIcon> hud = DrawHudIcons(kIconPixels);
  Sheet sheet(static_cast<int>(std::size(kIcons) + hud.size() + std::size(kWorlds)) + 1);
  for (const DrawnIcon& icon : hud)
    atlas->sprites.emplace(std::string(icon.name), sheet.Place(icon.pixels, kIconPixels));
  atlas->sprites.emplace("tip_arrow", sheet.Place(Arrow(), kIconPixels));
  engine.resources().Add("Atlas/" + std::string(kUiAtlas), atlas);

  const auto start = std::chrono::steady_clock::now();
  const ModelIcons rendered = RenderModelIcons(engine, kIconPixels);
  if (rendered.picture)
    engine.log().Info("{} icons rendered from their models in {:.0f} ms", rendered.cells.size(),
                      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  for (const IconSpec& entry : kIcons) {
    const auto model = rendered.cells.find(std::string(entry.name));
    atlas->sprites.emplace(
        std::string(entry.name),
        sheet.Place(model != rendered.cells.end() ? Draw(entry, *rendered.picture, model->second) : Draw(entry, emoji),
                    kIconPixels));
  }
  for (const WorldSpec& world : kWorlds)
    atlas->sprites.emplace(std::string(world.name), sheet.Place(Draw(world), kIconPixels));
}

std::optional<engine::Sprite> FindIcon(std::string_view name) {
  if (!engine::Engine::Current().resources().Get<framework::SpriteAtlas>("Atlas/" + std::string(kUiAtlas)))
    return std::nullopt;
  return framework::LocalAssetMgr::Instance().Load_UISprite(kUiAtlas, name);
}

engine::Image& AddIcon(engine::Object& object, std::string_view name) {
  auto& image = object.Add<engine::Image>();
  if (auto sprite = FindIcon(name)) image.sprite = *sprite;
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

}  // namespace content
