/*
 * Converts between RGB and HSV by splitting the colour circle into six sectors, with hue scaled to
 * 0..1. The way back ignores the source's alpha.
 */
#include "train/daytime/hsv.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::vec3 RgbToHsv(engine::Color color) {
  const float high = std::max({color.r, color.g, color.b});
  const float low = std::min({color.r, color.g, color.b});
  const float range = high - low;
  float hue = 0;
  // Greys have no range to divide by and keep hue 0.
  if (range > 0) {
    if (high == color.r) {
      // Adding 6 keeps the hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, so hue
      // 0.917.
      hue = std::fmod((color.g - color.b) / range + 6, 6.0f);
    } else if (high == color.g) {
      hue = (color.b - color.r) / range + 2;
    } else {
      hue = (color.r - color.g) / range + 4;
    }
  }
  return {hue / 6, high > 0 ? range / high : 0, high};
}

engine::Color HsvToRgb(engine::vec3 hsv) {
  // Hue 1 wraps round to sector 0, the same red as hue 0.
  const float sector = std::fmod(hsv.x * 6, 6.0f);
  const float chroma = hsv.z * hsv.y;
  const float second = chroma * (1 - std::abs(std::fmod(sector, 2.0f) - 1));
  const float base = hsv.z - chroma;
  engine::vec3 rgb{0};
  switch (static_cast<int>(sector)) {
    case 0:
      rgb = {chroma, second, 0};
      break;
    case 1:
      rgb = {second, chroma, 0};
      break;
    case 2:
      rgb = {0, chroma, second};
      break;
    case 3:
      rgb = {0, second, chroma};
      break;
    case 4:
      rgb = {second, 0, chroma};
      break;
    default:
      rgb = {chroma, 0, second};
      break;
  }
  return {rgb + base, 1};
}

}  // namespace game
