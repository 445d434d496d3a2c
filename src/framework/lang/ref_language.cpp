/*
 * Turns an English key into text in the current language. LoadByLine fills a row from the table;
 * GetValue finds the row, picks the cell through Column and makes real line breaks of the written
 * ones; GetValueParam then formats that result with its arguments. Failures fall back towards the
 * key, so GetValue returns an empty string only for an empty key.
 */
#include "framework/lang/ref_language.h"

#include "framework/bus/send.h"
#include "framework/core/string_format.h"
#include "framework/lang/language_mgr.h"

namespace framework {
namespace {

// Looks one character ahead, so a backslash that ends the text is copied as it is, as is one
// before any letter but n. The result is never longer than the input, so the one reserve is
// enough.
std::string WithLineBreaks(std::string_view text) {
  std::string broken;
  broken.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      broken.push_back('\n');
      ++i;
    } else {
      broken.push_back(text[i]);
    }
  }
  return broken;
}

}  // namespace

const std::string& RefLanguage::Column(Language language) const {
  switch (language) {
    case Language::French:
      return FR;
    case Language::German:
      return DE;
    case Language::Indonesian:
      return ID;
    case Language::Italian:
      return IT;
    case Language::Japanese:
      return JA;
    case Language::Korean:
      return KO;
    case Language::Portuguese:
      return PT;
    case Language::Russian:
      return RU;
    case Language::Spanish:
      return ES;
    case Language::Thai:
      return TH;
    case Language::Turkish:
      return TR;
    case Language::Vietnamese:
      return VI;
    case Language::ChineseSimplified:
      return CN;
    case Language::ChineseTraditional:
      return ZH_TW;
    // English lands here, and so do plain Chinese and ids without a column: for all of them the
    // key is the text.
    default:
      return Key;
  }
}

std::string RefLanguage::GetValue(std::string_view key) {
  if (key.empty()) return {};
  // Before the table is loaded (the loading screen's own texts) nothing is missing yet: the language change
  // that follows the load translates them.
  if (cacheMap().empty()) return std::string(key);
  if (const RefLanguage* row = cacheMap().Find(std::string(key))) {
    std::string text = WithLineBreaks(row->Column(LanguageMgr::Instance().CurLang()));
    // An empty cell shows the key without a LossLanguage message; only a key with no row at all is
    // reported.
    return text.empty() ? std::string(key) : text;
  }
  Send::SendMsg(SendType::LossLanguage, {key});
  engine::Engine::Current().log().Info("{}{}", kMissText, key);
  return std::string(key);
}

std::string RefLanguage::GetValueParam(std::string_view key, std::span<const Value> objs) {
  const std::string format = GetValue(key);
  std::string why;
  if (auto text = FormatComposite(format, objs, &why)) return *std::move(text);
  engine::Engine::Current().log().Error("translation of \"{}\" does not format ({}): shown in English", key, why);
  // The key is itself a format and can fail the same way: "{0} of {1}" with a single argument
  // fails both times and is then shown as written, placeholders included.
  if (auto english = FormatComposite(key, objs)) return *std::move(english);
  return std::string(key);
}

void RefLanguage::LoadByLine(const CellMap& value, int line) {
  // Goes first because GetString below is given only a column name and relies on the base having
  // taken in this row's cells.
  RefBase::LoadByLine(value, line);
  Key = GetString("Key");
  CN = GetString("CN");
  DE = GetString("DE");
  ES = GetString("ES");
  FR = GetString("FR");
  ID = GetString("ID");
  IT = GetString("IT");
  JA = GetString("JA");
  KO = GetString("KO");
  PT = GetString("PT");
  RU = GetString("RU");
  TH = GetString("TH");
  TR = GetString("TR");
  VI = GetString("VI");
  ZH_TW = GetString("ZH_TW");
}

}  // namespace framework
