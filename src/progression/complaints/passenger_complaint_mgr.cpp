#include "progression/complaints/passenger_complaint_mgr.h"

#include <fmt/format.h>

#include "framework/save/local_save.h"

namespace game {

void PassengerComplaintMgr::EnsureLoadedWorld(int world) {
  if (world == loadedWorld_) return;
  loadedWorld_ = world;
  // Unlike most per-world keys, world 1 carries the suffix too.
  satisfaction =
      framework::LocalSave::GetInt(fmt::format("{}_W{}", COMPLAINT_SATISFACTION_SAVE_KEY, world), DEFAULT_SATISFACTION);
}

void PassengerComplaintMgr::RecordFacilityUpgradeInsufficient(BuildingBase* /*building*/,
                                                              NewCustomerView* /*customerView*/) {}
void PassengerComplaintMgr::RecordDiningUpgradeInsufficient(BuildingBase* /*building*/,
                                                            NewCustomerView* /*customerView*/) {}
void PassengerComplaintMgr::RecordSleepUpgradeInsufficient(BuildingBase* /*building*/,
                                                           NewCustomerView* /*customerView*/) {}
void PassengerComplaintMgr::RecordReceptionUpgradeInsufficient(SpecialBuildingBase* /*building*/,
                                                               NewCustomerView* /*customerView*/) {}

}  // namespace game
