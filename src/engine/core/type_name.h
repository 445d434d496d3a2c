// The plain class name of a type, without namespace, known at compile time.
#pragma once

#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
  std::string_view name = __PRETTY_FUNCTION__;  // "... [with T = ns::Name; std::string_view = ...]"
  const auto start = name.find("T = ") + 4;
  name = name.substr(start, name.find_first_of(";]", start) - start);
  if (const auto template_args = name.find('<'); template_args != std::string_view::npos)
    name = name.substr(0, template_args);
  if (const auto scope = name.rfind("::"); scope != std::string_view::npos) name = name.substr(scope + 2);
  return name;
}

// One address per type in the whole program, to tell types apart without their names.
template <class T>
inline constexpr char kTypeKey = 0;

}  // namespace engine
