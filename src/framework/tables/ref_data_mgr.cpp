#include "framework/tables/ref_data_mgr.h"

#include <array>
#include <system_error>

#include "framework/lang/ref_language.h"
#include "framework/tables/ref_rows.h"

namespace framework {

std::filesystem::path FindRefDataDirectory() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  const auto folder = error ? std::filesystem::current_path() : executable.parent_path();
  const std::array candidates{folder / "refdata", folder.parent_path() / "refdata",
                              folder.parent_path() / "share" / "zirar-ezera" / "refdata"};
  for (const auto& candidate : candidates)
    if (std::filesystem::is_directory(candidate, error)) return candidate;
  return candidates.front();
}

void RefDataMgr::InitBasic() {
  LoadGeneric<RefManageWindowData>();
  LoadGeneric<RefCarriage>();
  LoadGeneric<RefCarriageUpgrade>();
  LoadGeneric<RefUnits>();
  LoadGeneric<RefEmployee>();
  LoadGeneric<RefCustomerTask>();
  LoadGeneric<RefShop>();
  LoadGeneric<RefMission>();
  LoadGeneric<RefWorld>();
  LoadGeneric<RefLanguage>();
}

}  // namespace framework
