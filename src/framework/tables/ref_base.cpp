#include "framework/tables/ref_base.h"

#include "framework/core/numbers.h"

namespace framework {

void RefBase::LoadByLine(const CellMap& value, int lineNumber) {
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

int RefBase::GetInt(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return 0;
  }
  return ParseInt(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return 0;
  }
  return ParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view column) const {
  const std::string* cell = Cell(column);
  if (!cell) {
    LogBadCell(column, "");
    return false;
  }
  if (cell->empty()) return false;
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
