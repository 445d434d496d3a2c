// Colours given as text ("#F75F00FF": '#', then red, green, blue and optional alpha in hexadecimal), and the
// palette of button states that the upgrade screens use.
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace framework {

// A colour text, parsed when it is used.
struct ColorLoadHelp {
  std::string_view ColorHex;
  [[nodiscard]] engine::Color Color() const;
};

struct ColorDistribute {
  static constexpr ColorLoadHelp BtnLock{"#A4A4A4FF"};       // button face, locked
  static constexpr ColorLoadHelp ShadowLock{"#878787FF"};    // button shadow, locked
  static constexpr ColorLoadHelp BtnUnlock{"#F75F00FF"};     // button face, available
  static constexpr ColorLoadHelp ShadowUnlock{"#B04604FF"};  // button shadow, available
  static constexpr ColorLoadHelp TextLock{"#D42C1FFF"};      // text, locked
  static constexpr ColorLoadHelp BtnMax{"#4B6CB7FF"};        // button face, at maximum
  static constexpr ColorLoadHelp ShadowMax{"#27458CFF"};     // button shadow, at maximum
};

}  // namespace framework
