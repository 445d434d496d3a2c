// The form most per-world saved keys take: world 1 keeps the bare key, so saves from before there were several
// worlds still load, and worlds 2 to 9 add "_W" and their number.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace game {

inline constexpr int kFirstWorld = 1;
inline constexpr int kWorldCount = 9;

[[nodiscard]] inline std::string PerWorldKey(std::string_view base, int world) {
  return world == kFirstWorld ? std::string(base) : fmt::format("{}_W{}", base, world);
}

[[nodiscard]] constexpr bool IsKnownWorld(int world) { return world >= kFirstWorld && world <= kWorldCount; }

}  // namespace game
