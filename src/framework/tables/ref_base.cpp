/*
 * Gives a row class typed access to the cells of the line being read. LoadByLine attaches the
 * line, the getters look their column up through Cell and convert its text, and ClearLine detaches
 * it again. Bad cells end in a log entry and a zero value, not an exception, so one slip does not
 * cost the whole row.
 */
#include "framework/tables/ref_base.h"

#include <cmath>
#include <type_traits>

#include "framework/core/numbers.h"

namespace framework {

void RefBase::LoadByLine(const CellMap& value, int lineNumber) {
  // Only the address is kept, so the map must live until ClearLine; after that each getter treats
  // its column as absent.
  lineValue_ = &value;
  line = lineNumber;
}

const std::string* RefBase::Cell(std::string_view column) const {
  if (!lineValue_) return nullptr;
  auto found = lineValue_->find(std::string(column));
  return found == lineValue_->end() ? nullptr : &found->second;
}

void RefBase::LogBadCell(std::string_view column, std::string_view text) const {
  engine::Engine::Current().log().Error("表\"{0}\"：第{1}行第{2}列数据填写错误: {3}", RowClassName(), line, column,
                                        text);
}

void RefBase::LogBadEnum(std::string_view column, std::string_view enumName, std::string_view text) const {
  engine::Engine::Current().log().Error("字段名{0}:填写错误 {1}枚举不存在{2}这个值, 将返回一个默认值", column, enumName,
                                        text);
}

void RefBase::WarnUnusableNumber(std::string_view column, std::string_view text, std::string_view why) const {
  engine::Engine::Current().log().Warning("table {} row {} column {}: \"{}\" {}; reading 0", RowClassName(), line,
                                          column, text, why);
}

template <class T>
T RefBase::GetNumber(std::string_view column, CellRange range) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return 0;
  }
  // An empty cell is a legitimate zero and is not logged, unlike an absent column.
  if (cell->empty()) return 0;
  std::optional<T> value;
  if constexpr (std::is_same_v<T, int>) {
    value = ParseInt(*cell);
  } else {
    value = ParseFloat(*cell);
  }
  if (!value) {
    WarnUnusableNumber(column, *cell, std::is_same_v<T, int> ? "is not a whole number" : "is not a number");
  } else if (!std::isfinite(*value)) {
    // Tested before the range because a NaN compares false with both bounds and would pass as a
    // good value.
    WarnUnusableNumber(column, *cell, "is not a finite number");
  } else if (*value < range.min || *value > range.max) {
    WarnUnusableNumber(column, *cell, fmt::format("lies outside {} to {}", range.min, range.max));
  } else {
    return *value;
  }
  // A rejected number becomes 0 and is not clamped: 1001 in a range of 0 to 1000 gives 0.
  return 0;
}

int RefBase::GetInt(std::string_view column, CellRange range) const { return GetNumber<int>(column, range); }

float RefBase::GetFloat(std::string_view column, CellRange range) const { return GetNumber<float>(column, range); }

bool RefBase::GetBool(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return false;
  }
  if (cell->empty()) return false;
  // Only the two words are accepted, in any letter case; a cell of 1 is logged and reads as false.
  if (detail::SameIgnoringCase(*cell, "True")) return true;
  if (!detail::SameIgnoringCase(*cell, "False")) LogBadCell(column, *cell);
  return false;
}

std::string RefBase::GetString(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return {};
  }
  return *cell;
}

}  // namespace framework
