/*
 * Holds the parts of the payload that are not templates: the type names and the two errors behind
 * Payload::Get, and the copying that lets a ValueList outlive a send. Get calls At for the range
 * check first, then WrongType if the element holds another type.
 */
#include "framework/bus/payload.h"

#include <fmt/format.h>

namespace framework {

std::string_view Value::typeName() const {
  struct Names {
    std::string_view operator()(std::monostate) const { return "null"; }
    std::string_view operator()(bool) const { return "bool"; }
    std::string_view operator()(int32_t) const { return "int"; }
    std::string_view operator()(int64_t) const { return "long"; }
    std::string_view operator()(float) const { return "float"; }
    std::string_view operator()(double) const { return "double"; }
    std::string_view operator()(std::string_view) const { return "string"; }
    std::string_view operator()(engine::vec3) const { return "vec3"; }
    std::string_view operator()(const EnumValue& value) const { return value.typeName; }
    std::string_view operator()(const ObjectRef& object) const { return object.typeName; }
  };
  return std::visit(Names{}, data_);
}

// Positions count from zero: with two values sent, index 2 throws "element 2 asked for, 2 sent".
const Value& Payload::At(size_t index) const {
  if (index >= values_.size())
    throw PayloadError(fmt::format("{} payload: element {} asked for, {} sent", message_, index, values_.size()));
  return values_[index];
}

// Indexes without a check of its own, so call it only after At has accepted the index.
void Payload::WrongType(size_t index, std::string_view wanted) const {
  throw PayloadError(
      fmt::format("{} payload: element {} is {}, not {}", message_, index, values_[index].typeName(), wanted));
}

void ValueList::Assign(std::span<const Value> values) {
  std::vector<std::unique_ptr<std::string>> texts;
  std::vector<Value> kept;
  kept.reserve(values.size());
  for (const Value& value : values) {
    const auto* text = std::get_if<std::string_view>(&value.data());
    const auto* object = std::get_if<ObjectRef>(&value.data());
    if (text || object) {
      // Each string has its own allocation, so the view taken next stays valid while texts grows.
      // An object becomes plain text here and reads back as a string, no longer as a pointer.
      texts.push_back(std::make_unique<std::string>(text ? *text : object->typeName));
      kept.emplace_back(std::string_view(*texts.back()));
    } else {
      kept.push_back(value);
    }
  }
  // Both lists are complete before the members change, so an exception while copying leaves the
  // old contents whole.
  texts_ = std::move(texts);
  values_ = std::move(kept);
}

}  // namespace framework
