// One passenger complaint of one world, as saved. For now the kinds and the fields that name the complaint's
// target line; the texts, names and times of a record build on it.
#pragma once

#include <string>

#include "framework/core/enum_names.h"
#include "framework/tables/table_enums.h"

namespace game {

// clang-format off
#define GAME_PASSENGER_COMPLAINT_TYPES(X) \
  X(None, 0) X(ToiletInsufficient, 1) X(ToiletUpgradeInsufficient, 2) X(DiningSeatInsufficient, 3) \
  X(FoodInsufficient, 4) X(DrinkInsufficient, 5) X(RestSeatInsufficient, 6) X(SleeperBedInsufficient, 7) \
  X(SleeperAirConditionerInsufficient, 8) X(SleeperPlusBedInsufficient, 9) X(SleeperPlusToiletInsufficient, 10) \
  X(LobbyRestSeatInsufficient, 11) X(LobbyTelevisionInsufficient, 12) X(BathInsufficient, 13) \
  X(EntertainmentInsufficient, 14) X(BarSeatInsufficient, 15) X(BarLiquorInsufficient, 16) \
  X(BarStoolUpgradeInsufficient, 17) X(ComputerSeatInsufficient, 18) X(CybercafeComputerInsufficient, 19) \
  X(CybercafeAirConditionerInsufficient, 20) X(CinemaSeatInsufficient, 21) X(CinemaScreenInsufficient, 22) \
  X(CinemaSeatUpgradeInsufficient, 23) X(AttendantInsufficient, 24) X(ReceptionTableInsufficient, 25) \
  X(ReceptionDecorationInsufficient, 26) X(BathUpgradeInsufficient, 27) X(BathTowelInsufficient, 28) \
  X(TooMuchRelaxationYimeInsufficient, 29) X(WaiterTooSlowInBringingTheDrinksInsufficient, 30)
// clang-format on
FRAMEWORK_ENUM(PassengerComplaintType, GAME_PASSENGER_COMPLAINT_TYPES)

struct PassengerComplaintRecord {
  PassengerComplaintType ComplaintType{};
  framework::CarriageType CarriageType{};
  framework::CarriageUpgradeType TargetUpgradeType{};
  int TargetCarriageSID = 0;     // 0 or below: no carriage named
  std::string TargetUpgradeSID;  // empty: no line named
};

}  // namespace game
