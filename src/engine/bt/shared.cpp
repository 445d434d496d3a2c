/*
 * Holds the untemplated part of the variable table: copying, lookup by name, the report of a type
 * clash, and the link through which a Shared<T> finds the table of the tree being built.
 */
#include "engine/bt/shared.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/bt/trees.h"
#include "engine/core/engine.h"

namespace engine::bt {

Variables::Variables(const Variables& other) {
  // Clone keeps each variable's real type; copying the pointer would make both tables share one
  // value.
  for (const auto& [name, variable] : other.table_) table_.emplace(name, variable->Clone());
}

std::shared_ptr<VariableBase> Variables::Find(std::string_view name) const {
  auto found = table_.find(name);
  return found == table_.end() ? nullptr : found->second;
}

namespace {
std::string Readable(std::type_index type) {
  int failed = 0;
  // Given no buffer, the demangler allocates one, which must be freed; on failure it returns null,
  // which free accepts.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &failed);
  std::string readable = failed == 0 ? name : type.name();
  std::free(name);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's buffer
  return readable;
}
}  // namespace

void Variables::ReportMismatch(std::string_view name, std::type_index held, std::type_index wanted) {
  if (Engine::Exists())
    Engine::Current().log().Error("shared variable {} holds {}, not {}", name, Readable(held), Readable(wanted));
}

Variables* detail::Building() { return Engine::Exists() ? Engine::Current().trees().building() : nullptr; }

}  // namespace engine::bt
