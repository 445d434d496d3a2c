// Every Chinese text of the shipped language table, laid out at the widths of the windows' paragraphs: no line
// breaks inside a word, starts with punctuation that closes what came before, or ends with an opening bracket.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui.h"
#include "framework/lang/chinese_words.h"
#include "framework/lang/language.h"
#include "framework/lang/ref_language.h"
#include "framework/tables/ref_data_mgr.h"

namespace framework {
namespace {

struct Written {
  Language language;
  const char* region;
};
constexpr Written kChinese[] = {{Language::ChineseSimplified, "CN"}, {Language::ChineseTraditional, "TW"}};
// The paragraph widths of the windows (canvas pixels), and the label size with two sizes best fit may shrink to.
constexpr float kWidths[] = {260, 300, 330, 396, 520, 560};
constexpr float kSizes[] = {34, 28, 22};
constexpr std::u32string_view kNoLineStart = U"，。！？、：；）」";
constexpr std::u32string_view kNoLineEnd = U"（「";

// Whether a line may not start at each character: it lies inside a word.
std::vector<bool> InsideWords(const engine::WordList& words, const std::u32string& text) {
  std::vector<bool> inside(text.size() + 1, false);
  for (size_t i = 0; i < text.size();) {
    const size_t length = words.WordAt(std::u32string_view(text).substr(i));
    for (size_t k = i + 1; k < i + length; ++k) inside[k] = true;
    i += length;
  }
  return inside;
}

// The index of the first character on each line.
std::vector<uint32_t> LineStarts(const engine::TextLayout& layout) {
  std::vector<uint32_t> starts;
  for (const engine::PlacedGlyph& glyph : layout.glyphs)
    if (static_cast<size_t>(glyph.line) == starts.size()) starts.push_back(glyph.cluster);
  return starts;
}

class ChineseLineBreaks : public ::testing::Test {
 protected:
  void SetUp() override { UseChineseWords(engine.ui().fonts()); }

  engine::FixedHost host{std::filesystem::temp_directory_path()};
  engine::Engine engine{host};
};

TEST_F(ChineseLineBreaks, GameTextsBreakBetweenWordsInBothForms) {
  const struct {
    const char* region;
    const char* text;
    int ems;
    std::vector<uint32_t> starts;
  } cases[] = {
      {"CN", "感谢你为这趟旅程评分。", 5, {0, 4, 8}},           // not "…这" | "趟…"
      {"CN", "休息室的电视应该尽快升级。", 5, {0, 4, 8}},       // not "…电" | "视…"
      {"CN", "车厢温度不舒服，空调应该升级。", 6, {0, 5, 10}},  // not "…舒" | "服…"
      {"CN", "前往新世界，建造新的列车", 4, {0, 2, 6, 10}},     // not "…新世" | "界，…"
      {"CN", "我们的火车出发了。", 7, {0, 5}},                  // not "…出" | "发了。"
      {"TW", "這列火車現在歸你經營了！", 5, {0, 4, 8}},         // not "…現" | "在…"
      {"TW", "僱用經理，離線收益更久", 4, {0, 2, 5, 9}},        // no line starts with the comma
      {"CN", "独立卫生间", 3, {0, 3}},                          // a word wider than the line is cut
  };
  for (const auto& c : cases) {
    engine::TextSettings settings;
    settings.language = "zh";
    settings.region = c.region;
    const auto layout =
        engine::LayOutText(engine.ui().fonts(), c.text, settings, {settings.size * static_cast<float>(c.ems), 10000});
    EXPECT_EQ(LineStarts(layout), c.starts) << c.text;
  }
}

TEST_F(ChineseLineBreaks, NoWindowLineSplitsAWordOrStrandsPunctuation) {
  const engine::WordList& words = *engine.ui().fonts().ChineseWords();
  RefDataMgr::Instance().LoadGeneric<RefLanguage>();
  const auto& table = RefLanguage::cacheMap();
  ASSERT_GT(table.size(), 500u) << "the language table did not load";
  int wrapped = 0;
  for (const auto& [language, region] : kChinese) {
    for (const auto& [key, row] : table) {
      const std::string& text = row.Column(language);
      const std::u32string plain = engine::ParseRichText(text, true).text;
      const auto inside = InsideWords(words, plain);
      for (const float size : kSizes) {
        for (const float width : kWidths) {
          engine::TextSettings settings;
          settings.size = size;
          settings.language = "zh";
          settings.region = region;
          const auto layout = engine::LayOutText(engine.ui().fonts(), text, settings, {width, 10000});
          for (size_t g = 1; g < layout.glyphs.size(); ++g) {
            if (layout.glyphs[g].line == layout.glyphs[g - 1].line) continue;
            ++wrapped;
            const size_t start = layout.glyphs[g].cluster;
            const std::string where = text + " @" + std::to_string(start) + " in " + std::to_string(width);
            EXPECT_FALSE(inside[start]) << where;
            EXPECT_EQ(kNoLineStart.find(plain[start]), std::u32string_view::npos) << where;
            EXPECT_EQ(kNoLineEnd.find(plain[layout.glyphs[g - 1].cluster]), std::u32string_view::npos) << where;
          }
        }
      }
    }
  }
  EXPECT_GT(wrapped, 1000);  // the widths do make the texts wrap
}

}  // namespace
}  // namespace framework
