// What a bus message carries: values by position, read back with checked access. Asking for an element that is
// not there, or for another type than the one sent, throws PayloadError naming the message, the position and both
// types; it never reinterprets anything.
//
// A payload only borrows: texts are views and objects are pointers, valid while the send runs (sends are
// synchronous). A listener that keeps something copies it out. Sending a few values allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/type_name.h"
#include "framework/core/enum_names.h"

namespace framework {

class PayloadError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

namespace detail {
// One address per type: identifies a type across libraries without run-time type information.
template <class T>
inline constexpr char kTypeKey = 0;
}  // namespace detail

// An enumeration value with its type.
struct EnumValue {
  int64_t value = 0;
  const void* type = nullptr;
  std::string_view typeName;
  std::string_view (*name)(int64_t) = nullptr;  // the value's name, empty when it has none
};

// A borrowed pointer to an object of the game, with its type.
struct ObjectRef {
  void* pointer = nullptr;
  const void* type = nullptr;
  std::string_view typeName;
};

// One element of a payload.
class Value {
 public:
  using Data = std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string_view, engine::vec3,
                            EnumValue, ObjectRef>;

  Value() = default;
  Value(std::nullptr_t) {}                // NOLINT(google-explicit-constructor): elements convert implicitly
  Value(bool value) : data_(value) {}     // NOLINT
  Value(int32_t value) : data_(value) {}  // NOLINT
  Value(int64_t value) : data_(value) {}  // NOLINT
  Value(float value) : data_(value) {}    // NOLINT
  Value(double value) : data_(value) {}   // NOLINT
  Value(const char* text) : data_(std::string_view(text)) {}         // NOLINT
  Value(std::string_view text) : data_(text) {}                      // NOLINT
  Value(const std::string& text) : data_(std::string_view(text)) {}  // NOLINT
  Value(engine::vec3 vector) : data_(vector) {}                      // NOLINT
  template <class E>
  requires std::is_enum_v<E> Value(E value)  // NOLINT
      : data_(EnumValue{static_cast<int64_t>(value), &detail::kTypeKey<E>, engine::TypeName<E>(), NameOf<E>()}) {}
  template <class T>
  requires std::is_class_v<T> Value(T* object)  // NOLINT
      : data_(object ? Data(ObjectRef{const_cast<std::remove_const_t<T>*>(object),
                                      &detail::kTypeKey<std::remove_const_t<T>>, engine::TypeName<T>()})
                     : Data()) {}

  [[nodiscard]] const Data& data() const { return data_; }
  // "int", "double", "MissionType", "CarriageUpgradeInfo"...: for messages.
  [[nodiscard]] std::string_view typeName() const;

 private:
  template <class E>
  static constexpr std::string_view (*NameOf())(int64_t) {
    if constexpr (NamedEnum<E>) {
      return [](int64_t value) { return EnumName(static_cast<E>(value)); };
    } else {
      return nullptr;
    }
  }

  Data data_;
};

class Payload {
 public:
  Payload() = default;
  // `message` names the payload in errors.
  Payload(std::string_view message, std::span<const Value> values) : message_(message), values_(values) {}

  [[nodiscard]] size_t size() const { return values_.size(); }
  [[nodiscard]] bool empty() const { return values_.empty(); }
  // Whether there is an element at `index` (for optional trailing elements).
  [[nodiscard]] bool Has(size_t index) const { return index < values_.size(); }
  [[nodiscard]] std::span<const Value> values() const { return values_; }
  [[nodiscard]] std::string_view message() const { return message_; }

  // The element at `index` as T: bool, int32_t, int64_t, float, double, std::string_view, engine::vec3, an
  // enumeration, or a pointer to an object (null when null was sent). Anything else throws PayloadError.
  template <class T>
  [[nodiscard]] T Get(size_t index) const;

 private:
  [[nodiscard]] const Value& At(size_t index) const;
  [[noreturn]] void WrongType(size_t index, std::string_view wanted) const;

  std::string_view message_;
  std::span<const Value> values_;
};

template <class T>
T Payload::Get(size_t index) const {
  const Value& element = At(index);
  const Value::Data& data = element.data();
  if constexpr (std::is_pointer_v<T>) {
    using Object = std::remove_const_t<std::remove_pointer_t<T>>;
    if (std::holds_alternative<std::monostate>(data)) return nullptr;
    if (const auto* object = std::get_if<ObjectRef>(&data); object && object->type == &detail::kTypeKey<Object>)
      return static_cast<Object*>(object->pointer);
    WrongType(index, engine::TypeName<Object>());
  } else if constexpr (std::is_enum_v<T>) {
    if (const auto* value = std::get_if<EnumValue>(&data); value && value->type == &detail::kTypeKey<T>)
      return static_cast<T>(value->value);
    WrongType(index, engine::TypeName<T>());
  } else {
    if (const auto* value = std::get_if<T>(&data)) return *value;
    WrongType(index, Value(T{}).typeName());
  }
}

// Values kept beyond a send (a label's format arguments): texts are copied and owned, objects are kept by type
// name only, since nothing says they outlive the send.
class ValueList {
 public:
  ValueList() = default;
  explicit ValueList(std::span<const Value> values) { Assign(values); }
  ValueList(std::initializer_list<Value> values) { Assign(std::span<const Value>(values.begin(), values.size())); }
  ValueList(const ValueList& other) { Assign(other.values()); }
  ValueList& operator=(const ValueList& other) {
    if (this != &other) Assign(other.values());
    return *this;
  }
  ValueList(ValueList&&) noexcept = default;
  ValueList& operator=(ValueList&&) noexcept = default;
  ~ValueList() = default;

  [[nodiscard]] std::span<const Value> values() const { return values_; }
  [[nodiscard]] bool empty() const { return values_.empty(); }
  [[nodiscard]] size_t size() const { return values_.size(); }

 private:
  void Assign(std::span<const Value> values);

  std::vector<std::unique_ptr<std::string>> texts_;  // by pointer, so the views stay put when the list moves
  std::vector<Value> values_;
};

}  // namespace framework
