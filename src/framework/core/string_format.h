// Composite formats as the translations write them: "{0} of {1}", "{0:F2}", "{1,6:N0}", with "{{" and "}}" for
// braces. Numbers are written as in "en-US" whatever the C locale.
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

[[nodiscard]] std::optional<std::string> FormatComposite(std::string_view format, std::span<const Value> args,
                                                         std::string* error = nullptr);

// The plain text of one value: numbers as the shortest text that reads back, bools as True/False, enumeration
// values by name, objects by type name, null as nothing.
[[nodiscard]] std::string ValueText(const Value& value);

}  // namespace framework
