// Shared variables: named, typed values that the tasks of one tree pass to each other. A tree keeps them in its
// Variables table; a task holds a Shared<T> field, and every task of the tree that names the same variable
// reads and writes the same value.
//
// A Shared<T> made from a name while its tree makes its tasks (that is, in the task's constructor) binds to the
// tree's variable of that name, made on first use with T{}. Made from a value, or outside a tree, it is a
// private variable. A string is always a name, so a Shared<std::string> gets its value with Set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine::bt {

class VariableBase {
 public:
  virtual ~VariableBase() = default;
  [[nodiscard]] virtual std::shared_ptr<VariableBase> Clone() const = 0;
  [[nodiscard]] virtual std::type_index type() const = 0;
};

template <class T>
class Variable final : public VariableBase {
 public:
  Variable() = default;
  explicit Variable(T initial) : value(std::move(initial)) {}
  [[nodiscard]] std::shared_ptr<VariableBase> Clone() const override { return std::make_shared<Variable>(value); }
  [[nodiscard]] std::type_index type() const override { return typeid(T); }

  T value{};
};

class Variables {
 public:
  Variables() = default;
  // A copy holds copies of the values (handles into a copied subtree are re-pointed), shared with nothing.
  Variables(const Variables& other);
  Variables& operator=(const Variables&) = delete;

  // The value of `name`, or null when there is none or it holds another type.
  template <class T>
  [[nodiscard]] T* Get(std::string_view name) const {
    auto* variable = Find<T>(name);
    return variable ? &variable->value : nullptr;
  }
  // Sets `name`, making it if needed. A name that holds another type is left alone, and that is logged.
  template <class T>
  void Set(std::string_view name, T value) {
    if (auto variable = Bind<T>(name)) variable->value = std::move(value);
  }
  [[nodiscard]] bool Has(std::string_view name) const { return table_.find(name) != table_.end(); }
  [[nodiscard]] size_t size() const { return table_.size(); }
  // The untyped variable, for messages that carry variables themselves; null when there is none.
  [[nodiscard]] std::shared_ptr<VariableBase> Find(std::string_view name) const;

  // The variable `name`, made on first use; null (and logged) when it holds another type.
  template <class T>
  std::shared_ptr<Variable<T>> Bind(std::string_view name) {
    auto found = table_.find(name);
    if (found == table_.end()) found = table_.emplace(std::string(name), std::make_shared<Variable<T>>()).first;
    auto typed = std::dynamic_pointer_cast<Variable<T>>(found->second);
    if (!typed) ReportMismatch(name, found->second->type(), typeid(T));
    return typed;
  }

 private:
  template <class T>
  [[nodiscard]] Variable<T>* Find(std::string_view name) const {
    auto found = table_.find(name);
    return found == table_.end() ? nullptr : dynamic_cast<Variable<T>*>(found->second.get());
  }
  static void ReportMismatch(std::string_view name, std::type_index held, std::type_index wanted);

  std::map<std::string, std::shared_ptr<VariableBase>, std::less<>> table_;
};

namespace detail {
// The table of the tree whose tasks are being made now, or null.
Variables* Building();
}  // namespace detail

template <class T>
class Shared {
 public:
  // A private variable holding T{}.
  Shared() : variable_(std::make_shared<Variable<T>>()) {}
  // The tree's variable `name` while the tree makes its tasks; a private one otherwise.
  Shared(std::string_view name) : variable_(BindOrMake(name)) {}       // NOLINT(google-explicit-constructor)
  Shared(const char* name) : Shared(std::string_view(name)) {}         // NOLINT(google-explicit-constructor)
  Shared(const std::string& name) : Shared(std::string_view(name)) {}  // NOLINT(google-explicit-constructor)
  // A private variable holding `value`.
  Shared(T value)  // NOLINT(google-explicit-constructor)
      requires(!std::is_convertible_v<T, std::string_view>)
      : variable_(std::make_shared<Variable<T>>(std::move(value))) {}

  [[nodiscard]] T& value() const { return variable_->value; }
  T& operator*() const { return variable_->value; }
  T* operator->() const { return &variable_->value; }
  void Set(T value) const { variable_->value = std::move(value); }
  // The variable itself, for payloads that carry it.
  [[nodiscard]] std::shared_ptr<VariableBase> variable() const { return variable_; }
  // Whether two fields share one variable.
  [[nodiscard]] bool SameAs(const Shared& other) const { return variable_ == other.variable_; }

 private:
  static std::shared_ptr<Variable<T>> BindOrMake(std::string_view name) {
    if (Variables* variables = detail::Building())
      if (auto bound = variables->Bind<T>(name)) return bound;
    return std::make_shared<Variable<T>>();
  }

  std::shared_ptr<Variable<T>> variable_;
};

}  // namespace engine::bt
