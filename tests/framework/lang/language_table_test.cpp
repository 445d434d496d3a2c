// The shipped language table as a player meets it: every text translated into every language, and each
// translation asking for the same arguments and markup as its English key, so that no label shows a raw "{1}",
// drops a number or leaves a colour open.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "framework/assets/local_asset_mgr.h"

namespace framework {
namespace {

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The placeholders and rich-text tags of a text, sorted: word order may move them, never add or lose one.
std::vector<std::string> Markers(const std::string& text) {
  static const std::regex kMarker(R"(\{\d+\}|</?(b|color)(=[^>]*)?>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kMarker); it != std::sregex_iterator(); ++it)
    found.push_back(it->str());
  std::ranges::sort(found);
  return found;
}

TEST(LanguageTable, EveryRowIsTranslatedWithTheSameArgumentsAndMarkup) {
  std::ifstream file(FindRefDataDirectory() / "language.tsv");
  ASSERT_TRUE(file) << "refdata/language.tsv is not beside the tests";
  std::string line;
  std::getline(file, line);  // the note
  std::getline(file, line);
  const auto header = Split(line);
  ASSERT_EQ(header.size(), 15u);
  ASSERT_EQ(header[0], "Key");
  int rows = 0;
  for (int number = 3; std::getline(file, line); ++number) {
    if (line.empty()) continue;
    ++rows;
    const auto cells = Split(line);
    ASSERT_EQ(cells.size(), header.size()) << "line " << number << ": " << cells[0];
    const auto expected = Markers(cells[0]);
    for (size_t column = 1; column < cells.size(); ++column) {
      const std::string where = "line " + std::to_string(number) + " " + header[column] + ": " + cells[0];
      if (cells[column].empty()) {
        ADD_FAILURE() << "empty cell, " << where;
      } else {
        EXPECT_EQ(Markers(cells[column]), expected) << where;
      }
    }
  }
  EXPECT_GT(rows, 0);
}

}  // namespace
}  // namespace framework
