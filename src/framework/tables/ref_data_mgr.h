// Loads the ten reference tables, once, before any manager starts. A table is the file refdata/<name>.tsv, its
// name being the row class's without "Ref", in lower case. The folder is found from the executable's place: next
// to it, one level up (the tests), or in the installed share/zirar-ezera/.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/type_name.h"
#include "framework/core/singleton.h"
#include "framework/tables/d2_table_mgr.h"

namespace framework {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Where the tables are read from; found on first use, or set (tests).
  [[nodiscard]] const std::filesystem::path& directory();
  void SetDirectory(std::filesystem::path directory) { directory_ = std::move(directory); }

  // Loads the table of row class R into its cache.
  template <class R>
  void LoadGeneric();

  // "RefCarriageUpgrade" -> "carriageupgrade".
  template <class R>
  [[nodiscard]] static std::string TableName();

 private:
  std::optional<std::string> ReadTable(const std::string& name);
  std::optional<std::filesystem::path> directory_;
};

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // The ten tables, in their fixed order.
  void InitBasic();
};

// The refdata folder found from the executable's place; the first candidate when none exists.
[[nodiscard]] std::filesystem::path FindRefDataDirectory();

template <class T>
const std::filesystem::path& BaseRefDataMgr<T>::directory() {
  if (!directory_) directory_ = FindRefDataDirectory();
  return *directory_;
}

template <class T>
template <class R>
std::string BaseRefDataMgr<T>::TableName() {
  constexpr std::string_view kPrefix = "Ref";
  std::string name(engine::TypeName<R>().substr(kPrefix.size()));
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

template <class T>
std::optional<std::string> BaseRefDataMgr<T>::ReadTable(const std::string& name) {
  const std::filesystem::path file = directory() / (name + ".tsv");
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Engine::Current().log().Error("missing table {}", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <class T>
template <class R>
void BaseRefDataMgr<T>::LoadGeneric() {
  auto& log = engine::Engine::Current().log();
  const std::string name = TableName<R>();
  log.Info("LoadTable:<{}> start ...", name);
  const auto text = ReadTable(name);
  const TableRows rows = D2TableMgr::LoadTable(text ? std::optional<std::string_view>(*text) : std::nullopt, name);
  auto& cache = R::cacheMap();
  D2TableMgr::LoadByTable(cache, rows, name);
  log.Info("LoadTable:<{}> end !!! cnt:{}", name, cache.size());
}

}  // namespace framework
