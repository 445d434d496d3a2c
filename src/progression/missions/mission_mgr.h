// Missions: three slots in each of the nine worlds. A slot holds a fixed mission from the mission table (bring a
// kind of upgrade line to a level) or a random repeating one (play, earn, serve); the player collects a finished
// one in the mission window, which pays it and refills the slot at once. Progress comes over the bus only.
// Every field is written to the store as it changes: per slot, and per table row for a row's state and progress.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"
#include "framework/tables/ref_rows.h"

namespace engine {
class Text;
}

namespace game {

class CarriageUpgradeInfo;

using framework::MissionType;
using framework::RewardType;

// clang-format off
#define GAME_MISSION_STATES(X) X(Idle, 0) X(Doing, 1) X(Complete, 2)
// clang-format on
FRAMEWORK_ENUM(MissionState, GAME_MISSION_STATES)

// One table row in one world.
class MissionData {
 public:
  MissionData(int world, const framework::RefMission& row);

  [[nodiscard]] MissionState State() const { return m_state; }
  void SetState(MissionState state);
  void Complete() { SetState(MissionState::Complete); }
  void Reset() { SetState(MissionState::Idle); }

  int BelongWorldIndex;
  const framework::RefMission* refMission;

 private:
  MissionState m_state = MissionState::Idle;
  std::string stateKey_;
};

// One slot. A target of 0 means the slot is empty.
class MissionInfo : public engine::Live {
 public:
  MissionInfo(int world, int index);

  [[nodiscard]] bool CanComplete() const { return m_targetValue > 0 && m_curValue >= m_targetValue; }
  // Pays and refills the slot; nothing while it is unfinished.
  void CompleteMission();
  // The description as a language key with placeholders.
  [[nodiscard]] std::string GetDesc() const;
  // Fills the label with the description and its numbers, translated.
  void GetDesc_HasValue(engine::Text* text) const;

  void RefreshData();
  void AddValue(double value);
  void SetData(MissionData& data);
  void SetData(MissionType type, double target, int reward);
  void Reset();

  [[nodiscard]] int DataID() const { return m_dataID; }
  [[nodiscard]] double CurValue() const { return m_curValue; }
  [[nodiscard]] double TargetValue() const { return m_targetValue; }
  [[nodiscard]] int Reward() const { return m_reward; }
  [[nodiscard]] MissionType Type() const { return m_type; }
  [[nodiscard]] RewardType GetRewardType() const { return m_rewardType; }
  void SetDataID(int id);
  void SetCurValue(double value);
  void SetTargetValue(double value);
  void SetReward(int reward);
  void SetMissionType(MissionType type);
  void SetRewardType(RewardType type);

  int world;
  int MissionIndex;
  MissionData* missionData = nullptr;

 private:
  // Slot keys carry "_" + world from world 2 on.
  [[nodiscard]] std::string SlotKey(std::string_view base) const;
  // A fixed mission's progress is kept per row target; any other slot's per slot.
  [[nodiscard]] std::string ProgressKey() const;

  int m_dataID = 0;
  double m_curValue = 0;
  double m_targetValue = 0;
  int m_reward = 0;
  MissionType m_type = MissionType::Null;
  RewardType m_rewardType = RewardType::Coin;
};

// One world's rows and slots.
class MissionWorldInfo {
 public:
  static constexpr int maxSelectMission = 3;
  static constexpr std::array randomTypeList{MissionType::PlayTime, MissionType::Earn, MissionType::Serve};

  void initData(int world);
  void InitCurMission();
  void SetMissionInfo(MissionInfo& info);
  void SetRandomMission(MissionInfo& info, MissionType missionType);
  void MissionValueAdd(MissionType type, double value);
  void OnlVUp(const CarriageUpgradeInfo& line);
  void MissionComplete(MissionInfo& info);
  void RefreshMission();
  void Reset();
  [[nodiscard]] MissionData* GetMissionData(int missionID);
  void SetCompleteMissionNum(int count);

  int BelongWorldIndex = 0;
  int CompleteMissionNum = 0;
  std::vector<std::unique_ptr<MissionInfo>> CurMissionList;
  std::vector<std::unique_ptr<MissionData>> missionDataList;

 private:
  [[nodiscard]] std::string CompleteKey() const;
  // Whether the row's carriage is bought in this world; a row whose carriage the world lacks counts as locked.
  [[nodiscard]] bool IsRowCarriageUnlocked(const framework::RefMission& row) const;
};

class MissionMgr : public framework::Singleton<MissionMgr> {
 public:
  static constexpr int kWorldCount = 9;

  void Init();
  void Reset();
  // The current world's three slots.
  [[nodiscard]] std::vector<MissionInfo*> CurMissionList() const;
  void RefreshMission(int worldIndex);
  [[nodiscard]] MissionData* GetMissionData(int Worldindex, int missionID);
  void MissionComplete(int Worldindex, MissionInfo& info);
  [[nodiscard]] int GetCurWorldHasCompleteMissionNum(int worldIndex) const;
  [[nodiscard]] MissionWorldInfo* GetWorld(int worldIndex) const;
  void ClearMsg();

  std::map<int, std::unique_ptr<MissionWorldInfo>> MissionWorldInfos;

 private:
  void OnMissionValueAdd(const framework::Payload& objs);
  void OnCarriageUpgrade(const framework::Payload& objs);
};

}  // namespace game
