#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/text/fonts.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// Glyphs are drawn at most this many pixels per em; larger text is drawn enlarged.
constexpr int kMaxRasterPixels = 256;
constexpr float kShareRounding = 1e-3f;

}  // namespace

TextSettings Text::Resolved() const {
  TextSettings settings = *this;
  if (settings.language.empty()) {
    const Ui& ui = Engine::Current().ui();
    const DeviceFacts& device = Engine::Current().device();
    const bool chosen = !ui.textLanguage.empty();
    settings.language = chosen ? ui.textLanguage : device.language;
    if (settings.region.empty()) settings.region = chosen ? ui.textRegion : device.region;
  }
  // A hair over the product, so that the member that decided the share gets back exactly the size it fitted at.
  if (settings.bestFit && groupShare_ < 1)
    settings.maxSize = std::max(settings.minSize, settings.maxSize * groupShare_ + kShareRounding);
  return settings;
}

float Text::FittedShare(vec2 box) {
  TextSettings settings = Resolved();
  settings.maxSize = maxSize;
  if (!settings.bestFit || settings.maxSize <= 0) return 1;
  if (fittedText_ == text && fittedSettings_ == settings && fittedBox_ == box) return fittedShare_;
  fitted_ = LayOutText(Engine::Current().ui().fonts(), text, settings, box);
  fittedShare_ = fitted_->size / settings.maxSize;
  fittedText_ = text;
  fittedSettings_ = std::move(settings);
  fittedBox_ = box;
  return fittedShare_;
}

const TextLayout& Text::Refresh(vec2 box) {
  TextSettings settings = Resolved();
  if (laidText_ == text && laidSettings_ == settings && laidBox_ == box) return layout_;
  // A label its size group leaves at its own size is laid out just as it was measured for the group.
  const bool measured = fitted_ && fittedText_ == text && fittedSettings_ == settings && fittedBox_ == box;
  layout_ = measured ? std::move(*fitted_) : LayOutText(Engine::Current().ui().fonts(), text, settings, box);
  fitted_.reset();
  laidText_ = text;
  laidSettings_ = std::move(settings);
  laidBox_ = box;
  return layout_;
}

vec2 Text::PreferredSize(std::optional<float> width) {
  TextSettings settings = Resolved();
  settings.bestFit = false;
  settings.wrap = width.has_value();
  if (measured_ && measuredText_ == text && measuredSettings_ == settings && measuredWidth_ == width) return preferred_;
  const vec2 box(width.value_or(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
  preferred_ = LayOutText(Engine::Current().ui().fonts(), text, settings, box).extent;
  measuredText_ = text;
  measuredSettings_ = std::move(settings);
  measuredWidth_ = width;
  measured_ = true;
  return preferred_;
}

void Text::Populate(WidgetMesh& mesh, Rect rect) {
  const TextLayout& laid = Refresh(vec2(rect.width, rect.height));
  if (laid.glyphs.empty()) return;
  GlyphAtlas& atlas = Engine::Current().ui().fonts().atlas();
  const int pixels = std::clamp(static_cast<int>(std::lround(laid.size * rasterScale_)), 1, kMaxRasterPixels);
  const float toCanvas = laid.size / static_cast<float>(pixels);
  const vec2 topLeft(rect.x, rect.max().y);
  for (const PlacedGlyph& placed : laid.glyphs) {
    const AtlasGlyph& glyph = atlas.Get(*placed.font, placed.glyph, pixels, placed.bold);
    if (!glyph.texture) continue;
    const vec2 pen = topLeft + vec2(placed.origin.x, -placed.origin.y);
    const vec2 min = pen + vec2(glyph.bearing.x, glyph.bearing.y - glyph.size.y) * toCanvas;
    const vec2 max = pen + vec2(glyph.bearing.x + glyph.size.x, glyph.bearing.y) * toCanvas;
    // Colour glyphs keep their own colours: the widget's colour only fades them.
    const Color tint = glyph.color    ? Color(1, 1, 1, color.a)
                       : placed.color ? *placed.color * Color(1, 1, 1, color.a)
                                      : color;
    WidgetMesh::AddQuad(mesh.PartFor(glyph.texture, glyph.color), min, max, glyph.uvMin, glyph.uvMax, tint);
  }
}

}  // namespace engine
