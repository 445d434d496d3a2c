// The loaded world and the ride cycle between stations. The train never moves in the scene: while it rides, the
// station platform, the rail pieces and the trees and stones scroll toward -z past it, and the ride is measured on
// a clock of whole seconds that runs at the speed boost's rate. It also builds a world's scene, switches worlds
// behind the black spotlight, resets the game and keeps the walking graph in step with the carriages.
//
// The states: standing at a station (passengers board and check in, the cleaners clean, reception closes after
// 20 s), riding (the clock counts toward the arrival, with a lane change every 20 ride-seconds), entering the
// station (the platform slides in; its arrival at the train sends TrainArrival).
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/core/singleton.h"
#include "framework/view/view_list.h"

namespace framework {
class FixedBound;
}

namespace game {

class PathGraph;
class RailView;
class SingleRailView;
class UnlockUICTR;
class WorldDecorate;

class WorldMgr : public framework::Singleton<WorldMgr> {
 public:
  enum class TrainMoveState { Arrive, Move, EnterStation };
  // Only Complete (no cleaning under way) and Doing (cleaners at work) are entered.
  enum class TrainCleanerState { Complete, Wait, Doing, MoveOut };

  static constexpr int MaxWorldNum = 9;
  static constexpr int WorldCycleNum = 3;
  static constexpr std::string_view CurIndex_SAVE_KEY = "CurIndex_SAVE_KEY";
  static constexpr std::string_view TRAIN_STATE = "TRAIN_STATE";
  static constexpr std::string_view CLEARNER_STATE = "CLEARNER_STATE";
  static constexpr std::string_view TRAIN_MOVE_TIME = "TRAIN_MOVE_TIME";
  static constexpr float RailGap = 5;
  static constexpr float CheckCanTrainDriveTimeGap = 0.5f;
  // Rail pieces laid in world models 1 and 3, and in model 2, whose carriages stand further apart: the rail runs on
  // past the end of the longest train seen from its farthest rest point.
  static constexpr int RailNum = 80;
  static constexpr int World2RailNum = 90;
  static constexpr float MaxInReceptionTime = 20;
  static constexpr float maxSpeed = 20;
  static constexpr float miniSpeed = 5;
  // The ride length until the first departure computes one.
  static constexpr float kFirstArrivalTime = 80;

  // Start-up: the graph holder, the unlock panel, the saved world's scene and the handlers.
  void Init();
  // End of start-up: the unlock panel picks its offer.
  void DelayInit();
  // What this listens to, registered and removed as one list.
  [[nodiscard]] std::array<framework::Subscription, 6> Subscriptions();
  void InitMsg();
  void ClearMsg();
  // Every frame while the game flow runs; the first tutorial calls it while it drives the world.
  void Update();

  // Reads the saved world. A number outside 1 to 9 (not written by the game) loads as world 1, with a warning.
  void LoadCurWorldIndex();
  // The scene model of the loaded world: 1 meadow, 2 desert, 3 snow.
  [[nodiscard]] int ModelIndex() const;

  // Builds the world's scene and puts the train at a station with reception open. Saves the world.
  void ChangeWorld(int world, bool isInit);
  // Switches behind the black spotlight: passengers cleared, `afterCustomerClear` run, the old world's scene
  // recycled, the new one unlocked and built, then WorldChange_Info and WorldChange_View with [world].
  void ChangeToWorld(int world);
  void ChangeToWorld(int world, std::function<void()> afterCustomerClear);
  // After the caller has charged the world's price.
  void UnlockWorld(int world);
  // Starts the game over in world 1; diamonds and the player's settings stay.
  void ResetWorld();
  void RecycleOriWorld();
  void InitRail();

  // Scrolling speed in track units a second: slow beside the platform, fast once it is 40 away.
  [[nodiscard]] float GetSpeed() const;
  // Ride-clock seconds of a ride with the train as it is: 5 a carriage, 6 a bed, and 10.
  [[nodiscard]] float GetTrainArrivalTime() const;
  [[nodiscard]] float ExpectedTrainArrivalTime() const;
  [[nodiscard]] float TrainArrivalTime() const { return trainArrivalTime; }
  // The first tutorial shortens the ride and holds its arrival.
  void SetTrainArrivalTime(float seconds) { trainArrivalTime = seconds; }
  void EnterStation(bool isInit);
  [[nodiscard]] engine::vec3 GetVIPEnterPos() const;
  // A rail piece has run off the back: one more goes on at the front, 5 ahead of the newest.
  void CreateNewRail();
  void StartBattle() {}

  // Setters that also write the state's saved key.
  void SetMoveState(TrainMoveState state);
  void SetCleanerState(TrainCleanerState state);
  void SetTrainMoveTime(float seconds);

  // Rebuilds the walking graph around the platform (once a run) and every carriage, then sends
  // RefreshPathSuccess once the rebuild is done. Asked for while a rebuild runs, it runs again after it.
  void TryScanPath();
  void CoScanPath();
  void ReScan_Box(const framework::FixedBound& bound);

  void OnTrainArrival(const framework::Payload& objs);
  void OnShowCleaner(const framework::Payload& objs);
  void ONStartEntoTrain(const framework::Payload& objs);
  void OnCheatEnterStation(const framework::Payload& objs);
  void OnRefreshPath(const framework::Payload& objs);
  void OnTruckRotate(const framework::Payload& objs);

  int CurWorldIndex = 1;
  // Read by beds, lanes and staff; written through SetMoveState.
  TrainMoveState moveState = TrainMoveState::Arrive;
  TrainCleanerState cleanerState = TrainCleanerState::Complete;
  float trainMoveTime = 0;
  // Sub-second time of the departure test (real seconds) and of the ride clock (boosted seconds).
  float curCutDownTime = 0;
  bool InReception = false;
  float ReceptionTimer = 0;

  std::unique_ptr<RailView> railPlatform;
  // Where passengers step off the platform into the train and where waiting cleaners stand.
  engine::Handle<engine::Object> railEnterTR;
  framework::BaseJustViewCtr<SingleRailView> RailViewList;
  std::unique_ptr<WorldDecorate> worldDecorate;
  engine::Handle<engine::Object> worldGO;
  engine::Handle<PathGraph> path;
  std::unique_ptr<UnlockUICTR> unlockUICTR;
  bool NeedContinueScane = false;
  bool JustOneScanPlatform = false;

  WorldMgr();
  ~WorldMgr();

 private:
  void UpdateArrive();
  void InReceptionUpdate();
  void UpdateTrainMove();
  void UpdateRail();
  [[nodiscard]] bool CanDriveOut() const;
  void DriveOut();
  void FinishScan();

  float trainArrivalTime = kFirstArrivalTime;
  // Reception closed at this stop: with nobody left in play the train may go.
  bool receptionClosed_ = false;
};

}  // namespace game
