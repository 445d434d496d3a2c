// The fixed vocabulary of passenger complaints and their saved forms: the kinds, the rule of each kind (which
// upgrade lines it points at, how long it can still be raised, what resolves it), one saved complaint record and
// the per-kind counter of events not yet turned into a complaint. Enumerations are saved as their numbers.
#pragma once

#include <span>
#include <string>

#include "framework/core/enum_names.h"
#include "framework/save/local_save.h"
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
// What resolves a complaint: an upgrade that unlocks a target line, every level of one, or a hired cleaner.
#define GAME_COMPLAINT_RESOLVE_MODES(X) X(UnlockOnce, 0) X(EveryUpgrade, 1) X(EveryCleanerUpgrade, 2)
// Until when a complaint can still be raised: while a target line is locked (or a carriage of the kind can still
// be bought), while a target line is below its top, or while cleaners can still be hired.
#define GAME_COMPLAINT_TARGET_STATES(X) X(UntilUnlocked, 0) X(UntilMaxLevel, 1) X(UntilCleanerMax, 2)
// The event that raises a complaint.
#define GAME_COMPLAINT_TRIGGER_GROUPS(X) \
  X(Equipment, 0) X(SpecialEquipment, 1) X(DiningUpgrade, 2) X(ReceptionUpgrade, 3) X(SleepUpgrade, 4) \
  X(FacilityUpgrade, 5) X(CleanerManagement, 6) X(WaiterService, 7)
// clang-format on
FRAMEWORK_ENUM(PassengerComplaintType, GAME_PASSENGER_COMPLAINT_TYPES)
FRAMEWORK_ENUM(ComplaintResolveMode, GAME_COMPLAINT_RESOLVE_MODES)
FRAMEWORK_ENUM(ComplaintTargetState, GAME_COMPLAINT_TARGET_STATES)
FRAMEWORK_ENUM(ComplaintTriggerGroup, GAME_COMPLAINT_TRIGGER_GROUPS)

// A kind of upgrade line in a kind of carriage, never one carriage.
struct ComplaintUpgradeTarget {
  framework::CarriageType CarriageType{};
  framework::CarriageUpgradeType UpgradeType{};
};

struct PassengerComplaintRule {
  PassengerComplaintType ComplaintType{};
  ComplaintResolveMode ResolveMode{};
  ComplaintTargetState TriggerUntilState{};
  ComplaintTriggerGroup TriggerGroup{};
  std::span<const ComplaintUpgradeTarget> Targets;

  // Read only for the rules of the upgrade groups and the waiter, which all have exactly one target.
  [[nodiscard]] const ComplaintUpgradeTarget& PrimaryTarget() const { return Targets[0]; }
  [[nodiscard]] bool HasTarget(framework::CarriageType carriageType, framework::CarriageUpgradeType upgradeType) const {
    for (const auto& target : Targets)
      if (target.CarriageType == carriageType && target.UpgradeType == upgradeType) return true;
    return false;
  }
};

// One complaint of one world. A record with no target carriage (0) and no target line ("") is resolved by a
// carriage unlock only.
struct PassengerComplaintRecord {
  std::string ComplaintId;  // 32 lowercase hex digits
  PassengerComplaintType ComplaintType{};
  framework::CarriageType CarriageType{};
  framework::CarriageUpgradeType TargetUpgradeType{};
  int TargetCarriageSID = 0;
  std::string TargetUpgradeSID;
  int ComplaintTextIndex = 0;
  std::string PassengerName;
  int CreateDayTime = 0;  // the game clock's second of the day, 0 to 86399
  bool IsHandled = false;
};
FRAMEWORK_SAVED_RECORD(PassengerComplaintRecord, ComplaintId, ComplaintType, CarriageType, TargetUpgradeType,
                       TargetCarriageSID, TargetUpgradeSID, ComplaintTextIndex, PassengerName, CreateDayTime, IsHandled)

// Trigger events of one kind in one world not yet turned into a complaint.
struct PassengerComplaintCounter {
  PassengerComplaintType ComplaintType{};
  int PendingEventCount = 0;
};
FRAMEWORK_SAVED_RECORD(PassengerComplaintCounter, ComplaintType, PendingEventCount)

// One complaint the developer's forced-complaint function may pick, with its weight.
struct CheatComplaintCandidate {
  PassengerComplaintType ComplaintType{};
  framework::CarriageType CarriageType{};
  framework::CarriageUpgradeType TargetUpgradeType{};
  float Weight = 0;
};

}  // namespace game
