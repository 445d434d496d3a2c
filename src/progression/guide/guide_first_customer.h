// The first-run tutorial: a staged first trip in fifteen steps. The player repairs a worn reception carriage by
// tapping its damaged spots, unlocks the sleeper for free, watches the first passenger check in (quicker than
// usual), rides a shortened trip held short of arrival until the dropped rubbish has been tapped and the praise
// read, unlocks the dining carriage, and lands on the main screen.
//
// Both unlocks are staged: the sleeper and dining carriages are already in the train; the tutorial hides their
// views at its start and shows them again when the unlock panel's button is tapped. The game flow stays paused
// (the main loop runs only delayed calls, tweens and the chains) until the dining unlock; while it is paused the
// tutorial drives the passenger, the ride and the carriage views itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "framework/bus/payload.h"
#include "framework/tables/table_enums.h"
#include "progression/guide/guide_chain_mgr.h"
#include "progression/guide/guide_hand.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game {

class NewCarriageView;
class NewCustomerView;
class RubbishProxy;

// The worn reception and the carriage views the tutorial hides and shows.
class GuideFirstCustomerViewState {
 public:
  static constexpr float RepairScaleExpend = 0.05f;
  static constexpr float RepairScaleAnimTime = 0.5f;
  static constexpr std::string_view kWornPoolFolder = "Carriage";
  static constexpr std::string_view kWornPoolName = "Train worn";

  // Puts the worn carriage in the reception view's place and hides the view.
  static void ShowWornReception();
  // The worn carriage goes back to the pool and the reception view shows again, with a pulse.
  static void CompleteRepair();
  static void SetCarriageVisible(framework::CarriageType type, bool visible);
  // A short grow-and-back pulse.
  static void Pulse(engine::Object& object);
  // The worn carriage while it stands in for the reception view, else none.
  static engine::Object* wornReception();

  // The order of children within a group: the last run of digits in the name, 0 without one.
  [[nodiscard]] static int NameNumber(std::string_view name);
  // The children of `group` ordered by their name number; none when the group is missing.
  [[nodiscard]] static std::vector<engine::Object*> OrderedChildren(engine::Object* group);
};

// One tap of the repair. Any of the objects may be missing.
struct GuideFirstCustomerRepairStep {
  engine::Handle<engine::Object> GuideTarget;
  engine::Handle<engine::Object> ShowWhenRepair;
  engine::Handle<engine::Object> HideWhenRepair;
  engine::Handle<engine::Object> Effect;
  engine::Handle<engine::Object> Smoke;
};

// What steps 7 to 11 share: the tutorial passenger, the shortened ride held short of arrival, and the rubbish
// to tap.
class GuideFirstCustomerRubbishGuideContext {
 public:
  static constexpr float GUIDE_TRIP_TIME_RATE = 0.2f;
  static constexpr float GUIDE_CUSTOMER_MOVE_SPEED_MUL = 1.5f;
  static constexpr float GUIDE_REGISTER_DURATION_MUL = 5;
  static constexpr float GUIDE_TRAIN_ARRIVAL_RESERVE_SECONDS = 1.1f;
  static constexpr float GUIDE_RUBBISH_RAY_DISTANCE = 500;

  ~GuideFirstCustomerRubbishGuideContext() = default;

  // Step 7's start: spawns the passenger and speeds it up.
  void Start();
  // Every frame of steps 7 to 11: the passenger's checks, the camera on it, and the ride once it has a bed.
  void UpdateTrip();
  // Step 7: picks the rubbish nearest the passenger once the ride has begun.
  void FindRubbish();
  // Step 9: a press on the chosen rubbish taps it; the hand follows it.
  void UpdateRubbishTap();
  // Closing step 11: the passenger gets its own pace back and the world stands still again.
  void Dispose();
  void OnTrainArrival(const framework::Payload& objs);

  engine::Handle<NewCustomerView> focus;
  float focusMoveSpeed = 0;
  GuideHand guideObj;
  engine::Handle<engine::Object> bg;
  engine::Handle<RubbishProxy> guideRubbish;
  bool hasTrainStarted = false;
  bool hasShortenedTrip = false;
  bool hasClickedGuideRubbish = false;
  bool isTrainArrivalBlocked = false;
  bool IsRubbishReady = false;
  bool HasTrainArrived = false;

 private:
  void Unlisten();
  bool listening_ = false;
};

class GuideFirstCustomer : public GuideChain {
 public:
  GuideFirstCustomer();
  ~GuideFirstCustomer() override;

  // Marks the tutorial finished without its end.
  void ForceOver() { GuideChainOver(); }

  std::unique_ptr<GuideFirstCustomerRubbishGuideContext> context;

 protected:
  void WhenOver() override;
  void DOListen() override { LinkToMgr(); }
};

// --- the steps, in the order they are queued

class GuideFirstCustomerInitNode : public GuideNode {
 public:
  void Start() override;
};

class GuideFirstCustomerChatNode : public GuideNode {
 public:
  GuideFirstCustomerChatNode(std::vector<std::string> contents, std::function<void()> updateWhileOpen = {},
                             std::function<void()> onComplete = {});
  void Start() override;
  void Update() override;

  std::vector<std::string> contents;
  std::function<void()> updateWhileOpen;
  std::function<void()> onComplete;
};

class GuideFirstCustomerRepairNode : public GuideNode {
 public:
  void Start() override;
  void Update() override;
  void Over() override;

  // The taps of the worn carriage that stands now; none without one.
  [[nodiscard]] static std::vector<GuideFirstCustomerRepairStep> GetRepairSteps();

  std::vector<GuideFirstCustomerRepairStep> repairSteps;
  GuideHand guideObj;
  int clickIndex = 0;

 private:
  void Apply(const GuideFirstCustomerRepairStep& step);
};

class GuideFirstCustomerFakeUnlockNode : public GuideNode {
 public:
  static constexpr std::string_view kFocusName = "GuideFirstCustomerUnlockFocus";

  GuideFirstCustomerFakeUnlockNode(framework::CarriageType carriageType, bool isFree)
      : carriageType(carriageType), isFree(isFree) {}
  void Start() override;
  void Update() override;
  void Over() override;

  framework::CarriageType carriageType;
  bool isFree;
  GuideHand guideObj;
  engine::Handle<engine::Object> cameraFocusObj;
  engine::Handle<NewCarriageView> target;
};

class GuideClickRubbishDelayNode : public GuideNode {
 public:
  explicit GuideClickRubbishDelayNode(GuideFirstCustomerRubbishGuideContext& context) : context(&context) {}
  void Start() override { context->Start(); }
  void Update() override;
  GuideFirstCustomerRubbishGuideContext* context;
};

class GuideClickNode_1 : public GuideNode {
 public:
  explicit GuideClickNode_1(GuideFirstCustomerRubbishGuideContext& context) : context(&context) {}
  void Start() override;
  void Update() override;
  GuideFirstCustomerRubbishGuideContext* context;
};

class GuideClickRubbishArrivalNode : public GuideNode {
 public:
  explicit GuideClickRubbishArrivalNode(GuideFirstCustomerRubbishGuideContext& context) : context(&context) {}
  void Update() override;
  void Over() override { context->Dispose(); }
  GuideFirstCustomerRubbishGuideContext* context;
};

class GuideFirstCustomerOpenMainNode : public GuideNode {
 public:
  explicit GuideFirstCustomerOpenMainNode(GuideFirstCustomer& chain) : chain(&chain) {}
  void Start() override;
  GuideFirstCustomer* chain;
};

}  // namespace game
