// Composite formats as the translations write them: "{0} of {1}", "{0:F2}", "{1,6:N0}", with "{{" and "}}" for
// braces. Numbers are written as in kCulture whatever the C locale.
//
// Supported format strings: F, N, D (with a digit count) and patterns of '0', '#' and one '.', rounding half away
// from zero. A placeholder that is broken, names an argument that is not there, or has another format string is
// an error: the result is nothing and `error` says why.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/bus/payload.h"

namespace framework {

// The one culture of the game: '.' before decimals and ',' between thousands, for every player. The formatters
// and parsers here follow it by themselves.
inline constexpr std::string_view kCulture = "en-US";

// Makes the process's default locale the classic one, so that any stream or library formatting outside these
// formatters writes numbers as kCulture does too. Called first thing at start-up.
void UseGameCulture();

[[nodiscard]] std::optional<std::string> FormatComposite(std::string_view format, std::span<const Value> args,
                                                         std::string* error = nullptr);

// The plain text of one value: numbers as the shortest text that reads back, bools as True/False, enumeration
// values by name, objects by type name, null as nothing.
[[nodiscard]] std::string ValueText(const Value& value);

}  // namespace framework
