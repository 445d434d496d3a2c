/*
 * Loads the ten tables one after another through the same LoadGeneric; a table that ends up empty
 * is logged, and the next one still loads.
 */
#include "framework/tables/ref_data_mgr.h"

#include "framework/lang/ref_language.h"
#include "framework/tables/ref_rows.h"

namespace framework {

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
