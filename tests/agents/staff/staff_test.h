// The staff on the real framework and train layout: a fresh game with a small train of plain carriages (each
// with its entries, and rubbish slots in the ordinary ones), the platform's entry point, a cleaner template and
// four waiters in the staff carriage, with the staff managers started in the game's order. The agents' trees are
// left out: a test plays a tree's part by calling the managers and agents as the tasks do.
#pragma once

#include <string>
#include <vector>

#include "../../train/train_test.h"
#include "agents/movement/rvo_ai.h"
#include "agents/passengers/new_customer_view.h"
#include "agents/rubbish/rubbish_proxy.h"
#include "agents/staff/cleaner_mgr.h"
#include "agents/staff/cleaner_view.h"
#include "agents/staff/waiter_mgr.h"
#include "agents/staff/waiter_view.h"
#include "engine/bt/behavior_tree.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/nav/avoidance_agent.h"
#include "engine/nav/seeker.h"
#include "engine/render/material.h"
#include "framework/pool/object_pool.h"
#include "framework/pool/recycle_fx.h"
#include "train/equipment/equipment_sleep.h"
#include "train/equipment/path_point_node.h"
#include "train/layout/new_carriage_view_mgr.h"
#include "train/views/new_carriage_view.h"
#include "train/views/register_carriage_view.h"

namespace game::testing {

// Base for the staff tests. A test that wants a tree on its agents sets the members below before
// StartStaff, since the builders copy them into the agents they make. After StartStaff it sends
// messages or calls the managers, and uses Steps to let time pass.
class StaffTest : public TrainTest {
 protected:
  // Lies at the height of the carriage floors and at z 20, ahead of the reception at z 0, while
  // the other carriages run off towards negative z.
  static constexpr engine::vec3 kEntry{5, 2.5f, 20};
  static constexpr int kSlots = 3;
  static constexpr float kCarriageGap = 20;
  static constexpr float kFloorY = 2.5f;

  // The tree the cleaners are made with; none by default, so that a test plays its part by hand.
  engine::bt::TreeDefinition cleanerTree;
  // Given to the four waiters as their default behaviour. Left empty, it leaves the waiter's part
  // to the test, as with the cleaners.
  engine::bt::TreeDefinition waiterTree;
  engine::bt::TreeDefinition waiterBackTree;

  // Starts the game with the staff carriage bought and `cleaners` hired.
  void StartStaff(int cleaners = 1, int waiters = 1) {
    Start();
    // Saved before the cleaner manager starts, so that it comes up with this many hired.
    framework::LocalSave::SetInt(std::string(CleanerMgr::HasUnlockClearNum_SAVE_KEY), cleaners);
    // The templates have to be registered before the carriage views and the staff are built from
    // them further down.
    AddTemplates();
    framework::ObjectPool::Instance().Init();
    // The staff carriage has to be owned before the views are built, or the train would have no
    // waiter carriage and WaiterViews would be empty.
    UnlockStaffCarriage(waiters);
    engine::Object& entry = Scene().Create("EnterTrainPoint");
    entry.transform().SetPosition(kEntry);
    WorldMgr::Instance().railEnterTR = &entry;
    NewCarriageViewMgr::Instance().Init();
    // Has to follow the view manager's Init, which makes the views, and comes before the staff
    // managers start, so they meet the carriages at their final places.
    SpreadCarriages();
    CleanerMgr::Instance().Init();
    WaiterMgr::Instance().Init();
  }

  static engine::Scene& Scene() { return engine::Engine::Current().scene(); }
  static CleanerMgr& Cleaners() { return CleanerMgr::Instance(); }
  static WaiterMgr& Waiters() { return WaiterMgr::Instance(); }
  static const std::vector<engine::Handle<NewCarriageView>>& Carriages() {
    return NewCarriageViewMgr::Instance().CarriageViewList();
  }
  // Dereferences the result unchecked, so call it only after StartStaff has built a train that has
  // a sleeper.
  static NewCarriageView& FirstSleeper() { return *NewCarriageViewMgr::Instance().GetCleanerStartBuilding(); }

  // Runs agent steps: frames of 1/60 s with the staff managers' per-frame calls.
  void Steps(float seconds) {
    // Whole frames run until the time is reached, so the last one may overshoot by less than a
    // frame: 0.1 s takes about six. The managers are updated by hand after the engine's frame,
    // cleaners first.
    auto& engine = engine::Engine::Current();
    const double end = engine.time().time() + seconds;
    while (engine.time().time() < end) {
      engine.Frame();
      CleanerMgr::Instance().OnUpdate();
      WaiterMgr::Instance().OnUpdate();
    }
  }

  // Adds a piece at the carriage's own position and looks it up there again. The count check
  // reports a drop that found no slot.
  static RubbishProxy& DropRubbish(NewCarriageView& carriage) {
    const size_t before = carriage.RubbishNum();
    carriage.AddRubbish(carriage.transform().position(), nullptr);
    EXPECT_EQ(carriage.RubbishNum(), static_cast<int>(before) + 1);
    return *carriage.GetRubbish(carriage.transform().position());
  }

  // A passenger lying in a bed of the first sleeper.
  static NewCustomerView& PassengerInBed() {
    engine::Object& object = Scene().Create("Passenger");
    auto& passenger = object.Add<NewCustomerView>();
    // The bed is a new marker under the sleeper with the equipment added to it, and its own path
    // point serves as the place of action. Each call makes another bed at the same spot, so
    // passengers do not share one.
    engine::Object& bed = Marker(FirstSleeper().object(), "Bed", {3, 0, 0});
    passenger.sleepEquip = &bed.Add<EquipmentSleep>();
    passenger.sleepEquip->ActionPos = bed.Get<PathPointNode>();
    passenger.transform().SetPosition(bed.transform().position());
    // Set by hand, because no drink task runs here to mark the passenger as waiting.
    passenger.InWaitingTea = true;
    return passenger;
  }

  // Looks below the staff carriage only, so a waiter who has moved to the reception is left out.
  // Without a staff carriage the list is empty.
  static std::vector<WaiterView*> WaiterViews() {
    std::vector<WaiterView*> found;
    if (NewCarriageView* staff = NewCarriageViewMgr::Instance().GetWaiterBuilding())
      staff->object().GetAllInChildren(found, true);
    return found;
  }

 private:
  static engine::Object& Marker(engine::Object& parent, std::string name, engine::vec3 at) {
    engine::Object& marker = Scene().Create(std::move(name), &parent);
    marker.transform().SetLocalPosition(at);
    marker.Add<PathPointNode>();
    return marker;
  }

  // The parts cleaners and waiters share for walking. The tree does not start by itself when
  // enabled; the agent's own code or a test has to start it.
  static void Walker(engine::Object& root) {
    root.Add<engine::Seeker>();
    root.Add<engine::AvoidanceAgent>();
    root.Add<RVOAI>();
    root.Add<engine::BehaviorTree>().startWhenEnabled = false;
    Scene().Create("Model", &root);
    Scene().Create("Dust", &root);
  }

  // Without the track's lanes every carriage would stand at one place: they are laid out 20 apart instead.
  static void SpreadCarriages() {
    float z = 0;
    if (auto* reception = NewCarriageViewMgr::Instance().GetRegisterCarriageView())
      reception->transform().SetPosition({0, kFloorY, z});
    // The gap is taken off before use: the reception stays at 0 and the others stand at -20, -40,
    // -60 and so on.
    for (const auto& view : Carriages()) view->transform().SetPosition({0, kFloorY, z -= kCarriageGap});
  }

  // Builds a carriage's children and then its view. The reception returns early, as it has desks'
  // markers but no rubbish slots, second entry or equipment point.
  void Carriage(engine::Object& root, framework::CarriageType type) const {
    using framework::CarriageType;
    Scene().Create("Upgrade", &root);
    Marker(root, "EnterPoint", {0, 0, 4});
    if (type == CarriageType::Reception) {
      Marker(root, "ExitPoint", {0, 0, -4});
      Marker(root, "WaiterReceptPos", {1, 0, 0});
      root.Add<RegisterCarriageView>();
      return;
    }
    Marker(root, "EnterPoint2", {0, 0, -4});
    Scene().Create("EquipmentPoint", &root);
    engine::Object& slots = Scene().Create("Rubbish", &root);
    for (int i = 0; i < kSlots; ++i) {
      engine::Object& slot = Marker(slots, "Slot" + std::to_string(i), {static_cast<float>(i), 0, 0});
      slot.Add<RubbishProxy>();
    }
    auto& carriage = type == CarriageType::Sleeper ? root.Add<SleepCarriageView>() : root.Add<NewCarriageView>();
    if (type == CarriageType::Dining) carriage.SpeicalPoint = Marker(root, "TeaPoint", {2, 0, 0}).Get<PathPointNode>();
    if (type == CarriageType::Waiter)
      for (int i = 0; i < WaiterMgr::MaxNum; ++i) {
        // Seat, object name and BelongWaiterIndex share the same i. The tests rely on this index:
        // with n hired, waiters 0 to n - 1 are the ones at work.
        engine::Object& seat = Marker(root, "Seat" + std::to_string(i), {-1, 0, static_cast<float>(i)});
        engine::Object& waiter = Scene().Create("Waiter_" + std::to_string(i), &root);
        Walker(waiter);
        auto& view = waiter.Add<WaiterView>();
        view.BelongWaiterIndex = i;
        view.pathPointNode = seat.Get<PathPointNode>();
        view.defaultBehavior = waiterTree;
        view.forceLeaveBehavior = waiterBackTree;
      }
  }

  void AddTemplates() {
    auto& resources = engine::Engine::Current().resources();
    // Captures the fixture to reach cleanerTree, so the template may only be used while the test
    // object lives.
    resources.AddTemplate("Prefab/Worker/Cleaner", [this](engine::Object& root) {
      Walker(root);
      Scene().Create("Broom", &root);
      root.Add<CleanerView>().defaultBehavior = cleanerTree;
    });
    for (const char* dust : {"Prefab/Particles/Dust", "Prefab/Particles/Dust2"})
      resources.AddTemplate(dust, [](engine::Object& root) { root.Add<framework::RecycleProxy>(); });
    resources.Add<engine::Material>("Materials/Build", engine::Material::Make("Build", "Unlit/Transparent"));
    for (int model = 1; model <= 3; ++model) {
      const std::string folder = "Prefab/Carriage/W" + std::to_string(model) + "/";
      const std::string suffix = "_W" + std::to_string(model);
      // For model 2 this gives "Prefab/Carriage/W2/TrainRoot_W2"; the carriage templates below
      // follow the same pattern with the type's name.
      resources.AddTemplate(folder + "TrainRoot" + suffix,
                            [](engine::Object& root) { Scene().Create("Train", &root); });
      // Counts through the enum's values up to Waiter, so a type placed after Waiter would get no
      // template until this bound changes.
      for (int type = 0; type <= static_cast<int>(framework::CarriageType::Waiter); ++type) {
        const auto kind = static_cast<framework::CarriageType>(type);
        resources.AddTemplate(folder + std::string(framework::EnumName(kind)) + suffix,
                              [this, kind](engine::Object& root) { Carriage(root, kind); });
      }
    }
  }

  static void UnlockStaffCarriage(int waiters) {
    int bought = 0;
    CarriageInfo* next = nullptr;
    // The call needs bought and next to write to; their values are not used here. The line's level
    // is the number of waiters hired.
    auto staff = CarriageMgr::Instance().GetCarriageInfoData(framework::CarriageType::Waiter, bought, next);
    if (!staff.empty()) staff[0]->Unlock();
    if (CarriageUpgradeInfo* line = WaiterMgr::Instance().GetWaiterInfo()) line->SetLevel(waiters);
  }
};

}  // namespace game::testing
