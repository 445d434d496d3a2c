/*
 * Chooses the language at start-up and passes each change on to the text engine, the save and the
 * listeners. Init takes the saved id, or else maps the device's language to an offered one, and
 * ends in SetCurLang, the one place that assigns a new language. Two constant tables stand behind
 * this: one gives the names shown to players, the other the text engine's codes, and the second is
 * also searched backwards to read the device's language.
 */
#include "framework/lang/language_mgr.h"

#include <algorithm>
#include <array>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "framework/bus/send.h"
#include "framework/lang/chinese_words.h"
#include "framework/save/local_save.h"

namespace framework {
namespace {

struct Offered {
  Language language;
  std::string_view name;
};

// Each name as its own readers call the language: "한국어" and "Türkçe", the language, not "Korean person" or "Turk".
constexpr std::array<Offered, 15> kOffered{{
    {Language::English, "English"},
    {Language::ChineseSimplified, "简体中文"},
    {Language::ChineseTraditional, "繁體中文"},
    {Language::German, "Deutsch"},
    {Language::Spanish, "Español"},
    {Language::French, "français"},
    {Language::Indonesian, "Bahasa Indonesia"},
    {Language::Italian, "Italiano"},
    {Language::Japanese, "日本語"},
    {Language::Korean, "한국어"},
    {Language::Portuguese, "português"},
    {Language::Russian, "русский"},
    {Language::Thai, "ไทย"},
    {Language::Turkish, "Türkçe"},
    {Language::Vietnamese, "Tiếng Việt"},
}};

bool IsOffered(Language language) {
  return std::ranges::any_of(kOffered, [language](const Offered& offered) { return offered.language == language; });
}

struct Code {
  Language language;
  LanguageCode code;
};

// Chinese comes in its two written forms; the device's plain Chinese is read as Simplified.
constexpr std::array<Code, 16> kCodes{{
    {Language::English, {"en", ""}},
    {Language::ChineseSimplified, {"zh", "CN"}},
    {Language::Chinese, {"zh", "CN"}},
    {Language::ChineseTraditional, {"zh", "TW"}},
    {Language::French, {"fr", ""}},
    {Language::German, {"de", ""}},
    {Language::Indonesian, {"id", ""}},
    {Language::Italian, {"it", ""}},
    {Language::Japanese, {"ja", ""}},
    {Language::Korean, {"ko", ""}},
    {Language::Portuguese, {"pt", ""}},
    {Language::Russian, {"ru", ""}},
    {Language::Spanish, {"es", ""}},
    {Language::Thai, {"th", ""}},
    {Language::Turkish, {"tr", ""}},
    {Language::Vietnamese, {"vi", ""}},
}};

}  // namespace

// Chinese is settled by region before the table is searched: "zh" with "HK" gives
// ChineseTraditional, with "SG" ChineseSimplified, and with an empty or other region plain
// Chinese. The rest match on the language alone, so "pt" is Portuguese whatever the region.
std::optional<Language> DeviceLanguage(const engine::DeviceFacts& device) {
  if (device.language == "zh") {
    if (device.region == "TW" || device.region == "HK" || device.region == "MO") return Language::ChineseTraditional;
    if (device.region == "CN" || device.region == "SG") return Language::ChineseSimplified;
    return Language::Chinese;
  }
  // With "zh" already answered, each remaining iso code stands in just one row, so the order of
  // the rows does not matter here.
  for (const auto& [language, code] : kCodes)
    if (device.language == code.iso) return language;
  return std::nullopt;
}

LanguageCode CodeOf(Language language) {
  for (const auto& [id, code] : kCodes)
    if (id == language) return code;
  // English is the fallback because it is the first row of kCodes, so it has to stay at the front.
  return kCodes.front().code;
}

void LanguageMgr::Init() {
  UseChineseWords(engine::Engine::Current().ui().fonts());
  // Emptied first, so that running Init again does not list the languages twice.
  languageDic.clear();
  for (const auto& offered : kOffered) languageDic.emplace_back(offered.language, std::string(offered.name));
  Language language = Language::English;
  if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
    language = static_cast<Language>(LocalSave::GetInt(CUR_LANGUAGE_KEY, static_cast<int>(Language::English)));
  } else {
    language = DeviceLanguage(engine::Engine::Current().device()).value_or(Language::English);
    // Has to come before the check below: plain Chinese has no row in kOffered and would otherwise
    // end up as English.
    if (language == Language::Chinese) language = Language::ChineseSimplified;
    if (!IsOffered(language)) language = Language::English;
  }
  // Needed even when the saved id is unchanged, because the text engine's language and region are
  // set only in there. On a first start it also saves the choice, so later starts take the saved
  // branch and no longer follow the device.
  SetCurLang(language);
}

void LanguageMgr::SetCurLang(Language language) {
  curLang = language;
  // Labels follow before they are told to translate, so that each is laid out once in its new language.
  const LanguageCode code = CodeOf(language);
  engine::Ui& ui = engine::Engine::Current().ui();
  ui.textLanguage = code.iso;
  ui.textRegion = code.region;
  LocalSave::SetInt(CUR_LANGUAGE_KEY, static_cast<int>(language));
  // The message carries no language. The proxies read it back through CurLang(), which is why
  // curLang is assigned before this is sent.
  Send::SendMsg(SendType::LangChange);
}

std::string_view LanguageMgr::GetLanguageDesc(Language language) const {
  if (language == Language::Chinese) language = Language::ChineseSimplified;
  for (const auto& offered : kOffered)
    if (offered.language == language) return offered.name;
  return "English";
}

}  // namespace framework
