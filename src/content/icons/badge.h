// The round badge of the "UI" atlas: a disc of a soft colour with a darker rim. The atlas sets its glyphs and models
// on it, and the drawn icons of the shop's profit boosts stand on the same badge beside them.
#pragma once

#include <cstdint>

namespace content {

struct Rgb {
  uint8_t r, g, b;
};

namespace badge {

// Shares of the icon's side.
inline constexpr float kRadius = 0.47f;
inline constexpr float kRim = 0.05f;
// The rim's colour as a share of the badge's.
inline constexpr float kRimShade = 0.82f;

inline constexpr Rgb kMint{176, 228, 190};
inline constexpr Rgb kSky{172, 214, 244};
inline constexpr Rgb kPeach{255, 204, 160};
inline constexpr Rgb kLemon{255, 232, 150};
inline constexpr Rgb kLilac{214, 196, 240};
inline constexpr Rgb kRose{250, 190, 200};
inline constexpr Rgb kSand{236, 214, 170};
inline constexpr Rgb kSnow{214, 232, 246};
inline constexpr Rgb kGrass{190, 226, 150};
inline constexpr Rgb kSlate{200, 204, 214};

}  // namespace badge
}  // namespace content
