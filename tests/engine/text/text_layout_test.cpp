/*
 * Lays out short texts with the real engine fonts and checks which font draws each character,
 * where lines break, where glyphs land and what is reported as not fitting or missing. The fixture
 * builds an engine and takes its fonts, and each test passes text, settings and a box to
 * LayOutText and reads the glyphs, extent and flags that come back. Expected positions are mostly
 * derived from a second, simpler layout and not written as constants. The fixture's tests need the
 * named fonts installed, while the last test runs with a font configuration that lists none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/text/fonts.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui.h"
#include "support/temp_folder.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  // The default box is so large that a short text wraps only at its own newlines, which makes the
  // result a measure of the text's natural size.
  TextLayout Lay(std::string_view text, vec2 box = vec2(10000), TextSettings settings = {}) {
    return LayOutText(fonts, text, settings, box);
  }
  static std::string FontOf(const TextLayout& layout) {
    // Looks at the first glyph alone, so it describes the whole layout only when the text is in
    // one script.
    return layout.glyphs.empty() ? "none" : layout.glyphs.front().font->name();
  }
  // The index of the first character on each line.
  static std::vector<uint32_t> LineStarts(const TextLayout& layout) {
    // A glyph whose line equals the number of starts found so far is the first of a new line. This
    // needs glyphs in line order and at least one glyph on every line: after a line without
    // glyphs, the later numbers would never match.
    std::vector<uint32_t> starts;
    for (const PlacedGlyph& glyph : layout.glyphs)
      if (static_cast<size_t>(glyph.line) == starts.size()) starts.push_back(glyph.cluster);
    return starts;
  }

  // The declaration order is the construction order: the engine needs the host, and the fonts are
  // a reference into the engine.
  FixedHost host{std::filesystem::temp_directory_path()};
  Engine engine{host};
  Fonts& fonts = engine.ui().fonts();
};

TEST_F(TextLayoutTest, ChainHoldsTheInstalledFontsWithTheRegionalCjkForm) {
  // English has no regional form of its own and gets the simplified Chinese font, while Taiwan and
  // Hong Kong share the traditional one. The CJK font is the one entry of the chain that changes
  // with the region.
  const struct {
    const char* language;
    const char* region;
    const char* cjk;
  } cases[] = {{"en", "", "Noto Sans CJK SC"},   {"zh", "CN", "Noto Sans CJK SC"}, {"zh", "TW", "Noto Sans CJK TC"},
               {"zh", "HK", "Noto Sans CJK TC"}, {"ja", "", "Noto Sans CJK JP"},   {"ko", "KR", "Noto Sans CJK KR"}};
  for (const auto& c : cases) {
    std::vector<std::string> names;
    for (const Font* font : fonts.Chain(CjkRegionFor(c.language, c.region))) names.push_back(font->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Quicksand", "Noto Sans", "Noto Sans Thai", c.cjk, "Noto Color Emoji"}))
        << c.language << "-" << c.region;
  }
}

TEST_F(TextLayoutTest, EachScriptIsDrawnByTheFirstFontThatHasIt) {
  const struct {
    const char* text;
    const char* font;
  } cases[] = {{"Hello", "Quicksand"},       {"Привет", "Noto Sans"},   {"สวัสดี", "Noto Sans Thai"},
               {"你好", "Noto Sans CJK SC"}, {"😀", "Noto Color Emoji"}, {"❤️", "Noto Color Emoji"}};
  for (const auto& c : cases) {
    const TextLayout layout = Lay(c.text);
    EXPECT_EQ(FontOf(layout), c.font) << c.text;
    EXPECT_TRUE(layout.missing.empty()) << c.text;
    // Glyph 0 is what a font draws for a character it does not have.
    for (const PlacedGlyph& glyph : layout.glyphs) EXPECT_NE(glyph.glyph, 0u) << c.text;  // no empty boxes
  }
  // Three people and two joiners are five characters, yet the emoji font has one picture for the
  // sequence. More than one glyph would mean the text was split before shaping.
  const TextLayout family = Lay("👨‍👩‍👧");  // joined by zero-width joiners into one picture
  EXPECT_EQ(family.glyphs.size(), 1u);
  EXPECT_EQ(FontOf(family), "Noto Color Emoji");
  const TextLayout mixed = Lay("Hi Мир");
  EXPECT_EQ(mixed.glyphs.front().font->name(), "Quicksand");
  EXPECT_EQ(mixed.glyphs.back().font->name(), "Noto Sans");
  EXPECT_LT(mixed.glyphs.front().origin.x, mixed.glyphs.back().origin.x);
}

TEST_F(TextLayoutTest, ThaiMarksStackOnTheirBaseWithoutTakingRoom) {
  // The top of a glyph's ink, y down from the box's top.
  const auto inkTop = [&](const PlacedGlyph& glyph) {
    // The origin lies on the baseline and the bearing is the distance up from it to the ink, so a
    // smaller result means higher on the screen.
    return glyph.origin.y - fonts.atlas().Get(*glyph.font, glyph.glyph, 32, false).bearing.y;
  };
  const TextLayout base = Lay("ท");
  const TextLayout toneOnly = Lay("ท่");  // tho thahan, mai ek
  const TextLayout stacked = Lay("ที่");   // tho thahan, sara ii, mai ek
  ASSERT_EQ(stacked.glyphs.size(), 3u);
  // Marks have no width of their own, so a consonant with two marks must measure the same as the
  // bare one.
  EXPECT_NEAR(stacked.extent.x, base.extent.x, 0.5f);
  for (const PlacedGlyph& mark : stacked.glyphs) EXPECT_LE(mark.origin.x, stacked.glyphs[0].origin.x + base.extent.x);
  // Compares the same tone mark with and without a vowel below it. Without the lift of more than 2
  // units the two marks would be drawn over each other.
  EXPECT_LT(inkTop(stacked.glyphs[2]), inkTop(toneOnly.glyphs[1]) - 2);  // lifted over the vowel

  // A mark the shaper could not attach to its base is drawn on a dotted circle.
  const PlacedGlyph dotted = Lay("\u25CC").glyphs.at(0);
  for (const PlacedGlyph& glyph : Lay("น้ำที่นี่ดีจริงๆ ผู้โดยสารกำลังรอ").glyphs)
    EXPECT_FALSE(glyph.font == dotted.font && glyph.glyph == dotted.glyph) << glyph.cluster;
}

TEST_F(TextLayoutTest, AVietnameseLineHoldsItsStackedAccentsInItsBox) {
  for (const char* text : {"ẤẦẨẪẬ ỀẾỂỄỆ ỐỒỔỖỘ", "Tiếng Việt: Đang tải, Nhận thưởng", "ậ ặ ệ ộ ợ ự ỵ"}) {
    const TextLayout line = Lay(text);
    for (const PlacedGlyph& glyph : line.glyphs) {
      // The ink runs from the baseline minus the bearing down by the height of the image. Both
      // ends must lie within the line's extent, with half a unit allowed for rounding to whole
      // pixels.
      const AtlasGlyph& ink = fonts.atlas().Get(*glyph.font, glyph.glyph, 32, false);
      EXPECT_GE(glyph.origin.y - ink.bearing.y, -0.5f) << text << " @" << glyph.cluster;  // above the box
      EXPECT_LE(glyph.origin.y - ink.bearing.y + ink.size.y, line.extent.y + 0.5f) << text << " @" << glyph.cluster;
    }
  }
}

TEST_F(TextLayoutTest, LinesBreakBetweenWordsInEachScript) {
  TextSettings settings;
  const struct {
    const char* text;
    float widthShare;  // of the unwrapped width
    std::vector<uint32_t> starts;
  } cases[] = {
      {"the quick brown fox", 0.6f, {0, 10}},  // "the quick " | "brown fox"
      {"สวัสดีครับ", 0.9f, {0, 6}},               // สวัสดี | ครับ, as the Thai dictionary splits it
      {"你好世界你好", 0.55f, {0, 3}},         // any ideograph may start a line
      {"one\ntwo", 2, {0, 4}},                 // a newline always breaks
  };
  for (const auto& c : cases) {
    // The width is a share of the measured text, so the cases do not depend on exact font metrics.
    // Six ideographs at 0.55 leave room for 3.3 of them, hence the start at 3; the newline case
    // gets twice its width, so nothing but the newline can break it.
    const float width = Lay(c.text).extent.x * c.widthShare;
    const TextLayout layout = Lay(c.text, {width, 10000}, settings);
    EXPECT_EQ(LineStarts(layout), c.starts) << c.text;
    EXPECT_LE(layout.extent.x, width + 0.5f) << c.text;
    EXPECT_TRUE(layout.fits) << c.text;
  }
}

TEST_F(TextLayoutTest, JapaneseBreaksBetweenPhrasesAndNoLastLineIsACharacterAndItsStop) {
  const struct {
    const char* language;
    const char* text;
    int ems;  // the box's width, in full-width characters
    std::vector<uint32_t> starts;
  } cases[] = {
      {"ja", "この列車の運営を任されました！", 12, {0, 8}},  // not "…任されま" | "した！"
      {"ja", "新しいダイヤモンド", 6, {0, 3}},               // not "新しいダイヤ" | "モンド"
      {"ja", "この列車の乗客", 3, {0, 2, 5}},                // not "この列" | "車の乗" | "客"
      {"ja", "これは、ペンです。", 5, {0, 4}},               // a comma ends its line
      {"ja", "寝台を最大4つ", 6, {0, 3}},                    // not "寝台を最大" | "4つ"
      {"zh", "我们的火车出发了。", 7, {0, 6}},               // not "…出发" | "了。"
  };
  for (const auto& c : cases) {
    TextSettings settings;
    settings.language = c.language;
    // A full-width character is one em wide, so the box holds exactly that many. For the nine
    // characters in 6 ems, filling the line would break at 6, inside a word, and the phrase rule
    // moves the break back to 3.
    const TextLayout layout = Lay(c.text, {settings.size * static_cast<float>(c.ems), 10000}, settings);
    EXPECT_EQ(LineStarts(layout), c.starts) << c.text;
    EXPECT_TRUE(layout.fits) << c.text;
  }
}

TEST_F(TextLayoutTest, ChineseBreaksOnlyBetweenTheWordsItIsGiven) {
  TextSettings settings;
  settings.language = "zh";
  const vec2 box{settings.size * 7, 10000};
  // With no words every ideograph may end a line (but the one before "了。").
  EXPECT_EQ(LineStarts(Lay("我们的火车出发了。", box, settings)), (std::vector<uint32_t>{0, 6}));
  // The words are kept by the fonts and so affect each later layout in this test. 出发 covers
  // characters 5 and 6, which forbids the earlier break at 6 and moves it to 5.
  fonts.SetChineseWords(WordList(U"出发 火车"));
  EXPECT_EQ(LineStarts(Lay("我们的火车出发了。", box, settings)),
            (std::vector<uint32_t>{0, 5}));  // not "…出" | "发了。"
  // A word wider than the line is still cut, where the line is full.
  fonts.SetChineseWords(WordList(U"我们的火车出发了"));
  // The word has eight characters and the line holds seven, so the cut falls at 7, even though
  // that leaves 了 and its stop alone on the last line.
  EXPECT_EQ(LineStarts(Lay("我们的火车出发了。", box, settings)), (std::vector<uint32_t>{0, 7}));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockAndLineSpacingSpreadsTheLines) {
  const vec2 box{400, 200};
  // Laid out with the default settings, which place the block at the upper left. Its size and
  // first baseline are what the expected shifts are worked out from.
  const TextLayout plain = Lay("Hi", box);
  const float width = plain.extent.x, height = plain.extent.y;
  const float firstBaseline = plain.glyphs[0].origin.y;
  const struct {
    Alignment alignment;
    vec2 shift;  // of the block from the upper left
  } cases[] = {
      {Alignment::UpperLeft, {0, 0}},
      {Alignment::MiddleCenter, {(400 - width) / 2, (200 - height) / 2}},
      {Alignment::LowerRight, {400 - width, 200 - height}},
      {Alignment::UpperCenter, {(400 - width) / 2, 0}},
  };
  for (const auto& c : cases) {
    TextSettings settings;
    settings.alignment = c.alignment;
    const TextLayout layout = Lay("Hi", box, settings);
    // The centred block starts at half of the room left over, (400 - width) / 2, and the
    // right-aligned one at all of it. Vertically the same shift is added to the baseline, since
    // the origin is not the block's top.
    EXPECT_NEAR(layout.glyphs[0].origin.x, c.shift.x, 0.01f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(layout.glyphs[0].origin.y, firstBaseline + c.shift.y, 0.01f) << static_cast<int>(c.alignment);
  }
  TextSettings spaced;
  spaced.lineSpacing = 2;
  // The newline gives no glyph, so glyph 1 is the "b" and the difference is one step between
  // baselines. A spacing of 2 must double that step.
  const float single = Lay("a\nb").glyphs[1].origin.y - Lay("a\nb").glyphs[0].origin.y;
  const TextLayout twice = Lay("a\nb", vec2(1000), spaced);
  EXPECT_NEAR(twice.glyphs[1].origin.y - twice.glyphs[0].origin.y, 2 * single, 0.01f);
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsCutAndTheReportSaysWhatFits) {
  const TextLayout cut = Lay("Supercalifragilistic", {60, 10000});
  // The word has no place to break, so it is cut wherever a line of 60 is full. With wrapping off
  // the same word stays on one line and is reported as not fitting.
  EXPECT_GT(cut.lines, 2);
  EXPECT_LE(cut.extent.x, 60.5f);
  TextSettings noWrap;
  noWrap.wrap = false;
  EXPECT_FALSE(Lay("Supercalifragilistic", {60, 10000}, noWrap).fits);
  EXPECT_FALSE(Lay("line\nline\nline", {1000, 50}).fits);  // too tall
  EXPECT_TRUE(Lay("", {0, 0}).fits);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  TextSettings settings;
  settings.bestFit = true;
  settings.minSize = 10;
  settings.maxSize = 60;
  const std::string text = "Collect your earnings from the trip";
  const TextLayout small = Lay(text, {300, 80}, settings);
  const TextLayout large = Lay(text, {600, 200}, settings);
  EXPECT_TRUE(small.fits);
  EXPECT_TRUE(large.fits);
  EXPECT_GE(small.size, 10);
  EXPECT_GT(large.size, small.size);
  EXPECT_LE(large.size, 60);
  // Proves that the size found is the largest: the same text with best fit off and one size more
  // must overflow. The test above makes this meaningful, since a size below the large one, itself
  // at most 60, was not stopped by the maximum.
  EXPECT_FALSE(Lay(text, {300, 80},
                   [&] {  // one size more would not fit
                     TextSettings bigger = settings;
                     bigger.bestFit = false;
                     bigger.size = small.size + 1;
                     return bigger;
                   }())
                   .fits);
  // When even the minimum does not fit, the layout keeps size 10 and says so, and does not shrink
  // further.
  const TextLayout hopeless = Lay(text, {20, 5}, settings);
  EXPECT_FALSE(hopeless.fits);
  EXPECT_EQ(hopeless.size, 10);
}

TEST_F(TextLayoutTest, RichTextTagsStyleTheTextAndUnknownTagsStayText) {
  const StyledText styled = ParseRichText("<color=#ff0000>r<b>b</b></color><i>x</i><color=#00ff0080>g", true);
  // The unknown italic tags count as text, which makes eleven characters: "r" is 0, "b" is 1, the
  // literal "<i>x</i>" fills 2 to 9 and "g" is 10. The colours and bold flags are indexed by these
  // positions.
  EXPECT_EQ(styled.text, U"rb<i>x</i>g");
  ASSERT_TRUE(styled.colors[0]);
  EXPECT_EQ(*styled.colors[0], Color(1, 0, 0, 1));
  EXPECT_EQ(styled.bold,
            (std::vector<bool>{false, true, false, false, false, false, false, false, false, false, false}));
  EXPECT_FALSE(styled.colors[2]);
  // Two extra hex digits give the alpha, here 0x80, which is 128 of 255 or about 0.5. The tag is
  // never closed, so its colour lasts to the end of the text.
  EXPECT_NEAR(styled.colors[10]->a, 128 / 255.0f, 1e-5f);
  // A colour that is not valid hex leaves the whole tag in the text, as does turning rich text off
  // below.
  EXPECT_EQ(ParseRichText("<color=#zz0000>a", true).text, U"<color=#zz0000>a");
  EXPECT_EQ(ParseRichText("<b>a</b>", false).text, U"<b>a</b>");

  const TextLayout layout = Lay("<color=#00ff00>go</color> <b>now</b>");
  ASSERT_EQ(layout.glyphs.size(), 6u);  // the space too; tags draw nothing
  // With the tags gone the text is "go now", so glyph 0 is the green "g" and glyph 3 the bold "n",
  // which has no colour of its own.
  EXPECT_EQ(layout.glyphs[0].color, Color(0, 1, 0, 1));
  EXPECT_FALSE(layout.glyphs[3].color);
  EXPECT_TRUE(layout.glyphs[3].bold);
  EXPECT_GT(Lay("<b>now</b>").extent.x, Lay("now").extent.x);
}

TEST_F(TextLayoutTest, CharactersNoFontHasAreReportedOnce) {
  const TextLayout layout = Lay("a\u0F00b\u0F00\n");  // a Tibetan syllable, twice
  EXPECT_EQ(layout.missing, U"\u0F00");
  // Tabs, newlines and zero-width spaces have nothing to draw, so a font without them is no reason
  // to report them.
  EXPECT_TRUE(Lay("tab\tand zero\u200Bwidth").missing.empty());
}

TEST_F(TextLayoutTest, EmojiAreColourGlyphsAndTextIsWhiteCoverage) {
  const TextLayout emoji = Lay("😀");
  ASSERT_EQ(emoji.glyphs.size(), 1u);
  const AtlasGlyph& face = fonts.atlas().Get(*emoji.glyphs[0].font, emoji.glyphs[0].glyph, 48, false);
  EXPECT_TRUE(face.color);
  // Colour pictures come in one size in the font, so without scaling the height would be far from
  // 48; the tolerance leaves room for the picture's own proportions.
  EXPECT_NEAR(face.size.y, 48, 8);  // the fixed colour strike is scaled to the size asked for
  const TextLayout letter = Lay("A");
  const AtlasGlyph& plain = fonts.atlas().Get(*letter.glyphs[0].font, letter.glyphs[0].glyph, 48, false);
  EXPECT_FALSE(plain.color);
  // Colour images and white coverage are kept in separate textures, so a layout mixing text and
  // emoji draws from both.
  EXPECT_NE(plain.texture, face.texture);
  EXPECT_GT(plain.size.y, 20);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(MissingFonts, AreReportedOnceByTheirPackageAndTheirTextAsMissing) {
  // A font configuration that knows no fonts at all, for this test's engine only.
  const testing_support::TempFolder temp("zz-no-fonts");
  const std::filesystem::path& folder = temp.path();
  const auto config = folder / "fonts.conf";
  {
    // The file names a cache folder but no font folder, so fontconfig finds no fonts, and what it
    // caches stays within the temporary folder.
    std::FILE* file = std::fopen(config.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<?xml version=\"1.0\"?><fontconfig><cachedir>", file);
    std::fputs(folder.c_str(), file);
    std::fputs("</cachedir></fontconfig>", file);
    std::fclose(file);
  }
  // Fontconfig reads this variable when it loads its configuration, so it must be set before the
  // engine is built. The inner block ends the engine before the variable is removed, and later
  // tests see the installed fonts again.
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  {
    FixedHost host{folder};
    Engine engine{host};
    std::vector<std::string> warnings;
    // Added before the fonts are first used, so that warnings are caught whether they come from
    // loading or from layout.
    engine.log().AddSink([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    Fonts& fonts = engine.ui().fonts();
    const TextLayout first = LayOutText(fonts, "Hi 你", {}, {1000, 1000});
    LayOutText(fonts, "again", {}, {1000, 1000});
    // The space between the words is not reported, since it has nothing to draw.
    EXPECT_EQ(first.missing, U"Hi你");
    EXPECT_FALSE(first.fits);
    ASSERT_EQ(warnings.size(), 5u);  // one a font, not one a layout
    // The chain has five fonts but four package names are looked for, so a package may be named by
    // more than one warning. Searching all the lines keeps the check independent of their order.
    for (const char* package : {"fonts-quicksand", "fonts-noto-core", "fonts-noto-cjk", "fonts-noto-color-emoji"})
      EXPECT_TRUE(std::ranges::any_of(warnings, [&](const std::string& line) {
        return line.find(package) != std::string::npos;
      })) << package;
  }
  unsetenv("FONTCONFIG_FILE");
}

}  // namespace
}  // namespace engine
