// Reading and writing numbers the way the game's texts have them, whatever the C locale: '.' before the decimals,
// ',' only between groups of the whole part, no other symbols.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace framework {

// Strips spaces, tabs and line ends at both ends.
[[nodiscard]] std::string_view Trim(std::string_view text);

// A decimal integer with an optional sign and spaces around it; nothing when it does not parse or does not fit.
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
// A decimal number with optional sign, group separators, fraction and exponent; nothing when it does not parse or
// is out of range. Why it failed goes to `reason` when given.
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text, std::string* reason = nullptr);
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);

enum class Rounding { HalfAwayFromZero, HalfToEven };

// `value` with exactly `decimals` digits after the point (none: no point), rounded as asked from its first 15
// significant digits, so 1.005 shows 1.01 as a person reading it expects. No group separators; "-" only when the
// shown number is not zero.
[[nodiscard]] std::string FormatFixed(double value, int decimals, Rounding rounding = Rounding::HalfAwayFromZero);

// The shortest text that reads back as the same value ("2", "1.5", "1E+20").
[[nodiscard]] std::string FormatShortest(double value);
[[nodiscard]] std::string FormatShortest(float value);

}  // namespace framework
