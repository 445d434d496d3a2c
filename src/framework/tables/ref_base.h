// The rows of the reference tables. Each row class derives RefRow<Row, Key>, names its key column and miss text,
// and fills its fields from the row being read with the getters below:
//
//   class RefUnits : public RefRow<RefUnits> {
//    public:
//     static constexpr std::string_view kMissText = "error RefUnits key:";
//     int UnitsID = 0;
//     std::string Part;
//     std::string_view GetFirstKeyName() const override { return "UnitsID"; }
//     void LoadByLine(const CellMap& value, int line) override;
//   };
//
// A table's rows are read once at start-up and kept, in load order, with the engine's services; then read only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/type_name.h"
#include "framework/core/enum_names.h"

namespace framework {

// Column name -> the cell's text, trimmed.
using CellMap = std::unordered_map<std::string, std::string>;

// The values a number column can sensibly hold: a count or a price is never negative, and nothing the game does
// with it survives an absurd size.
struct CellRange {
  double min;
  double max;
};

class RefBase {
 public:
  RefBase() = default;
  RefBase(const RefBase&) = default;
  RefBase& operator=(const RefBase&) = default;
  virtual ~RefBase() = default;

  [[nodiscard]] virtual std::string_view GetFirstKeyName() const { return "refbase"; }
  // Rows override this to fill their fields, after calling it first.
  virtual void LoadByLine(const CellMap& value, int line);
  // Forgets the row just read.
  void ClearLine() { lineValue_ = nullptr; }

  int line = 0;  // the ordinal the row was read with, for error texts

 protected:
  // Each reads the column of the row being read; an absent column logs and gives zero, false or empty. A number
  // that does not read, is not finite or lies outside `range` is warned of, with the table, row and column, and
  // gives 0: such a value would spread through every sum it enters, the wallet and the save among them.
  [[nodiscard]] int GetInt(std::string_view column, CellRange range = kAnyInt) const;
  [[nodiscard]] float GetFloat(std::string_view column, CellRange range = kAnyFloat) const;
  [[nodiscard]] bool GetBool(std::string_view column) const;
  [[nodiscard]] std::string GetString(std::string_view column) const;
  // The member named by the cell, letter case ignored; an empty cell gives the zero value, an unknown name logs
  // and gives it too.
  template <NamedEnum E>
  [[nodiscard]] E GetEnum(std::string_view column) const;

  [[nodiscard]] virtual std::string_view RowClassName() const { return "RefBase"; }

 private:
  static constexpr CellRange kAnyInt{-2147483648.0, 2147483647.0};
  static constexpr CellRange kAnyFloat{-3.4028234663852886e38, 3.4028234663852886e38};

  template <class T>
  [[nodiscard]] T GetNumber(std::string_view column, CellRange range) const;
  void WarnUnusableNumber(std::string_view column, std::string_view text, std::string_view why) const;
  [[nodiscard]] const std::string* Cell(std::string_view column) const;
  void LogBadCell(std::string_view column, std::string_view text) const;
  void LogBadEnum(std::string_view column, std::string_view enumName, std::string_view text) const;

  const CellMap* lineValue_ = nullptr;
};

template <NamedEnum E>
E RefBase::GetEnum(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    LogBadEnum(column, engine::TypeName<E>(), "");
    return E{};
  }
  if (cell->empty()) return E{};
  if (auto value = ParseEnum<E>(*cell)) return *value;
  LogBadEnum(column, engine::TypeName<E>(), *cell);
  return E{};
}

// The rows of one table by key, in load order. A later row with the same key takes the earlier one's place.
template <class K, class R>
class RowCache {
 public:
  void Put(K key, R row) {
    if (auto found = index_.find(key); found != index_.end()) {
      rows_[found->second].second = std::move(row);
      return;
    }
    index_.emplace(key, rows_.size());
    rows_.emplace_back(std::move(key), std::move(row));
  }
  [[nodiscard]] const R* Find(const K& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : &rows_[found->second].second;
  }
  [[nodiscard]] size_t size() const { return rows_.size(); }
  [[nodiscard]] bool empty() const { return rows_.empty(); }
  void Clear() {
    rows_.clear();
    index_.clear();
  }
  auto begin() const { return rows_.begin(); }
  auto end() const { return rows_.end(); }

 private:
  std::vector<std::pair<K, R>> rows_;
  std::unordered_map<K, size_t> index_;
};

// The base of every row class R, keyed by K (int, or a text).
template <class R, class K = int>
class RefRow : public RefBase {
 public:
  using Key = K;

  // The table's rows; empty until the tables are loaded.
  static RowCache<K, R>& cacheMap() { return engine::Engine::Current().services().template Get<RowCache<K, R>>(); }
  // The row under `key`; when there is none, logs the table's miss text with the key and gives null.
  static const R* GetRef(const K& key) {
    if (const R* row = cacheMap().Find(key)) return row;
    engine::Engine::Current().log().Error("{}{}", R::kMissText, key);
    return nullptr;
  }
  // The first row, in load order, for which `match` holds; null, without a log, when none does.
  template <class F>
  static const R* FindFirst(F&& match) {
    for (const auto& [key, row] : cacheMap())
      if (match(row)) return &row;
    return nullptr;
  }

 protected:
  [[nodiscard]] std::string_view RowClassName() const override { return engine::TypeName<R>(); }
};

}  // namespace framework
