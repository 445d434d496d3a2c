// Owns every passenger and VIP agent: puts a new group on the platform at each station (a VIP at every third),
// starts their trees when the train arrives, sends the passengers who slept on their way, closes the reception,
// tells the ride cycle whether everyone has been dealt with, runs the arrival checks on a 0.02 s step and parks
// agent objects for reuse.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/core/singleton.h"

namespace game {

class NewCustomerView;
struct CustomerInfo;

class NewCustomerViewMgr : public framework::Singleton<NewCustomerViewMgr> {
 public:
  static constexpr std::string_view RichSkinName = "Rich";
  static constexpr std::string_view kPoolPath = "Customer";
  static constexpr std::string_view kCustomerTemplate = "Customer";
  static constexpr std::string_view kRichManTemplate = "RIchManRoot";
  static constexpr float kStepSeconds = 0.02f;
  static constexpr int kMinBedsForRichMan = 2;

  void Init();
  void Clear();
  void InitMsg();
  void ClearMsg();
  void OnUpdate();
  // Every passenger in play has a bed or has gone; false with nobody in play.
  [[nodiscard]] bool IsAllCostomDealOver() const;
  void StopReception();
  // Whether a station's group (and its rich man) is still being made, a few a frame.
  [[nodiscard]] bool MakingGroup() const { return groupLeft_ > 0 || richManAfterGroup_; }
  void ClearForWorldChange();
  void RecycleCustomer(NewCustomerView& view);
  [[nodiscard]] NewCustomerView* CurFirst() const;
  [[nodiscard]] NewCustomerView* GetRichiMan() const;
  [[nodiscard]] NewCustomerView* GetRandomUsedCustomer() const;
  [[nodiscard]] static std::string_view GetRichManSkinName() { return RichSkinName; }
  void SetPlatformPassengerCount(int count);

  void OnCheatCreateCustomer(const framework::Payload& objs);
  void OnRefreshPathSuccess(const framework::Payload& objs);
  void OnLeaveTrainEvent(const framework::Payload& objs);
  void OnTrainArrival(const framework::Payload& objs);
  void OnEnterStation(const framework::Payload& objs);
  void OnWorldChangeView(const framework::Payload& objs);

  // Random looks for a new passenger: "{Male|Female}_0{1..9}_v{1..4}_sf" and "Luggage_{1..3}".
  [[nodiscard]] static CustomerInfo RandomCustomerInfo();

  std::vector<engine::Handle<NewCustomerView>> useCustomerViewList;
  std::vector<engine::Handle<NewCustomerView>> waitCustomerViewList;
  std::vector<engine::Handle<NewCustomerView>> waitRichManViewList;
  int m_platformPassengerCount = 0;
  float time = 0;
  int LogEnterStationTime = 1;
  int ApearRichmanPerEnterStation = 3;
  // A station's group is made a few passengers a frame while its platform rides in: a top-level group made in
  // one frame took 6 ms. How many are made so far, how many are still to come, and whether the rich man follows.
  static constexpr int kGroupMadePerFrame = 4;
  int groupMade_ = 0;
  int groupLeft_ = 0;
  bool richManAfterGroup_ = false;
  uint64_t groupFrame_ = std::numeric_limits<uint64_t>::max();  // the frame of the last batch

 private:
  void CheckInitCustomer();
  void CreatePlatformGroup(bool enable);
  // The `index`th of the platform's group, placed along the platform from its entry; false when none is left.
  bool CreateGroupMember(int index, engine::vec3 entry, bool enable);
  // Makes the next few of the group being made as the platform rides in, then, alone, the rich man when due.
  void MakeSomeOfTheGroup();
  bool CreateRichMan();
  NewCustomerView* CreateCustomer();
  NewCustomerView* CreatRichMan();
  // A new passenger's data, its place among those in play and on the platform, and the platform's count.
  void PutInPlayOnPlatform(NewCustomerView& view, CustomerInfo info, bool enable);
  void PutOnPlatform(NewCustomerView& view, bool enable);
  // The first parked agent of the list, or a new one from the template.
  NewCustomerView* Reuse(std::vector<engine::Handle<NewCustomerView>>& parked, std::string_view templateName);
};

}  // namespace game
