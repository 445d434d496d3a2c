/*
 * Turns the text of a tab-separated table into rows of trimmed cells keyed by column name.
 * LoadTable takes the column names from fieldLine and pairs the cells from contentLine on with
 * them by position. A row with a repeated key is logged and left out.
 */
#include "framework/tables/d2_table_mgr.h"

#include <unordered_set>

namespace framework {
namespace {

// The pieces are views into `text`, which must outlive them. Keeping empty pieces is what holds
// cells in their columns when one between two tabs is blank.
std::vector<std::string_view> Split(std::string_view text, char separator, bool keepEmpty) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (keepEmpty || !piece.empty()) pieces.push_back(piece);
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

TableRows D2TableMgr::LoadTable(std::optional<std::string_view> text, std::string_view name, int fieldLine,
                                int contentLine) {
  TableRows rows;
  if (!text) return rows;
  auto& log = engine::Engine::Current().log();
  std::vector<std::string> header;
  bool hasHeader = false;
  std::unordered_set<std::string> keys;
  const auto lines = Split(*text, '\n', false);
  for (size_t index = 0; index < lines.size(); ++index) {
    const int number = static_cast<int>(index) + 1;
    const std::string_view line = lines[index];
    if (Trim(line).empty()) continue;
    if (number == fieldLine) {
      for (std::string_view cell : Split(line, '\t', true)) header.emplace_back(Trim(cell));
      hasHeader = true;
      continue;
    }
    if (number < contentLine) continue;  // notes for the table's authors
    if (!hasHeader) {
      log.Error("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, name);
      return rows;
    }
    const auto cells = Split(line, '\t', true);
    // A lone cell is refused only when the table has more columns; in a one-column table it is a
    // full row.
    if (cells.size() < 2 && header.size() > cells.size()) {
      log.Error("这是一个空行,表:{0} , 行:{1}", name, number);
      continue;
    }
    CellMap map;
    // A short row is padded: under three columns, the cells 7 and x leave the third an empty text.
    // Cells beyond the header are ignored.
    for (size_t column = 0; column < header.size(); ++column)
      map[header[column]] = column < cells.size() ? std::string(Trim(cells[column])) : std::string();
    std::string key(cells.front());
    // The first row with a key stays; later ones are dropped.
    if (!keys.insert(key).second) {
      log.Error("An item with the same key has already been added. table: {}, key: {}, line: {}", name, key, number);
      continue;
    }
    rows.emplace_back(std::move(key), std::move(map));
  }
  return rows;
}

}  // namespace framework
