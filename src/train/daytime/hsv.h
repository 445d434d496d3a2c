// Colours as hue, saturation and value (each 0..1), for dimming a colour without changing its tint.
#pragma once

#include "engine/core/math.h"

namespace game {

engine::vec3 RgbToHsv(engine::Color color);
// Alpha 1.
engine::Color HsvToRgb(engine::vec3 hsv);

}  // namespace game
