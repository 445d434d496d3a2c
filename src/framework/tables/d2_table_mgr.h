// The parser of the tab-separated tables and the filler of the row caches. Forgiving: whatever is wrong is
// logged, and what can be read is kept.
//
// Line 1 holds notes, line 2 the column names, rows start at line 3, keyed by their first cell. Lines are counted
// after empty ones are dropped, but a line of a lone carriage return or of spaces still counts.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "framework/core/numbers.h"
#include "framework/tables/ref_base.h"

namespace framework {

// The rows of a table in line order: the first cell as written, and the cells by column.
using TableRows = std::vector<std::pair<std::string, CellMap>>;

class D2TableMgr {
 public:
  static constexpr int kFieldLine = 2;
  static constexpr int kContentLine = 3;

  // `text` is the resource, or nothing when it is missing; `name` names it in logs.
  [[nodiscard]] static TableRows LoadTable(std::optional<std::string_view> text, std::string_view name,
                                           int fieldLine = kFieldLine, int contentLine = kContentLine);
  // Fills `cacheMap` with a row R for each parsed row. A row whose filling fails is logged and dropped.
  template <class K, class R>
  static bool LoadByTable(RowCache<K, R>& cacheMap, const TableRows& table, std::string_view name);
};

template <class K, class R>
bool D2TableMgr::LoadByTable(RowCache<K, R>& cacheMap, const TableRows& table, std::string_view name) {
  auto& log = engine::Engine::Current().log();
  int counter = kContentLine;
  for (const auto& [firstCell, cells] : table) {
    try {
      R row;
      auto keyCell = cells.find(std::string(row.GetFirstKeyName()));
      const std::string keyText = keyCell == cells.end() ? std::string() : keyCell->second;
      K key{};
      if constexpr (std::is_same_v<K, int>) {
        key = ParseInt(keyText).value_or(0);
      } else {
        key = keyText;
      }
      row.LoadByLine(cells, counter);
      row.ClearLine();
      cacheMap.Put(std::move(key), std::move(row));
    } catch (const std::exception& error) {
      log.Error("{}", error.what());
      log.Error("{0}表第{1}行解析错误 字段填写错误或是枚举不存在或是存在空行", name, counter);
    }
    ++counter;
  }
  return true;
}

}  // namespace framework
