/*
 * Fills numbered placeholders such as "{0}", "{1,6}" or "{0:F2}" in a text with values.
 * FormatComposite copies the plain text and hands the inside of each brace pair to Placeholder,
 * which picks the argument, has FormatWithSpec turn it into text and pads the result. Output with
 * a fixed number of decimals goes through FormatFixed, so halves round away from zero. Helpers
 * give up by throwing Failure, which FormatComposite turns into an empty result and a reason.
 */
#include "framework/core/string_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <locale>

#include "framework/core/numbers.h"

namespace framework {
namespace {

// Thrown by the helpers below and caught in FormatComposite, so callers of that function see a
// missing result, not this exception.
struct Failure {
  std::string why;
};

// Matches exact types, so a bool, text, enum or empty value gives nothing and takes no numeric
// format. An int64_t beyond 2^53 can lose its low digits here; the 'D' format avoids that by
// reading the integer through WholeOf.
std::optional<double> AsNumber(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::optional<double> {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>) {
          return v;
        } else if constexpr (std::is_same_v<T, int64_t>) {
          return static_cast<double>(v);
        } else {
          return std::nullopt;
        }
      },
      value.data());
}

bool IsWhole(const Value& value) {
  return std::holds_alternative<int32_t>(value.data()) || std::holds_alternative<int64_t>(value.data());
}

// Call only after IsWhole: for another type std::get throws std::bad_variant_access, which
// FormatComposite does not catch.
int64_t WholeOf(const Value& value) {
  if (const auto* v = std::get_if<int32_t>(&value.data())) return *v;
  return std::get<int64_t>(value.data());
}

// "1234567" -> "1,234,567" on the whole part of a formatted number.
std::string WithGroups(const std::string& text) {
  const size_t sign = (!text.empty() && text.front() == '-') ? 1 : 0;
  const size_t point = std::min(text.find('.'), text.size());
  std::string grouped = text.substr(0, sign);
  for (size_t i = sign; i < point; ++i) {
    // Counts back from the point: in "-1234.50" `sign` is 1 and `point` is 5, so the comma goes in
    // before index 2 and gives "-1,234.50". The `i > sign` test keeps "-123" from becoming
    // "-,123".
    if (i > sign && (point - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(text[i]);
  }
  grouped.append(text, point, std::string::npos);
  return grouped;
}

// The digit count after a standard format letter ("F2" -> 2); `fallback` when there is none.
int DigitCount(std::string_view pattern, int fallback) {
  if (pattern.size() == 1) return fallback;
  auto count = ParseInt(pattern.substr(1));
  // FormatFixed also stops at 30 decimals, so a larger count fails here instead of being clamped
  // there.
  if (!count || *count < 0 || *count > 30) throw Failure{fmt::format("bad format \"{}\"", pattern)};
  return *count;
}

// A pattern of '0', '#' and one '.': at least as many whole digits as '0's before the point, and as many decimals
// as there are characters after it.
std::string FormatPattern(double number, std::string_view pattern) {
  const size_t point = pattern.find('.');
  const std::string_view whole = pattern.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  for (char c : pattern)
    if (c != '0' && c != '#' && c != '.') throw Failure{fmt::format("unsupported format \"{}\"", pattern)};
  // `point` is the first '.', so a second one can only be among the decimals.
  if (decimals.find('.') != std::string_view::npos) throw Failure{fmt::format("bad format \"{}\"", pattern)};
  std::string text = FormatFixed(number, static_cast<int>(decimals.size()));
  const size_t zeros = static_cast<size_t>(std::count(whole.begin(), whole.end(), '0'));
  const size_t sign = (!text.empty() && text.front() == '-') ? 1 : 0;
  size_t wholeDigits = text.find('.');
  if (wholeDigits == std::string::npos) wholeDigits = text.size();
  wholeDigits -= sign;
  // Zeros go in after the sign: -3.14 with "00.0" is first "-3.1", then "-03.1".
  if (wholeDigits < zeros) text.insert(sign, zeros - wholeDigits, '0');
  if (zeros == 0 && text.compare(sign, 2, "0.") == 0) text.erase(sign, 1);  // "#.00" drops a lone zero
  return text;
}

std::string FormatWithSpec(const Value& value, std::string_view pattern) {
  // Comes before the number check, so a plain "{0}" works for values that are not numbers.
  if (pattern.empty()) return ValueText(value);
  const auto number = AsNumber(value);
  if (!number) throw Failure{fmt::format("format \"{}\" for a {}", pattern, value.typeName())};
  switch (pattern.front()) {
    case 'F':
    case 'f':
      return FormatFixed(*number, DigitCount(pattern, 2));
    case 'N':
    case 'n':
      return WithGroups(FormatFixed(*number, DigitCount(pattern, 2)));
    case 'D':
    case 'd': {
      if (!IsWhole(value)) throw Failure{fmt::format("format \"{}\" for a {}", pattern, value.typeName())};
      const int64_t whole = WholeOf(value);
      // Negating as unsigned keeps the lowest int64_t from overflowing. The sign returns after the
      // padding, so -5 with "D3" gives "-005".
      const std::string digits = std::to_string(whole < 0 ? -static_cast<uint64_t>(whole) : whole);
      const size_t width = static_cast<size_t>(DigitCount(pattern, 0));
      const std::string padded = digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
      return (whole < 0 ? "-" : "") + padded;
    }
    default:
      // Other first characters must begin a '0' and '#' pattern; a letter such as 'X' fails in
      // there.
      return FormatPattern(*number, pattern);
  }
}

// One placeholder's inside, without its braces: "0", "1,6", "0:F2".
std::string Placeholder(std::string_view inside, std::span<const Value> args) {
  // The colon is found first, so a comma in the pattern is not taken for an alignment.
  const size_t colon = inside.find(':');
  const std::string_view pattern = colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
  std::string_view head = inside.substr(0, colon);
  std::optional<int> width;
  if (const size_t comma = head.find(','); comma != std::string_view::npos) {
    width = ParseInt(head.substr(comma + 1));
    if (!width) throw Failure{fmt::format("bad alignment in \"{{{}}}\"", inside)};
    head = head.substr(0, comma);
  }
  const auto index = ParseInt(head);
  // ParseInt accepts signs, so they are refused here; otherwise "{+0}" would pick argument 0.
  if (!index || *index < 0 || head.empty() || head.front() == '+' || head.front() == '-')
    throw Failure{fmt::format("bad placeholder \"{{{}}}\"", inside)};
  if (static_cast<size_t>(*index) >= args.size())
    throw Failure{fmt::format("placeholder {{{}}} with {} arguments", *index, args.size())};
  std::string text = FormatWithSpec(args[static_cast<size_t>(*index)], pattern);
  if (width) {
    // Widening before std::abs keeps the lowest int from overflowing. A positive width pads on the
    // left and a negative one on the right; the width counts bytes, and longer text is kept whole.
    const size_t size = static_cast<size_t>(std::abs(static_cast<int64_t>(*width)));
    if (text.size() < size) {
      if (*width > 0) {
        text.insert(0, size - text.size(), ' ');
      } else {
        text.append(size - text.size(), ' ');
      }
    }
  }
  return text;
}

}  // namespace

// Gives the text of a value that has no format. An empty value becomes an empty string, and a
// vector shows two decimals per axis.
std::string ValueText(const Value& value) {
  struct Text {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
    std::string operator()(int32_t v) const { return std::to_string(v); }
    std::string operator()(int64_t v) const { return std::to_string(v); }
    std::string operator()(float v) const { return FormatShortest(v); }
    std::string operator()(double v) const { return FormatShortest(v); }
    std::string operator()(std::string_view v) const { return std::string(v); }
    std::string operator()(engine::vec3 v) const {
      return fmt::format("({}, {}, {})", FormatFixed(v.x, 2), FormatFixed(v.y, 2), FormatFixed(v.z, 2));
    }
    std::string operator()(const EnumValue& v) const {
      // Without a name function, or when the number has no name, the number itself is shown.
      const std::string_view name = v.name ? v.name(v.value) : std::string_view();
      return name.empty() ? std::to_string(v.value) : std::string(name);
    }
    std::string operator()(const ObjectRef& v) const { return std::string(v.typeName); }
  };
  return std::visit(Text{}, value.data());
}

std::optional<std::string> FormatComposite(std::string_view format, std::span<const Value> args, std::string* error) {
  std::string result;
  result.reserve(format.size());
  try {
    for (size_t i = 0; i < format.size(); ++i) {
      const char c = format[i];
      if (c == '{' || c == '}') {
        // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}". This test must
        // precede the lone '}' check, which would otherwise reject "}}".
        if (i + 1 < format.size() && format[i + 1] == c) {
          result.push_back(c);
          ++i;
          continue;
        }
        if (c == '}') throw Failure{"a lone '}'"};
        // The placeholder ends at the first '}', so a brace cannot be escaped inside it.
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) throw Failure{"a '{' without its '}'"};
        result += Placeholder(format.substr(i + 1, close - i - 1), args);
        i = close;
        continue;
      }
      result.push_back(c);
    }
  } catch (const Failure& failure) {
    // The partly built text is dropped. `error` is written only on failure, so after a success it
    // still holds its earlier content.
    if (error) *error = failure.why;
    return std::nullopt;
  }
  return result;
}

// Changes the locale of the whole process, the C library's included; streams made earlier keep the
// locale they have.
void UseGameCulture() { std::locale::global(std::locale::classic()); }

}  // namespace framework
