// The current language: saved under "CurLanguage", chosen from the device's language on the first start, and
// announced with LangChange whenever it is set. Also the list of offered languages with their own names.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/lang/language.h"

namespace framework {

class LanguageMgr : public Singleton<LanguageMgr> {
 public:
  static constexpr std::string_view CUR_LANGUAGE_KEY = "CurLanguage";

  void Init();
  void InitMsg() {}
  void Clear() {}
  void ClearMsg() {}

  [[nodiscard]] Language CurLang() const { return curLang; }
  // Saves the id and sends LangChange. A stored id that is not offered is used as it is: texts then show English.
  void SetCurLang(Language language);
  void SwitchLanguage(Language language) { SetCurLang(language); }
  // The language's own name; Chinese reads as Simplified, and anything not offered as "English".
  [[nodiscard]] std::string_view GetLanguageDesc(Language language) const;

  // The offered languages with their own names, in the order the language window lists them.
  std::vector<std::pair<Language, std::string>> languageDic;

 private:
  Language curLang = Language::English;
};

}  // namespace framework
