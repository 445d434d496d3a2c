// Finds the upgrade line that answers a passenger complaint, so the screens can jump to it: the line the
// complaint names when it still exists, else the first of its kind that is not bought, else one not at its top.
// When a carriage of the kind can still be bought, the answer is that carriage type instead of a line.
#pragma once

#include <array>
#include <span>

#include "framework/tables/ref_rows.h"
#include "framework/tables/table_enums.h"
#include "progression/complaints/passenger_complaint_record.h"
#include "train/model/carriage_kinds.h"

namespace game {

class CarriageInfo;
class CarriageUpgradeInfo;

class CarriageUpgradeFocusHelper {
 public:
  using ComplaintUpgradeTarget = game::ComplaintUpgradeTarget;
  // Where a passenger wanting rest may be helped: beds, then lounge chairs.
  static constexpr auto& RestComplaintUpgradeTargets = carriage_kinds::kRestTargets;

  // True with the line to show; false with only `type`, the carriage type whose next carriage to offer.
  static bool TryFindComplaintUpgrade(const PassengerComplaintRecord& record, CarriageUpgradeInfo*& line,
                                      framework::CarriageType& type);
  // The line the complaint names, in a bought carriage of one of its targets; null when there is none.
  static CarriageUpgradeInfo* FindBoundComplaintUpgrade(const PassengerComplaintRecord& record);
  static CarriageUpgradeInfo* FindBoundComplaintUpgrade(const PassengerComplaintRecord& record,
                                                        const ComplaintUpgradeTarget& target);
  // The rest targets for a complaint about rest, else the pair the record names. The span lives as long as
  // `record` or the table.
  static std::span<const ComplaintUpgradeTarget> GetComplaintUpgradeTargets(const PassengerComplaintRecord& record,
                                                                            ComplaintUpgradeTarget& single);
  // Opens the upgrade window on the mission's line (the carriage of the row's type and SID, its line of the row's
  // kind "<CarriageSID>_<UpgradeSID>"); nothing, with an error logged, when the world lacks it.
  static void Go(const framework::RefMission& row);
  static void Go(framework::CarriageType carriageType, framework::CarriageUpgradeType upgradeType, int upgradeSID,
                 int carriageSID);
  // The cleaner complaint opens the management window on the cleaners; any other the upgrade window on the
  // line that answers it, or the management window on the carriage type to buy.
  static void Go(const PassengerComplaintRecord& record);
  // The loaded world's carriage of that type and SID, without logging a miss.
  static CarriageInfo* FindCarriageInfo(framework::CarriageType type, int carriageSID);
};

}  // namespace game
