// Enumerations whose names the game reads and writes (table cells, bus dumps, saved records). Each is declared
// once from a list of (name, value) pairs:
//
//   #define SHOP_TYPES(X) X(Offline, 0) X(Profit, 1)
//   FRAMEWORK_ENUM(ShopType, SHOP_TYPES)
//
// which gives the enumeration and its names, for EnumName and ParseEnum.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace framework {

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

// Names and types cannot take parentheses here.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define FRAMEWORK_ENUM_VALUE(name, value) name = value,
#define FRAMEWORK_ENUM_ENTRY(name, value) {#name, Enum::name},
#define FRAMEWORK_ENUM(Type, LIST)                                                    \
  enum class Type : int32_t { LIST(FRAMEWORK_ENUM_VALUE) };                           \
  [[nodiscard]] constexpr auto EnumEntries(Type) {                                    \
    using Enum = Type;                                                                \
    return std::to_array<::framework::EnumEntry<Type>>({LIST(FRAMEWORK_ENUM_ENTRY)}); \
  }
// NOLINTEND(bugprone-macro-parentheses)

// Enumerations declared with FRAMEWORK_ENUM.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  EnumEntries(e);
};

// The name of a value; empty for a number that has no name.
template <NamedEnum E>
[[nodiscard]] constexpr std::string_view EnumName(E value) {
  for (const auto& entry : EnumEntries(E{}))
    if (entry.value == value) return entry.name;
  return {};
}

namespace detail {
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}
}  // namespace detail

// The value named `name` (ASCII letter case ignored), or nothing.
template <NamedEnum E>
[[nodiscard]] constexpr std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& entry : EnumEntries(E{}))
    if (detail::SameIgnoringCase(entry.name, name)) return entry.value;
  return std::nullopt;
}

}  // namespace framework
