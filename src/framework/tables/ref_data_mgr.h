// Loads the ten reference tables, once, before any manager starts. A table is the resource "refdata/" + its name,
// the row class's without "Ref", in lower case, read through the asset loader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/type_name.h"
#include "framework/assets/local_asset_mgr.h"
#include "framework/core/singleton.h"
#include "framework/tables/d2_table_mgr.h"

namespace framework {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  // Where the tables are read from: the asset loader's refdata folder, found on first use, or set (tests).
  [[nodiscard]] const std::filesystem::path& directory() { return LocalAssetMgr::Instance().RefDataDirectory(); }
  void SetDirectory(std::filesystem::path directory) {
    LocalAssetMgr::Instance().SetRefDataDirectory(std::move(directory));
  }

  // Loads the table of row class R into its cache.
  template <class R>
  void LoadGeneric();

  // "RefCarriageUpgrade" -> "carriageupgrade".
  template <class R>
  [[nodiscard]] static std::string TableName();
};

class RefDataMgr : public BaseRefDataMgr<RefDataMgr> {
 public:
  // The ten tables, in their fixed order.
  void InitBasic();
};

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
template <class R>
void BaseRefDataMgr<T>::LoadGeneric() {
  auto& log = engine::Engine::Current().log();
  const std::string name = TableName<R>();
  log.Info("LoadTable:<{0}> start ...", name);
  auto& cache = R::cacheMap();
  LocalAssetMgr::Instance().Load_RefData(name, [&](std::optional<std::string> text) {
    const TableRows rows = D2TableMgr::LoadTable(text ? std::optional<std::string_view>(*text) : std::nullopt, name);
    D2TableMgr::LoadByTable(cache, rows, name);
  });
  log.Info("LoadTable:<{0}> end !!! cnt:{1}", name, cache.size());
  // Every table ships with rows: an empty one is a damaged installation, which the log must name.
  if (cache.empty())
    log.Error("The table {} has no rows; the game files in {} are damaged", name, directory().string());
}

}  // namespace framework
