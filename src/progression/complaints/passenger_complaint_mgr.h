// Passenger complaints and each world's satisfaction score. The passenger, equipment and staff code reports
// shortages through the Record... triggers; every third event of a kind (more for meals on a big train) becomes a
// complaint record aimed at the upgrade line that would help. Unlocking, upgrading and hiring resolve them, and a
// complaint that nothing can be bought against any more resolves itself when read. The score is 100 less 10 for
// each open complaint; at most 30 it scales passenger payments by 0.9, above 70 by 1.1.
//
// Only one world's lists are in memory; every entry point loads the world it needs, and every change is written
// to the store before it returns. Handlers stay registered for the run.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/bus/payload.h"
#include "framework/core/singleton.h"
#include "progression/complaints/passenger_complaint_record.h"

namespace game {

class BuildingBase;
class CarriageInfo;
class CarriageUpgradeInfo;
class NewCustomerView;
class SpecialBuildingBase;

class PassengerComplaintMgr : public framework::Singleton<PassengerComplaintMgr> {
 public:
  static constexpr std::string_view COMPLAINT_RECORDS_SAVE_KEY = "PASSENGER_COMPLAINT_RECORDS";
  static constexpr std::string_view COMPLAINT_COUNTERS_SAVE_KEY = "PASSENGER_COMPLAINT_COUNTERS";
  static constexpr std::string_view COMPLAINT_SATISFACTION_SAVE_KEY = "PASSENGER_COMPLAINT_SATISFACTION";
  static constexpr float REWARD_EFFECT = 0.1f;
  static constexpr int MAX_UNRESOLVED_TO_ZERO = 10;
  static constexpr int MAX_UNHANDLED_RECORD_COUNT = 15;
  static constexpr int MAX_HANDLED_RECORD_COUNT = 10;
  static constexpr int DEFAULT_SATISFACTION = 100;
  static constexpr int PassengerFeedbackTriggerInterval = 3;
  static constexpr int kWorldCount = 9;
  static constexpr int kDayLength = 86400;
  static constexpr int kPointsPerComplaint = 10;

  PassengerComplaintMgr();

  // Once: registers the handlers of CarriageUpgrade, CarriageUnlcok and CleanerNumUp, then loads the current world.
  void Init();
  // The game reset: every world's lists emptied and its score back to 100, then the current world loaded.
  void Reset();
  void EnsureLoadedWorld(int worldIndex);
  void EnsureLoadedCurWorld();

  [[nodiscard]] float GetIncomeMultiplier(int worldIndex);
  [[nodiscard]] float GetIncomeMultiplier();
  // The current world's score, after resolving what can no longer be helped. Runs every frame: allocates nothing
  // unless something was resolved.
  [[nodiscard]] int GetSatisfaction();
  // A copy, newest first.
  [[nodiscard]] std::vector<PassengerComplaintRecord> GetComplaintRecords();
  [[nodiscard]] int GetUnresolvedCount();

  // The triggers. `customerView` is the complaining passenger (it gets the bubble) and may be null.
  void RecordEquipmentInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordBedInsufficient(NewCustomerView* customerView);
  void RecordSpecialEquipmentInsufficient(SpecialBuildingBase* building, NewCustomerView* customerView);
  void RecordDiningUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordReceptionUpgradeInsufficient(SpecialBuildingBase* building, NewCustomerView* customerView);
  void RecordSleepUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordFacilityUpgradeInsufficient(BuildingBase* building, NewCustomerView* customerView);
  void RecordCleanerWorkDuration(float durationSeconds, float reasonableDurationSeconds);
  void RecordWaiterTeaWaitTooLong(NewCustomerView* customerView);

  // Both trims; true when something was removed.
  bool TrimRecords();
  void MarkHandled(std::string_view complaintId);
  // The developer's forced complaint in the current world; false when no kind can be raised.
  bool CreateCheatComplaintForCurrentWorld();

  // The fixed catalogue: rules, targets, texts and the carriage lookups.
  [[nodiscard]] static const PassengerComplaintRule* GetComplaintRule(PassengerComplaintType type);
  [[nodiscard]] static const PassengerComplaintRule* GetComplaintRule(framework::CarriageType carriageType,
                                                                      framework::CarriageUpgradeType upgradeType);
  // The rule's targets, or the one pair given for a kind without a rule; `single` holds that pair.
  [[nodiscard]] static std::span<const ComplaintUpgradeTarget> GetComplaintUpgradeTargets(
      PassengerComplaintType type, framework::CarriageType carriageType, framework::CarriageUpgradeType upgradeType,
      ComplaintUpgradeTarget& single);
  [[nodiscard]] static bool IsRestCarriageType(framework::CarriageType type);
  [[nodiscard]] static PassengerComplaintType MapComplaintType(framework::CarriageType type);
  [[nodiscard]] static framework::CarriageUpgradeType MapTargetUpgradeType(const BuildingBase& building);
  [[nodiscard]] static framework::CarriageUpgradeType GetLobbyUpgradeType(const BuildingBase& building);
  [[nodiscard]] static PassengerComplaintType MapSpecialComplaintType(framework::CarriageType type);
  [[nodiscard]] static framework::CarriageUpgradeType MapSpecialTargetUpgradeType(const SpecialBuildingBase& building);
  [[nodiscard]] static std::span<const std::string_view> GetComplaintTexts(PassengerComplaintType type);
  [[nodiscard]] static std::string_view GetComplaintText(PassengerComplaintType type, int index);
  [[nodiscard]] static std::string_view GetComplaintText(const PassengerComplaintRecord* record);
  [[nodiscard]] static std::string_view RandomText(std::span<const std::string_view> texts);

  static const std::span<const PassengerComplaintRule> ComplaintRules;
  static const std::span<const ComplaintUpgradeTarget> RestComplaintUpgradeTargets;
  static const std::span<const std::string_view> RandomPassengerNames;

  bool isInit = false;
  int loadedWorldIndex = -1;
  std::vector<PassengerComplaintRecord> records;  // newest first
  std::vector<PassengerComplaintCounter> counters;
  int satisfaction = DEFAULT_SATISFACTION;

 private:
  void LoadWorldData(int worldIndex);
  [[nodiscard]] static int GetCurWorldIndexSafe();
  void RecordInsufficient(int worldIndex, PassengerComplaintType complaintType, framework::CarriageType carriageType,
                          framework::CarriageUpgradeType targetUpgradeType, NewCustomerView* customerView);
  void RecordInsufficientImmediately(int worldIndex, PassengerComplaintType complaintType,
                                     framework::CarriageType carriageType,
                                     framework::CarriageUpgradeType targetUpgradeType, NewCustomerView* customerView);
  // Picks one rule of the group that this carriage offers a target for, and counts it.
  void RecordGroup(ComplaintTriggerGroup group, const CarriageInfo& carriage, NewCustomerView* customerView);
  [[nodiscard]] static bool HasTriggerTarget(const PassengerComplaintRule& rule, const CarriageInfo& carriage);
  // The first line of the target, in the current world's bought carriages, that passes the rule's until-state.
  [[nodiscard]] static CarriageUpgradeInfo* FindTargetLine(const PassengerComplaintRule& rule,
                                                           const ComplaintUpgradeTarget& target);
  [[nodiscard]] static int GetComplaintTriggerCount(PassengerComplaintType type);
  [[nodiscard]] bool HasUnresolvedComplaint(PassengerComplaintType type, framework::CarriageType carriageType,
                                            framework::CarriageUpgradeType upgradeType) const;
  [[nodiscard]] static bool CanTriggerByTargetState(const PassengerComplaintRule& rule,
                                                    const CarriageUpgradeInfo& upgradeInfo);
  [[nodiscard]] static bool CanCreateComplaint(PassengerComplaintType type, framework::CarriageType carriageType,
                                               framework::CarriageUpgradeType upgradeType);
  [[nodiscard]] static CarriageUpgradeInfo* FindComplaintTargetUpgrade(PassengerComplaintType type,
                                                                       framework::CarriageType carriageType,
                                                                       framework::CarriageUpgradeType upgradeType);
  // Returns the new record's text index.
  int CreateComplaintRecord(PassengerComplaintType type, framework::CarriageType carriageType,
                            framework::CarriageUpgradeType upgradeType);
  [[nodiscard]] int RandomComplaintTextIndex(PassengerComplaintType type) const;
  bool TrimRecordsByHandledState(bool isHandled, int maxCount);
  // Leaves one counter a kind; true when something was removed.
  bool FoldCounters();
  void MarkRecordHandled(PassengerComplaintRecord& record);
  bool TryMarkResolvedByUpgrade(PassengerComplaintType type, const CarriageUpgradeInfo& upgradeInfo);
  void ResolveUnavailableComplaints();
  // After records were marked handled: trim, write them, and the new score.
  void AfterResolve();
  void RecomputeSatisfaction();
  void SaveRecords() const;
  void SaveCounters() const;
  void SaveSatisfaction() const;
  static void ShowBubble(NewCustomerView* customerView, std::string_view text);

  void OnCarriageUpgrade(const framework::Payload& objs);
  void OnCarriageUnlock(const framework::Payload& objs);
  void OnCleanerNumUp(const framework::Payload& objs);
};

}  // namespace game
