// Language ids: the device's system-language numbers. Only the languages the game offers are named, with the
// device's plain Chinese, which reads as Simplified.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/device.h"
#include "framework/core/enum_names.h"

namespace framework {

// clang-format off
#define FRAMEWORK_LANGUAGES(X) \
  X(Chinese, 6) X(English, 10) X(French, 14) X(German, 15) X(Indonesian, 20) X(Italian, 21) X(Japanese, 22) \
  X(Korean, 23) X(Portuguese, 28) X(Russian, 30) X(Spanish, 34) X(Thai, 36) X(Turkish, 37) X(Vietnamese, 39) \
  X(ChineseSimplified, 40) X(ChineseTraditional, 41)
// clang-format on

FRAMEWORK_ENUM(Language, FRAMEWORK_LANGUAGES)

// The device's language as an id; nothing for a language without an id here.
[[nodiscard]] std::optional<Language> DeviceLanguage(const engine::DeviceFacts& device);

// A language as the text engine names it: ISO 639-1, and the ISO 3166-1 region where the script differs by region.
struct LanguageCode {
  std::string_view iso;
  std::string_view region;
};
// English for an id not named here.
[[nodiscard]] LanguageCode CodeOf(Language language);

}  // namespace framework
