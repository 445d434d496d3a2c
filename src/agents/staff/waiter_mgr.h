// The waiters of the loaded world's staff carriage. The staff carriage's waiter line hires up to four; waiter 0 is
// also the receptionist. From the first check-in, drink call or departure until the next station they are on
// duty: they take drink calls first come first served and tidy the carriages during the ride.
//
// The waiters link themselves when their objects are enabled; a world change forgets them (ClearAllViewLink)
// and the new world's link themselves again.
#pragma once

#include <array>
#include <deque>
#include <vector>

#include "engine/core/handle.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/core/singleton.h"

namespace game {

class CarriageUpgradeInfo;
class NewCarriageView;
class NewCustomerView;
class WaiterView;

class WaiterMgr : public framework::Singleton<WaiterMgr> {
 public:
  static constexpr int MaxNum = 4;
  static constexpr int kWaiterCarriageSID = 14;
  static constexpr double kTeaIncomeMul = 20;

  void Init();
  // What this listens to, registered and removed as one list.
  [[nodiscard]] std::array<framework::Subscription, 8> Subscriptions();
  void InitMsg();
  void ClearMsg();
  void OnUpdate();

  [[nodiscard]] bool InWork() const { return inWork; }
  [[nodiscard]] int HasUnlockNum() const;
  // Extra drink calls allowed beyond the hired waiters: 2 or 1, drawn afresh at each read.
  [[nodiscard]] int PluseNeedTeaCustomer() const;
  // The loaded world's waiter line, looked up once a world; null without one.
  CarriageUpgradeInfo* GetWaiterInfo();
  [[nodiscard]] double GetCurUnlockDiamond();
  [[nodiscard]] bool isUnlock(int BelongIndex);
  // Links a waiter; false for one already linked. `State`: it should go to work now.
  bool CallLink(WaiterView& waiterView, bool& State);
  // World change: forgets the line and every waiter, each taken off the scene.
  void ClearAllViewLink();
  // Queues a drink call.
  void CallForCup(NewCustomerView& newCustomerView);
  // The passenger leaves: its call, if still queued, is dropped and its waiter gives up the service.
  void CancelCallForCup(NewCustomerView& newCustomerView);
  // The oldest call, or null.
  NewCustomerView* ReceiveCallForTea();
  [[nodiscard]] bool CheckHasReceiveCallForTea(const WaiterView& waiterView) const;
  // Whether a waiter serving this passenger stands in its carriage.
  bool HasAnyOneCanGiveTea(const NewCarriageView* CustomerAt, const NewCustomerView& newCustomerView,
                           WaiterView*& waiterView) const;

  [[nodiscard]] const std::vector<engine::Handle<WaiterView>>& Waiters() const { return useWaiterViewList; }

  // Drink calls granted since the train entered the station.
  int LogCustomerNeedTea = 0;

 private:
  void OnCarriageUpgrade(const framework::Payload& objs);
  void OnStartWorkd(const framework::Payload& objs);
  void CallAllToWork();
  void OnCarriageUnlcok(const framework::Payload& objs);
  void OnWorldChange_View(const framework::Payload& objs);
  void EnterStation(const framework::Payload& objs);
  [[nodiscard]] int GetCurUnlockWaiterNum() const { return HasUnlockNum(); }
  void OnRefreshPathSuccess(const framework::Payload& objs);
  void DropCallsOfLeftPassengers();
  [[nodiscard]] static CarriageUpgradeInfo* FindWaiterLine();
  void WakeWaiters();

  CarriageUpgradeInfo* info = nullptr;  // owned by the model; forgotten at a world change
  std::deque<engine::Handle<NewCustomerView>> CallForTea;
  std::vector<engine::Handle<WaiterView>> useWaiterViewList;
  bool inWork = false;
  float time = 0;
};

}  // namespace game
