/*
 * Checks how tab-separated text becomes typed rows, which faults in it are logged and with what
 * wording, and how rows are looked up. Most tests pass a small text through the fixture's Load,
 * which fills the row type's shared cache, and then read that cache through GetRef or by walking
 * it. The last two run the full load through RefDataMgr, once with the shipped files and once with
 * a folder that does not exist. Several expected messages are matched as literal text, so
 * rewording a log line breaks them.
 */
#include <string_view>

#include "../framework_test.h"
#include "framework/lang/ref_language.h"
#include "framework/tables/d2_table_mgr.h"
#include "framework/tables/ref_data_mgr.h"
#include "framework/tables/ref_rows.h"

namespace framework {
namespace {

using engine::LogLevel;
using testing::FrameworkTest;

// Parses text into the cache that R::GetRef reads, under the table name "test", which some of the
// expected messages repeat.
class TableTest : public FrameworkTest {
 protected:
  template <class R>
  RowCache<int, R>& Load(std::string_view text) {
    auto& cache = R::cacheMap();
    // The cache is static and belongs to the row type, so rows of an earlier Load would otherwise
    // mix with the new ones. For the same reason a reference returned earlier shows the new rows
    // after another Load of that type.
    cache.Clear();
    D2TableMgr::LoadByTable(cache, D2TableMgr::LoadTable(text, "test"), "test");
    return cache;
  }
};

TEST_F(TableTest, ReadsRowsFromTheThirdLineKeyedByTheFirstCell) {
  // Notes, header, and rows with CR-LF ends, surrounding spaces, a blank line and a short row.
  const auto& rows = Load<RefCarriage>(
      "notes\r\n"
      "CarriageID\tCarriageType\tCarriageCount\tStartCost\tDefaultCount\tName\tSID\r\n"
      "1\tSleeper\t 3 \t12.5\t1\tSleeper car\t101\r\n"
      "\r\n"
      "2\tdining\t2\r\n");
  // The blank line between the rows makes no row and, as the error count below shows, no error
  // either.
  ASSERT_EQ(rows.size(), 2u);
  const RefCarriage* sleeper = RefCarriage::GetRef(1);
  ASSERT_TRUE(sleeper);
  EXPECT_EQ(sleeper->CarriageType, CarriageType::Sleeper);
  // The cell is " 3 ", so surrounding spaces are removed before the number is read.
  EXPECT_EQ(sleeper->CarriageCount, 3);
  EXPECT_EQ(sleeper->StartCost, 12.5);
  EXPECT_EQ(sleeper->Name, "Sleeper car");
  EXPECT_EQ(sleeper->line, 3);
  const RefCarriage* dining = RefCarriage::GetRef(2);
  ASSERT_TRUE(dining);
  EXPECT_EQ(dining->CarriageType, CarriageType::Dining);  // letter case ignored
  EXPECT_EQ(dining->SID, 0);                              // beyond the row's end: empty, read as 0
  EXPECT_EQ(dining->Name, "");
  EXPECT_EQ(Errors(), 0);
  // Both lookups give the same address: the row in the cache, not a copy.
  EXPECT_EQ(RefCarriage::GetRef(CarriageType::Dining), dining);
  EXPECT_EQ(RefCarriage::GetRef(CarriageType::Bar), nullptr);
  EXPECT_EQ(Errors(), 0) << "lookups by type miss silently";
}

TEST_F(TableTest, AFileWithoutItsNoteLineTakesItsFirstRowForTheHeader) {
  // The first line is skipped as a note whatever it holds. Here that discards the real header, and
  // "0" and "K" become the column names.
  const auto& rows = Load<RefUnits>("UnitsID\tPart\n0\tK\n1\tM\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.begin()->second.UnitsID, 0);  // the "0 K" line named the columns; "1 M" read by unknown names
  EXPECT_EQ(Logged(LogLevel::Error, "数据填写错误"), 2);
}

TEST_F(TableTest, ALoneCarriageReturnStillCountsAsALine) {
  // Line 2 is the lone carriage return, so the real header on line 3 is read as a row without a header.
  const auto& rows = Load<RefUnits>("notes\n\r\nUnitsID\tPart\n0\tK\n");
  EXPECT_TRUE(rows.empty());
  // Two lines follow the empty header, but the error appears once and no row is kept.
  EXPECT_EQ(Logged(LogLevel::Error, "ParseTable fieldCnt null(fieldLine: 2), name: test"), 1);
}

TEST_F(TableTest, SkipsOneCellRowsAndRepeatedKeysButLetsEqualNumbersReplace) {
  const auto& rows = Load<RefUnits>(
      "notes\nUnitsID\tPart\n"
      "0\tK\n"
      "7\n"       // one cell under a two-column header
      "0\tdup\n"  // the same first cell
      "1\tM\n"
      "01\tX\n"  // another text, the same number: replaces row 1 in its place
      "2\tB\n");
  std::vector<std::string> parts;
  for (const auto& [key, row] : rows) parts.push_back(row.Part);
  // X stands between K and B, where M was, so the replacement did not move to the end.
  EXPECT_EQ(parts, (std::vector<std::string>{"K", "X", "B"}));
  EXPECT_EQ(Logged(LogLevel::Error, "这是一个空行,表:test , 行:4"), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "key: 0, line: 5"), 1);
}

TEST_F(TableTest, BadCellsAreLoggedAndReadAsZero) {
  const auto& rows = Load<RefCarriageUpgrade>(
      "notes\nCarriageUpgradeID\tCarriageUpgradeType\tCarriageType\tEmployee\tMaxLevel\n"
      "5\tRocket\tsleeper\t1\tmany\n"
      "6\tbed2\tBar\tTRUE\t4\n");
  // This has to stop the test on failure, because the rows are dereferenced below without a null
  // check.
  ASSERT_EQ(rows.size(), 2u);
  const RefCarriageUpgrade& bad = *RefCarriageUpgrade::GetRef(5);
  EXPECT_EQ(bad.CarriageUpgradeType, CarriageUpgradeType::Table);  // the zero value
  // The cell "1" is not accepted as a bool and logs an error, while "TRUE" in the next row is.
  EXPECT_FALSE(bad.Employee);
  EXPECT_EQ(bad.MaxLevel, 0);  // an unreadable number is 0, with a warning
  EXPECT_EQ(Logged(LogLevel::Error, "字段名CarriageUpgradeType:填写错误 CarriageUpgradeType枚举不存在Rocket"), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "表\"RefCarriageUpgrade\"：第3行第Employee列数据填写错误: 1"), 1);
  // An unreadable number is a warning, unlike the bad enum and bool cells, which are errors. Row 3
  // is the line in the file, not the index of the row.
  EXPECT_EQ(Logged(LogLevel::Warning, "table RefCarriageUpgrade row 3 column MaxLevel: \"many\""), 1);
  const RefCarriageUpgrade& good = *RefCarriageUpgrade::GetRef(6);
  EXPECT_EQ(good.CarriageUpgradeType, CarriageUpgradeType::Bed2);
  EXPECT_TRUE(good.Employee);
  EXPECT_EQ(RefCarriageUpgrade::GetRef(CarriageUpgradeType::Bed2, CarriageType::Bar), &good);
  // Both parts must match one row. Bed2 and Sleeper each occur in the table, but not together.
  EXPECT_EQ(RefCarriageUpgrade::GetRef(CarriageUpgradeType::Bed2, CarriageType::Sleeper), nullptr);
}

// Maps a column name to its member so that the cases can be a plain list. A name not compared here
// falls through to DefaultCount, so a case for a new column needs its own line.
double NumberIn(const RefCarriageUpgrade& row, std::string_view column) {
  if (column == "BaseIncome") return row.BaseIncome;
  if (column == "StartCost") return row.StartCost;
  if (column == "CostMultFactor") return row.CostMultFactor;
  if (column == "MaxLevel") return row.MaxLevel;
  if (column == "Count") return row.Count;
  return row.DefaultCount;
}

// One slip in a number cell (an income of NaN, a negative price, a count of billions) would spread through every
// sum and loop that reads it; such a cell reads as 0 and says where it is.
TEST_F(TableTest, NumbersNoRowCouldMeanAreWarnedOfWithTheirPlaceAndReadAsZero) {
  // Being a valid number is not enough: 2147483647 fits an int and 1e30 a double, yet both are
  // refused as too large. "8 beds" is refused whole and not read as 8.
  const struct {
    std::string_view column;
    std::string_view cell;
    double read;
  } cases[] = {
      {"BaseIncome", "2.5", 2.5},       {"BaseIncome", "NaN", 0},
      {"BaseIncome", "inf", 0},         {"BaseIncome", "-infinity", 0},
      {"BaseIncome", "-3", 0},          {"StartCost", "1e30", 0},
      {"CostMultFactor", "1.35", 1.35}, {"MaxLevel", "11", 11},
      {"MaxLevel", "2147483647", 0},    {"Count", "-1", 0},
      {"Count", "8 beds", 0},           {"DefaultCount", "99999999999", 0},
  };
  for (const auto& [column, cell, read] : cases) {
    // Forgets the lines of the previous case, so that the count below belongs to this cell alone.
    lines.clear();
    Load<RefCarriageUpgrade>(fmt::format("notes\nCarriageUpgradeID\t{}\n101\t{}\n", column, cell));
    EXPECT_NEAR(NumberIn(*RefCarriageUpgrade::GetRef(101), column), read, 1e-6) << column << " " << cell;
    const int warned = Logged(LogLevel::Warning, fmt::format("table RefCarriageUpgrade row 3 column {}", column));
    // An expected 0 stands for a refused cell here, so a case with a valid cell of "0" would
    // wrongly demand a warning.
    EXPECT_EQ(warned, read == 0 ? 1 : 0) << column << " " << cell;
  }
  lines.clear();
  Load<RefEmployee>("notes\nEmployeeID\tBaseSpeed\tAddSpeed\n1\tnan\t-0.5\n");
  EXPECT_EQ(RefEmployee::GetRef(1)->BaseSpeed, 0);
  EXPECT_EQ(RefEmployee::GetRef(1)->AddSpeed, 0);
  EXPECT_EQ(Logged(LogLevel::Warning, "table RefEmployee row 3 column"), 2);
}

TEST_F(TableTest, AMissingRowIsLoggedWithTheTablesOwnText) {
  EXPECT_EQ(RefCustomerTask::GetRef(42), nullptr);
  EXPECT_EQ(RefWorld::GetRef(9), nullptr);
  // The wording differs by table: this one says CustomerTaskType although the row type is
  // RefCustomerTask.
  EXPECT_EQ(Logged(LogLevel::Error, "error CustomerTaskType key:42"), 1);
  EXPECT_EQ(Logged(LogLevel::Error, "error RefWorld key:9"), 1);
}

TEST_F(TableTest, LoadsTheShippedTablesInOrder) {
  RefDataMgr::Instance().InitBasic();
  EXPECT_EQ(Errors(), 0);
  const std::string_view order[] = {"managewindowdata", "carriage", "carriageupgrade", "units", "employee",
                                    "customertask",     "shop",     "mission",         "world", "language"};
  std::vector<std::string_view> started;
  for (const auto& line : lines)
    for (std::string_view name : order)
      if (line.text == fmt::format("LoadTable:<{}> start ...", name)) started.push_back(name);
  // The collected names must equal the list exactly, so a table of the list that is loaded twice
  // fails as well as one out of place.
  EXPECT_TRUE(std::ranges::equal(started, order));
  // A lower bound, so that units can be added to the shipped table without touching the test.
  EXPECT_GE(RefUnits::cacheMap().size(), 103u);
  ASSERT_TRUE(RefUnits::GetRef(0));
  EXPECT_EQ(RefUnits::GetRef(0)->Part, "K");
}

TEST_F(TableTest, AMissingFolderGivesEmptyTablesWithAnErrorEach) {
  RefDataMgr::Instance().SetDirectory(folder / "nowhere");
  RefDataMgr::Instance().InitBasic();
  // One error for each of the ten tables listed in the test above: a failed load does not stop the
  // ones after it.
  EXPECT_EQ(Logged(LogLevel::Error, "Failed Load_RefData from refdata/"), 10);
  EXPECT_TRUE(RefLanguage::cacheMap().empty());
}

}  // namespace
}  // namespace framework
