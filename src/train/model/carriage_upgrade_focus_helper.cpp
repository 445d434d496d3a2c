/*
 * Takes the player from a mission or a passenger's complaint to the screen where it can be dealt
 * with. A mission names its line outright, while a complaint is searched for: first the line it
 * was bound to, then the best candidate among its target lines. A found line opens the upgrade
 * window with that line chosen; otherwise the manage window opens at a carriage type. All lookups
 * go to the loaded world.
 */
#include "train/model/carriage_upgrade_focus_helper.h"

#include <string>

#include "engine/core/engine.h"
#include "framework/window/window_mgr.h"
#include "screens/manage/manage_window.h"
#include "screens/upgrade/upgrade_window.h"
#include "train/model/carriage_mgr.h"

namespace game {

// The span may point at the caller's `single`, which must therefore outlive it. For a rest
// complaint `single` stays untouched and the shared list is returned.
std::span<const CarriageUpgradeFocusHelper::ComplaintUpgradeTarget>
CarriageUpgradeFocusHelper::GetComplaintUpgradeTargets(const PassengerComplaintRecord& record,
                                                       ComplaintUpgradeTarget& single) {
  if (record.ComplaintType == PassengerComplaintType::RestSeatInsufficient) return RestComplaintUpgradeTargets;
  single = {record.CarriageType, record.TargetUpgradeType};
  return {&single, 1};
}

// Finds locked carriages too, so callers that need a bought one must check.
CarriageInfo* CarriageUpgradeFocusHelper::FindCarriageInfo(framework::CarriageType type, int carriageSID) {
  for (const auto& carriage : CarriageMgr::Instance().GetCurCarriageWorldInfo().Carriages(type))
    if (carriage->CarriageSID == carriageSID) return carriage.get();
  return nullptr;
}

// A record without a carriage SID above 0 or without a line SID is not bound. The others are tried
// against each target, because a rest complaint has several carriage types the bound carriage
// could belong to.
CarriageUpgradeInfo* CarriageUpgradeFocusHelper::FindBoundComplaintUpgrade(const PassengerComplaintRecord& record) {
  if (record.TargetCarriageSID <= 0 || record.TargetUpgradeSID.empty()) return nullptr;
  ComplaintUpgradeTarget single{};
  for (const auto& target : GetComplaintUpgradeTargets(record, single))
    if (CarriageUpgradeInfo* line = FindBoundComplaintUpgrade(record, target)) return line;
  return nullptr;
}

CarriageUpgradeInfo* CarriageUpgradeFocusHelper::FindBoundComplaintUpgrade(const PassengerComplaintRecord& record,
                                                                           const ComplaintUpgradeTarget& target) {
  const CarriageInfo* carriage = FindCarriageInfo(target.CarriageType, record.TargetCarriageSID);
  if (!carriage || !carriage->IsUnlcok()) return nullptr;
  for (CarriageUpgradeInfo* line : carriage->GetCarriageUpgradeInfo(target.UpgradeType))
    if (line->SID == record.TargetUpgradeSID) return line;
  return nullptr;
}

// On false, `line` is null and `type` says which carriage type to show. On true, `type` is still
// the record's own type even if the line belongs to another, so take the carriage from the line.
bool CarriageUpgradeFocusHelper::TryFindComplaintUpgrade(const PassengerComplaintRecord& record,
                                                         CarriageUpgradeInfo*& line, framework::CarriageType& type) {
  type = record.CarriageType;
  line = FindBoundComplaintUpgrade(record);
  if (line) return true;
  CarriageUpgradeInfo* firstSeen = nullptr;
  CarriageUpgradeInfo* firstBelowTop = nullptr;
  const auto& world = CarriageMgr::Instance().GetCurCarriageWorldInfo();
  ComplaintUpgradeTarget single{};
  for (const auto& target : GetComplaintUpgradeTargets(record, single)) {
    bool typeHasLocked = false;
    for (const auto& carriage : world.Carriages(target.CarriageType)) {
      if (!carriage->IsUnlcok()) {
        // Only noted for now: a line at level 0 in another bought carriage of this type still wins
        // over buying a new one.
        typeHasLocked = true;
        continue;
      }
      for (CarriageUpgradeInfo* candidate : carriage->GetCarriageUpgradeInfo(target.UpgradeType)) {
        if (!firstSeen) firstSeen = candidate;
        if (candidate->Level() <= 0) {
          line = candidate;
          return true;
        }
        if (!firstBelowTop && !candidate->IsMax()) firstBelowTop = candidate;
      }
    }
    // A carriage still to buy helps more than another level: the screen shows where to buy it.
    if (typeHasLocked) {
      // This ends the search before later targets are seen. If the sleepers are all bought with
      // beds above level 0 and a sleeper-plus is locked, the result is the sleeper-plus type, even
      // when the lobby has a seat line at level 0.
      type = target.CarriageType;
      return false;
    }
  }
  // Reached when no target has a locked carriage or a line at level 0. With levels max, 3 and 2 in
  // search order, the line at 3 is taken; if all are at max, the first one is.
  line = firstBelowTop ? firstBelowTop : firstSeen;
  return line != nullptr;
}

namespace {

void OpenUpgrade(CarriageInfo* carriage, CarriageUpgradeInfo* line) {
  if (!carriage || !line) {
    engine::Engine::Current().log().Error("CarriageUpgradeFocusHelper OpenUpgrade target is null.");
    return;
  }
  framework::WindowMgr::Instance().OpenWindow<UpgradeWindow>();
  if (UpgradeWindow* window = UpgradeWindow::Instance()) window->SetData(carriage, nullptr);
  // Set last, after the window has been given its carriage, and also when no window instance came
  // up.
  CarriageMgr::Instance().SetChooseUpgrade(line);
}

ManageWindow* OpenManage() {
  framework::WindowMgr::Instance().OpenWindow<ManageWindow>();
  return ManageWindow::Instance();
}

}  // namespace

void CarriageUpgradeFocusHelper::Go(const framework::RefMission& row) {
  Go(row.CarriageType, row.LVProfitType, row.UpgradeSID, row.CarriageSID);
}

void CarriageUpgradeFocusHelper::Go(framework::CarriageType carriageType, framework::CarriageUpgradeType upgradeType,
                                    int upgradeSID, int carriageSID) {
  // Must match the SID that CarriageInfo gives its lines: carriage 101 with upgradeSID 2 gives
  // 101_2, the third line counted from 0 across all rows of the carriage.
  const std::string id = std::to_string(carriageSID) + "_" + std::to_string(upgradeSID);
  auto& carriages = CarriageMgr::Instance();
  OpenUpgrade(carriages.GetCarriageInfo(carriageType, carriageSID),
              carriages.GetCarriageUpgradeInfo(carriageType, upgradeType, carriageSID, id));
}

void CarriageUpgradeFocusHelper::Go(const PassengerComplaintRecord& record) {
  // This complaint is answered by the cleaner, not by a seat line, so it skips the search.
  if (record.ComplaintType == PassengerComplaintType::TooMuchRelaxationYimeInsufficient) {
    if (ManageWindow* manage = OpenManage()) manage->FocusCleaner();
    return;
  }
  CarriageUpgradeInfo* line = nullptr;
  framework::CarriageType type{};
  if (TryFindComplaintUpgrade(record, line, type) && line && line->belongCarriageInfo) {
    OpenUpgrade(line->belongCarriageInfo, line);
    return;
  }
  // Also reached when a line was found but has no carriage; `type` is then the record's own.
  if (ManageWindow* manage = OpenManage()) manage->FocusCarriageType(type);
}

}  // namespace game
