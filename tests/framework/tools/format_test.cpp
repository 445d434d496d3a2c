/*
 * Checks the texts that ToolMgr, Util and the number helpers build or read, largely as tables of
 * an input and the exact result expected. Unit suffixes come from the shared RefUnits cache, so
 * the fixture loads five known units before each of its tests, and one test swaps them for the
 * shipped ones. Tests that need neither that table nor the log stand outside the fixture.
 */
#include <clocale>

#include "../framework_test.h"
#include "framework/core/numbers.h"
#include "framework/core/string_format.h"
#include "framework/tables/d2_table_mgr.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/tables/ref_rows.h"
#include "framework/tools/colors.h"
#include "framework/tools/tool_mgr.h"
#include "framework/tools/util.h"

namespace framework {
namespace {

using testing::FrameworkTest;

class FormatTest : public FrameworkTest {
 protected:
  void SetUp() override { UseUnits({"K", "M", "B", "T", "aa"}); }
  // Writes the table as tab-separated text, with a notes line, a header line and one numbered row
  // for each part, and passes it through D2TableMgr like any table. The cache is shared, so it is
  // emptied first and holds these rows alone.
  void UseUnits(const std::vector<std::string>& parts) {
    std::string text = "notes\nUnitsID\tPart\n";
    for (size_t i = 0; i < parts.size(); ++i) text += fmt::format("{}\t{}\n", i, parts[i]);
    auto& cache = RefUnits::cacheMap();
    cache.Clear();
    D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTable(text, "units"), "units");
  }
};

TEST_F(FormatTest, ACNumShortensLargeNumbersWithUnits) {
  // unitCount sets the limit for shortening, 1000 for 3 and 10000 for 4, but a step still divides
  // by 1000: 12346 becomes 12.346 and shows as 12.35K. The step is chosen before rounding, which
  // is why 999.7 shows as 1000 without a unit and 999999 as 1000.00K. The negative number is left
  // whole.
  const struct {
    double value;
    bool getFloat;
    int unitCount;
    std::string_view shown;
  } cases[] = {
      {999, false, 3, "999"},       {999.7, false, 3, "1000"},   {1000, false, 3, "1.00K"},
      {1234.5, false, 3, "1.23K"},  {1235, false, 3, "1.24K"},   {999999, false, 3, "1000.00K"},
      {1000000, false, 3, "1.00M"}, {-5000, false, 3, "-5000"},  {12.34, true, 3, "12.3"},
      {0.5, false, 3, "1"},         {2.5, false, 3, "3"},        {-0.4, false, 3, "0"},
      {9999, false, 4, "9999"},     {12346, false, 4, "12.35K"}, {1.005e3, false, 3, "1.01K"},
      {1e12, false, 3, "1.00T"},    {1e15, false, 3, "1.00"},  // as many steps as the table has rows: no unit
  };
  for (const auto& [value, getFloat, unitCount, shown] : cases)
    EXPECT_EQ(ToolMgr::ACNum(value, getFloat, unitCount), shown) << value;
}

TEST_F(FormatTest, TheShippedUnitsReachTheLargestDouble) {
  // Drops the five test units so that the shipped table is the one read.
  RefUnits::cacheMap().Clear();
  RefDataMgr::Instance().LoadGeneric<RefUnits>();
  EXPECT_EQ(ToolMgr::ACNum(1.5e6), "1.50M");
  // The largest double is about 1.7977e308, which is 102 divisions by 1000 with 179.77 left over,
  // so the table needs more than 102 rows for a unit to follow those six characters.
  const std::string largest = ToolMgr::ACNum(std::numeric_limits<double>::max());
  EXPECT_EQ(largest.substr(0, 6), "179.77");
  EXPECT_GT(largest.size(), 6u) << "a unit follows";
}

TEST_F(FormatTest, OtherShortFormsAndTimeTexts) {
  EXPECT_EQ(ToolMgr::ACNumToRound(12345, 3), "12K");
  EXPECT_EQ(ToolMgr::ACNumToRound(999, 3), "999");
  // Unlike ACNum, this keeps two decimals below the limit as well, so 12.345 shows as 12.35 and
  // not as 12.
  EXPECT_EQ(ToolMgr::ACNum3Length(12.345, false, 3), "12.35");
  EXPECT_EQ(ToolMgr::ACNum3Length(123456, false, 3), "123.46K");
  EXPECT_EQ(ToolMgr::GetUnit(0), "");
  EXPECT_EQ(ToolMgr::GetUnit(5), "");  // the last row is the table's end
  // Fractions of a second are cut off, so 59.9 stays at 59 s. From one hour on the seconds are
  // dropped, and hours do not turn into days: 90061 s is 25h 01m. A huge time is held to
  // 2147483520 s, the largest float below 2^31, which is 596523 hours and 12 minutes.
  const struct {
    float seconds;
    bool containZero;
    std::string_view shown;
  } times[] = {{0, false, "0m 0s"},      {0, true, "00m 00s"},      {59.9f, true, "00m 59s"},
               {65, false, "01m 05s"},   {600, true, "10m 00s"},    {3661, false, "01h 01m"},
               {36000, true, "10h 00m"}, {90061, false, "25h 01m"}, {1e20f, true, "596523h 12m"}};
  for (const auto& [seconds, containZero, shown] : times)
    EXPECT_EQ(ToolMgr::GetTimeDesc2(seconds, containZero), shown) << seconds;
}

TEST_F(FormatTest, TheIncomeLabelShowsItsMultiplierApart) {
  // The number before the x has the multiplier taken out again: 100 * 3 / 1.5 is 200, shown as
  // 200x1.5. A multiplier of 1 is not shown.
  EXPECT_EQ(ToolMgr::IncomeText(100, 3, 1.5f), "200x1.5");
  EXPECT_EQ(ToolMgr::IncomeText(100, 2, 2), "100x2");
  EXPECT_EQ(ToolMgr::IncomeText(1500, 1, 1), "1.50K");
}

TEST(ToolMgrTest, RemaindersCycleFromOne) {
  // A remainder of 0 is replaced by the group, so 3 in groups of 3 gives 3, and so does 0. A group
  // of 0 cannot divide and gives the value back. INT32_MIN with -1 is listed because its quotient
  // does not fit an int, which makes a plain % undefined.
  const struct {
    int value, group, result;
  } cases[] = {{3, 3, 3}, {4, 3, 1}, {0, 3, 3}, {5, 0, 5}, {7, -1, -1}, {INT32_MIN, -1, -1}};
  for (const auto& [value, group, result] : cases) EXPECT_EQ(ToolMgr::GetRemainder(value, group), result) << value;
}

TEST(ToolMgrTest, SafeStringFormatKeepsAsManyArgumentsAsBraces) {
  // The result is the arguments to pass on, not a text: two placeholders keep two of these three,
  // and four placeholders cannot get more than three.
  const Value args[] = {1, 2, 3};
  EXPECT_EQ(ToolMgr::SafeStringFormat("{0} of {1}", args).size(), 2u);
  EXPECT_EQ(ToolMgr::SafeStringFormat("{0}{1}{2}{3}", args).size(), 3u);
  EXPECT_EQ(ToolMgr::SafeStringFormat("none", args).size(), 0u);
}

TEST_F(FormatTest, ColoursFromText) {
  EXPECT_EQ(ColorDistribute::BtnUnlock.Color(), engine::Color(247 / 255.0f, 95 / 255.0f, 0, 1));
  // Each pair of digits is one channel over 255, so the fourth pair, 80, is an alpha of 128 / 255.
  // Without a fourth pair alpha is 1.
  EXPECT_EQ(ToolMgr::HexToColor("#00FF0080"), engine::Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(ToolMgr::HexToColor("#102030").a, 1);
  // A missing #, a wrong number of digits, letters that are not hex and an empty text all give a
  // colour with every channel 0, alpha included.
  for (const char* bad : {"F75F00", "#F75F0", "#GG0000", ""})
    EXPECT_EQ(ToolMgr::HexToColor(bad), engine::Color(0, 0, 0, 0)) << bad;
  EXPECT_EQ(Logged(engine::LogLevel::Error, "Hex #GG0000 To Color Failed!"), 1);
}

TEST(NumbersTest, RoundingIsAsNamedAndFromFifteenDigits) {
  // The double nearest to 1.005 lies just below it, so rounding its exact value would give 1.00;
  // rounding from fifteen digits gives 1.01. A negative number that rounds to zero loses its sign,
  // and 1e20 is past any 64-bit integer but still prints in full.
  const struct {
    double value;
    int decimals;
    Rounding rounding;
    std::string_view shown;
  } cases[] = {{2.5, 0, Rounding::HalfAwayFromZero, "3"},
               {2.5, 0, Rounding::HalfToEven, "2"},
               {3.5, 0, Rounding::HalfToEven, "4"},
               {-2.5, 0, Rounding::HalfAwayFromZero, "-3"},
               {1.005, 2, Rounding::HalfAwayFromZero, "1.01"},
               {0.125, 2, Rounding::HalfToEven, "0.12"},
               {0.001, 2, Rounding::HalfAwayFromZero, "0.00"},
               {-0.001, 1, Rounding::HalfAwayFromZero, "0.0"},
               {99.995, 2, Rounding::HalfAwayFromZero, "100.00"},
               {1e20, 0, Rounding::HalfAwayFromZero, "100000000000000000000"}};
  for (const auto& [value, decimals, rounding, shown] : cases)
    EXPECT_EQ(FormatFixed(value, decimals, rounding), shown) << value;
}

TEST(NumbersTest, ParsingAndFormattingIgnoreTheCLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // A later setlocale call may overwrite the text behind the returned pointer, so the name is
  // copied before the locale changes.
  const std::string saved = previous ? previous : "C";
  bool german = false;
  // The || stops at the first locale that can be set. All of them write a decimal comma, which
  // would show up in the texts below if the C locale were used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) german = german || std::setlocale(LC_ALL, name);
  EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(ParseDouble("1,234.5"), 1234.5);
  EXPECT_EQ(ParseFloat(" 0.25 "), 0.25f);
  EXPECT_EQ(ParseInt("+42"), 42);
  // Spaces around a number are accepted, but not inside it. Numbers out of range fail instead of
  // being clamped: 99999999999 does not fit a 32-bit int, and 1e400 is past the largest double.
  EXPECT_FALSE(ParseInt("4 2"));
  EXPECT_FALSE(ParseInt("99999999999"));
  EXPECT_FALSE(ParseDouble("1.2.3"));
  EXPECT_FALSE(ParseDouble("1e400"));
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_ALL, saved.c_str());
  if (!german) GTEST_LOG_(INFO) << "no other locale installed; checked in the C locale only";
}

TEST_F(FormatTest, TryDoubleParseLogsWhatFailed) {
  double value = 7;
  EXPECT_TRUE(Util::TryDoubleParse("12.5", value));
  EXPECT_EQ(value, 12.5);
  // A failed parse writes 0 over the 12.5 left from the call before; the old value is not kept.
  EXPECT_FALSE(Util::TryDoubleParse("twelve", value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(Logged(engine::LogLevel::Error, "twelve Error:"), 1);
}

TEST(StringFormatTest, FormatsPlaceholdersOrSaysWhyNot) {
  const Value args[] = {3, 2.5, "Bed", MissionType::Earn, true};
  // A doubled brace stands for one literal brace, so {{{0}}} is a placeholder between two literal
  // ones. The number after a comma is a width, with a minus for left alignment. An empty shown
  // means that the whole format is refused, with no partial text.
  const struct {
    std::string_view format;
    std::optional<std::string_view> shown;
  } cases[] = {
      {"{0}/{1}", "3/2.5"},
      {"{2}: {3} {4}", "Bed: Earn True"},
      {"{{{0}}}", "{3}"},
      {"{1:F2} {1:N0} {0:D3}", "2.50 3 003"},
      {"{0,4}|{0,-4}|", "   3|3   |"},
      {"{1:0.00} {0:#0.0}", "2.50 3.0"},
      {"{5}", std::nullopt},     // more placeholders than arguments
      {"{0", std::nullopt},      // not closed
      {"}", std::nullopt},       // lone brace
      {"{x}", std::nullopt},     // not a number
      {"{-1}", std::nullopt},    // not an index
      {"{2:F2}", std::nullopt},  // a number format for a text
      {"{0:X}", std::nullopt},   // a format this does not know
  };
  for (const auto& [format, shown] : cases) {
    std::string why;
    const auto text = FormatComposite(format, args, &why);
    EXPECT_EQ(text, shown) << format;
    if (!shown) {
      EXPECT_FALSE(why.empty()) << format;
    }
  }
  const Value big[] = {1234567.891};
  EXPECT_EQ(FormatComposite("{0:N2}", big), "1,234,567.89");
}

}  // namespace
}  // namespace framework
