// Passenger complaints and each world's satisfaction score. For now the score of the loaded world, read from its
// saved key; the complaint records, counting and resolving build on it.
#pragma once

#include <string_view>

#include "framework/core/singleton.h"

namespace game {

class BuildingBase;
class NewCustomerView;
class SpecialBuildingBase;

class PassengerComplaintMgr : public framework::Singleton<PassengerComplaintMgr> {
 public:
  static constexpr std::string_view COMPLAINT_SATISFACTION_SAVE_KEY = "PASSENGER_COMPLAINT_SATISFACTION";
  static constexpr int DEFAULT_SATISFACTION = 100;

  // Loads that world's score unless it is the one loaded.
  void EnsureLoadedWorld(int world);
  void Reset() {}

  // A passenger starts a use that the carriage's upgrade level may fall short of: a seat, bath or WC visit, a
  // meal, lying down, a check-in or chat. The rules and records build on these.
  void RecordFacilityUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordDiningUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordSleepUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordReceptionUpgradeInsufficient(SpecialBuildingBase* building, NewCustomerView* customerView);

  int satisfaction = DEFAULT_SATISFACTION;  // 0 to 100

 private:
  int loadedWorld_ = 0;
};

}  // namespace game
