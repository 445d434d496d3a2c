/*
 * Turns text into numbers and numbers into text, one character or digit at a time. The parsers
 * share one path: trim, drop a leading '+', drop group commas for the fractional types, then
 * ParseWhole, which demands that the number use up the text. FormatFixed rounds decimal digits
 * held as text instead of doing binary arithmetic, while FormatShortest takes fmt's shortest
 * output and changes only its spelling. No state is kept between calls.
 */
#include "framework/core/numbers.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace framework {
namespace {

// The digits the game's texts use for a double: fifteen significant ones, as most people would write the value.
constexpr int kSignificantDigits = 15;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The number must fill the text: "12x" leaves `end` short and gives nothing, although `error` then
// holds success.
template <class T>
std::optional<T> ParseWhole(std::string_view text, std::errc* error) {
  T value{};
  const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error) *error = result;
  if (result != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes a leading '+' away (from_chars reads only '-').
std::string_view WithoutPlus(std::string_view text) {
  // "+-5" keeps its '+', so from_chars refuses it instead of reading -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

// "1,234.5" -> "1234.5": group separators are allowed in the whole part only.
std::string WithoutGroups(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  bool wholePart = true;
  for (char c : text) {
    if (c == '.' || c == 'e' || c == 'E') wholePart = false;
    // A comma after the point or exponent stays in and makes ParseWhole fail: "1,234.5" reads,
    // "1.5,0" does not.
    if (c == ',' && wholePart) continue;
    plain.push_back(c);
  }
  return plain;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<int> ParseInt(std::string_view text) { return ParseWhole<int>(WithoutPlus(Trim(text)), nullptr); }

std::optional<double> ParseDouble(std::string_view text, std::string* reason) {
  const std::string plain = WithoutGroups(WithoutPlus(Trim(text)));
  std::errc error{};
  // Text that is empty after trimming leaves `error` at its success value, so the reason becomes
  // "not a number".
  auto value = plain.empty() ? std::nullopt : ParseWhole<double>(plain, &error);
  if (!value && reason)
    *reason = error == std::errc::result_out_of_range ? "the value is out of range" : "not a number";
  return value;
}

// Parses straight to float, since going through double could round twice.
std::optional<float> ParseFloat(std::string_view text) {
  const std::string plain = WithoutGroups(WithoutPlus(Trim(text)));
  return plain.empty() ? std::nullopt : ParseWhole<float>(plain, nullptr);
}

std::string FormatFixed(double value, int decimals, Rounding rounding) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  decimals = std::clamp(decimals, 0, 30);
  // d.dddddddddddddde±x: the significant digits and where the point goes.
  const std::string scientific = fmt::format("{:.{}e}", std::fabs(value), kSignificantDigits - 1);
  // Leaves out the point at index 1, which gives exactly 15 digits: 1.005 becomes
  // "100500000000000" with exponent 0.
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, kSignificantDigits - 1);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));

  // The number times 10^decimals, as a whole number: its first `keep` significant digits, rounded.
  const int keep = exponent + 1 + decimals;
  // For 1.005 at two decimals `keep` is 3, so `whole` is "100" and `next` is '5'. A negative
  // `keep` means the value is below a tenth of the last shown place; `whole` then stays empty, as
  // for 0.0004 at two decimals.
  std::string whole;
  if (keep >= kSignificantDigits) {
    whole = digits + std::string(static_cast<size_t>(keep - kSignificantDigits), '0');
  } else if (keep >= 0) {
    whole = digits.substr(0, static_cast<size_t>(keep));
    const char next = digits[static_cast<size_t>(keep)];
    const bool restZero = digits.find_first_not_of('0', static_cast<size_t>(keep) + 1) == std::string::npos;
    const bool lastOdd = !whole.empty() && (whole.back() - '0') % 2 == 1;
    // HalfToEven differs only on an exact tie: at two decimals 1.005 stays 1.00 because the digit
    // before the 5 is even, while 1.015 becomes 1.02.
    const bool up = next > '5' || (next == '5' && (rounding == Rounding::HalfAwayFromZero || !restZero || lastOdd));
    if (up) {
      int i = static_cast<int>(whole.size()) - 1;
      // Carries through nines: 9.995 at two decimals goes from "999" to "000", then gains a '1'
      // and shows 10.00. An empty `whole` takes the '1' too, so 0.005 shows 0.01.
      for (; i >= 0 && whole[static_cast<size_t>(i)] == '9'; --i) whole[static_cast<size_t>(i)] = '0';
      if (i < 0) {
        whole.insert(whole.begin(), '1');
      } else {
        ++whole[static_cast<size_t>(i)];
      }
    }
  }
  // Guarantees a digit before the point: "1" at two decimals becomes "001" and shows 0.01.
  if (whole.size() < static_cast<size_t>(decimals) + 1)
    whole.insert(0, static_cast<size_t>(decimals) + 1 - whole.size(), '0');
  const bool zero = whole.find_first_not_of('0') == std::string::npos;
  std::string shown = (value < 0 && !zero) ? "-" : "";
  shown += whole.substr(0, whole.size() - static_cast<size_t>(decimals));
  if (decimals > 0) shown += "." + whole.substr(whole.size() - static_cast<size_t>(decimals));
  return shown;
}

namespace {
std::string ShortestText(std::string text) {
  if (text == "inf") return "Infinity";
  if (text == "-inf") return "-Infinity";
  if (text == "nan" || text == "-nan") return "NaN";
  for (char& c : text)
    if (c == 'e') c = 'E';
  return text;
}
}  // namespace

std::string FormatShortest(double value) { return ShortestText(fmt::format("{}", value)); }
// Needs its own overload: 0.1f widened to double would print 0.10000000149011612.
std::string FormatShortest(float value) { return ShortestText(fmt::format("{}", value)); }

}  // namespace framework
