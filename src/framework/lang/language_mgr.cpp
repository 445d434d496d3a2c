#include "framework/lang/language_mgr.h"

#include <algorithm>
#include <array>

#include "framework/bus/send.h"
#include "framework/save/local_save.h"

namespace framework {
namespace {

struct Offered {
  Language language;
  std::string_view name;
};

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
    {Language::Korean, "한국인"},
    {Language::Portuguese, "português"},
    {Language::Russian, "русский"},
    {Language::Thai, "ไทย"},
    {Language::Turkish, "Türk"},
    {Language::Vietnamese, "Tiếng Việt"},
}};

bool IsOffered(Language language) {
  return std::ranges::any_of(kOffered, [language](const Offered& offered) { return offered.language == language; });
}

}  // namespace

std::optional<Language> DeviceLanguage(const engine::DeviceFacts& device) {
  struct Code {
    std::string_view iso;
    Language language;
  };
  static constexpr Code kCodes[] = {
      {"en", Language::English},   {"fr", Language::French},   {"de", Language::German}, {"id", Language::Indonesian},
      {"it", Language::Italian},   {"ja", Language::Japanese}, {"ko", Language::Korean}, {"pt", Language::Portuguese},
      {"ru", Language::Russian},   {"es", Language::Spanish},  {"th", Language::Thai},   {"tr", Language::Turkish},
      {"vi", Language::Vietnamese}};
  if (device.language == "zh") {
    if (device.region == "TW" || device.region == "HK" || device.region == "MO") return Language::ChineseTraditional;
    if (device.region == "CN" || device.region == "SG") return Language::ChineseSimplified;
    return Language::Chinese;
  }
  for (const auto& code : kCodes)
    if (device.language == code.iso) return code.language;
  return std::nullopt;
}

void LanguageMgr::Init() {
  languageDic.clear();
  for (const auto& offered : kOffered) languageDic.emplace_back(offered.language, std::string(offered.name));
  Language language = Language::English;
  if (LocalSave::HasKey(CUR_LANGUAGE_KEY)) {
    language = static_cast<Language>(LocalSave::GetInt(CUR_LANGUAGE_KEY, static_cast<int>(Language::English)));
  } else {
    language = DeviceLanguage(engine::Engine::Current().device()).value_or(Language::English);
    if (language == Language::Chinese) language = Language::ChineseSimplified;
    if (!IsOffered(language)) language = Language::English;
  }
  SetCurLang(language);
}

void LanguageMgr::SetCurLang(Language language) {
  curLang = language;
  LocalSave::SetInt(CUR_LANGUAGE_KEY, static_cast<int>(language));
  Send::SendMsg(SendType::LangChange);
}

std::string_view LanguageMgr::GetLanguageDesc(Language language) const {
  if (language == Language::Chinese) language = Language::ChineseSimplified;
  for (const auto& offered : kOffered)
    if (offered.language == language) return offered.name;
  return "English";
}

}  // namespace framework
