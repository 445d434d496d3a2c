// The train of the loaded world. It builds the train from templates, keeps the locomotive and every carriage
// gliding to its place along the track while the track bends and changes lanes, answers the agents' questions
// about the train (which carriage is nearest, which has room, where the tea counter is) and hands out beds.
//
// The train template is "Carriage/W{m}/TrainRoot_W{m}" with the locomotive as its child "Train"; each carriage is
// "Carriage/W{m}/{CarriageType}_W{m}" (m: the world model), carrying a NewCarriageView, or a RegisterCarriageView
// for the reception. Slot i of the unlocked carriages lies at track distance StartPos + AddPos() * (i + 1).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/bus/send.h"
#include "framework/core/singleton.h"
#include "framework/tables/table_enums.h"

namespace engine {
struct Material;
class Object;
struct SplineSample;
class Transform;
}  // namespace engine

namespace game {

class CarriageInfo;
class EquipmentSleep;
class NewCarriageView;
class NewCustomerView;
class PathPointNode;
class RegisterCarriageView;
class SpecialBuildingBase;

class NewCarriageViewMgr : public framework::Singleton<NewCarriageViewMgr> {
 public:
  static constexpr int SID_START = 0;
  // The locomotive's track distance; carriages lie behind it, at larger distances.
  static constexpr float StartPos = 126.5f;
  static constexpr float addPos = 16;
  static constexpr float addPos_W2 = 20;
  // Glide speeds in track units a second: at rest, and while a lane change runs.
  static constexpr float CARRIAGE_REPOSITION_SPEED = 20;
  static constexpr float CARRIAGE_TURN_SPEED = 25;
  // Seconds after an unlock before the layout looks whether the carriages have settled.
  static constexpr float kRefreshPathDelay = 1;
  // The zoom the camera flies to a new carriage with.
  static constexpr int kNewCarriageZoom = 45;
  static constexpr std::string_view kPoolPath = "Carriage";
  static constexpr std::string_view kTrainRootFormat = "W{0}/TrainRoot_W{1}";
  static constexpr std::string_view kCarriageFormat = "W{0}/{1}_W{2}";

  // Once at start-up: the build material, the train of the saved world, the bus handlers.
  void Init();
  // Every frame: the glide of the whole train and the walk-graph refresh after an unlock.
  void Update();
  void Clear();

  // --- layout
  // 20 in world model 2, 16 in the others.
  [[nodiscard]] static float AddPos();
  // The carriage spacing times the unlocked carriages (CarriageMgr.MaxTruckNum() * AddPos()), kept as the train
  // is built and grows.
  float MaxTruckLength = 0;
  [[nodiscard]] static const engine::SplineSample& CalLocalPos(float targetZ);
  // One frame of the glide toward the sample: a straight step at the glide speed, or onto it when that is closer.
  static void UpdatePos(engine::Transform& transform, const engine::SplineSample& sample);
  // One frame of the turn toward the sample's rotation turned about its own vertical (the train faces back).
  static void UpdateRotate(engine::Transform& transform, const engine::SplineSample& sample);
  // Both at once: what a view does when placed without gliding.
  static void PlaceAt(engine::Transform& transform, const engine::SplineSample& sample);
  [[nodiscard]] static float SlotDistance(int index) { return StartPos + AddPos() * static_cast<float>(index + 1); }

  // --- queries
  [[nodiscard]] RegisterCarriageView* GetRegisterCarriageView() const;
  [[nodiscard]] const std::vector<engine::Handle<NewCarriageView>>& CarriageViewList() const {
    return carriageViewList;
  }
  // The carriage whose z is nearest to position.z (the later of two at one distance); never the reception.
  [[nodiscard]] NewCarriageView* NearestCarriageView(engine::vec3 position) const;
  // Null when the type has no carriage.
  [[nodiscard]] const std::vector<engine::Handle<NewCarriageView>>* GetCarriageViews(
      framework::CarriageType type) const;
  // The first carriage of the type with a free piece, else its first; null (logged) when it has none.
  [[nodiscard]] NewCarriageView* GetCanUseCarriage(framework::CarriageType type) const;
  // Where waiters fetch tea: the dining carriage's SpeicalPoint.
  [[nodiscard]] PathPointNode* CallTeaPos() const;
  [[nodiscard]] NewCarriageView* GetCleanerStartBuilding() const;
  [[nodiscard]] NewCarriageView* GetWaiterBuilding() const;
  [[nodiscard]] SpecialBuildingBase* GetRegisterBuilding() const;
  [[nodiscard]] PathPointNode* GetVipStandPos() const;
  // Logs a CarriageSID that is not on the train.
  [[nodiscard]] NewCarriageView* GetCarriageViewFormSID(int CarriageSID) const;
  [[nodiscard]] std::shared_ptr<engine::Material> GetWaitBuildMat() const { return matBuild; }
  // Hides the cleaning bar of every carriage.
  void HiddenClearUI();

  // --- beds
  // A bed for a boarding passenger: sleeper, then sleeper-plus, then lobby, front first. True when none is left.
  bool SetBed(NewCustomerView& passenger);
  // A bed for a VIP: sleeper-plus, a sleeper's last free bed, the lobby, then the first bed held for a passenger
  // still checking in. True when none is left.
  bool SetBedForce(NewCustomerView& passenger);
  // A free sleeper or sleeper-plus bed; lobby seats do not count.
  [[nodiscard]] bool HasEmptyBed() const;
  void LogInPreSetBed(EquipmentSleep& bed);
  void LogOutPreSetBed(EquipmentSleep& bed);
  [[nodiscard]] bool NoInPreRegistBed() const { return InRegistration.empty(); }

  // Passengers given a bed since the last arrival.
  int CustomersAlreadyReceived = 0;
  engine::Handle<engine::Object> TrainRoot;
  engine::Handle<engine::Object> trainHand;
  engine::Handle<NewCarriageView> NewCreatCarriageView;
  bool NeedRefreshPath = false;
  float DelayCallPath = 0;
  std::vector<engine::Handle<EquipmentSleep>> InRegistration;

 private:
  // What this listens to, registered and removed as one list.
  [[nodiscard]] std::array<framework::Subscription, 9> Subscriptions();
  void InitMsg();
  void ClearMsg();
  void InitCarriage();
  void ClearAll();
  NewCarriageView* CreateView(CarriageInfo& carriageInfo);
  RegisterCarriageView* CreateSpecialView(CarriageInfo& carriageInfo);
  [[nodiscard]] static std::string TemplateName(const CarriageInfo& carriageInfo);
  void SortCarriageView();
  void RefreshTruckLength();
  void RefreshPathUpdate(float deltaTime);
  // Reserves the first free piece of the type's carriages for the passenger; true when none was found.
  bool SetSleep(framework::CarriageType type, NewCustomerView& passenger, bool isTopFirst);
  [[nodiscard]] bool HasFreePiece(framework::CarriageType type) const;

  void OnCarriageUpgrade(const framework::Payload& objs);
  void OnCarriageUnlcok(const framework::Payload& objs);
  void OnChooseSelectChange(const framework::Payload& objs);
  void OnTrainArrival(const framework::Payload& objs);
  void OnEnterStation(const framework::Payload& objs);
  void OnMissionGo(const framework::Payload& objs);
  void OnHiddenWall(const framework::Payload& objs);
  void OnBuildingStartClear(const framework::Payload& objs);
  void OnWorldChangeView(const framework::Payload& objs);
  void OnCameraFocusOver(const framework::Payload& objs);

  engine::Handle<RegisterCarriageView> registerCarriageView;
  std::vector<engine::Handle<NewCarriageView>> carriageViewList;
  std::map<int, engine::Handle<NewCarriageView>> carriageViewDic;
  std::map<framework::CarriageType, std::vector<engine::Handle<NewCarriageView>>> carriageTypeViewDic;
  std::shared_ptr<engine::Material> matBuild;
};

}  // namespace game
