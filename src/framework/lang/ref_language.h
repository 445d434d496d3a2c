// The language table: every text the game shows, keyed by its English wording, with its fourteen translations.
// GetValue is how any text reaches the screen: a key without a row shows as it is, and is reported on the bus as
// LossLanguage so that missing rows can be collected.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "framework/bus/payload.h"
#include "framework/lang/language.h"
#include "framework/tables/ref_base.h"

namespace framework {

class RefLanguage : public RefRow<RefLanguage, std::string> {
 public:
  static constexpr std::string_view kMissText = "error RefLanguage key:";

  std::string Key;  // the English text, also the key
  std::string CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;

  // The text of `key` in the current language: the English key when its cell is empty or it has no row. The two
  // characters \n in a translation become a line break.
  [[nodiscard]] static std::string GetValue(std::string_view key);
  // That text used as a format with `objs`. A translation with a broken placeholder, or one that asks for more
  // arguments than given, is logged and the English text is used instead.
  [[nodiscard]] static std::string GetValueParam(std::string_view key, std::span<const Value> objs);
  // The cell of `language` (English: the key).
  [[nodiscard]] const std::string& Column(Language language) const;

  [[nodiscard]] std::string_view GetFirstKeyName() const override { return "Key"; }
  void LoadByLine(const CellMap& value, int line) override;
};

}  // namespace framework
